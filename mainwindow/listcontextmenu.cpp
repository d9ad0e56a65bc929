// SPDX-License-Identifier: MIT
#include "listcontextmenu.h"

ListContextMenu::ListContextMenu(QWidget *parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("ContextualMenu1"));
    ContextualMenu1_Open();
}

void ListContextMenu::ContextualMenu1_Open()
{
    // "Sort List,-,Delete Item,-,Clear List" cut at each ",": one item a
    // field, "-" a separator line.
    const char *const fields[] = {QT_TR_NOOP("Sort List"), "-", QT_TR_NOOP("Delete Item"), "-",
                                  QT_TR_NOOP("Clear List")};
    for (const char *field : fields) {
        if (QLatin1String(field) == QLatin1String("-")) {
            addSeparator();
            continue;
        }
        // Shown in the user's language; chosen, the item gives its text as
        // written, by which the command is known.
        QAction *item = addAction(tr(field));
        item->setData(QString::fromLatin1(field));
    }
}

QString ListContextMenu::choose(const QPoint &globalPosition)
{
    const QAction *chosen = exec(globalPosition);
    return chosen ? chosen->data().toString() : QString();
}
