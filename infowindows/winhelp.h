// SPDX-License-Identifier: MIT
#pragma once

#include "singleinstance.h"

#include <QWidget>

class StyledTextField;

// The Help window: one page of styled help text that fills the window.
class winHelp : public QWidget, public SingleInstance<winHelp> {
    Q_OBJECT
public:
    static QString helpText();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend SingleInstance<winHelp>;
    winHelp();
    void EditField1_Open();

    StyledTextField *EditField1 = nullptr;
};
