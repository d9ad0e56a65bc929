// SPDX-License-Identifier: MIT
#include "showinfront.h"

#include <QWidget>

void showInFront(QWidget &window)
{
    // show() keeps a minimised window minimised.
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
