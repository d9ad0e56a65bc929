// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class QWidget;

// Makes a widget a target for dropped files of the given types (FileTypes),
// by the one rule that the window and its list share: a drag is taken when
// it carries a local entry of one of the types. The answer is found once,
// when the drag enters, and holds while it moves. A drop taken is handed on
// as dropped, with every URL it carries.
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    FileDropTarget(QWidget *target, QStringList types);

Q_SIGNALS:
    void dropped(const QList<QUrl> &urls);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_target;
    QStringList m_types;
    bool m_taking = false; // the answer for the drag in progress
};
