// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Shows a window and brings it to the front, restoring it first when it was
// minimised: a command that shows a window must leave it in sight.
void showInFront(QWidget &window);
