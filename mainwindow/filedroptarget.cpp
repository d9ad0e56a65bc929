// SPDX-License-Identifier: MIT
#include "filedroptarget.h"

#include "filetypes.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

// Parented to the target, so it is deleted with it; it watches the target's events through the
// filter.
FileDropTarget::FileDropTarget(QWidget *target, QStringList types)
    : QObject(target)
    , m_target(target)
    , m_types(std::move(types))
{
    target->setAcceptDrops(true);
    target->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled target takes no drops of its own.
    if (watched != m_target || !m_target->isEnabled())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
        // Whether the drag is taken is decided once, on entering, and kept for every move and the
        // drop.
        m_taking = FileTypes::holdsEntryOfType(static_cast<QDropEvent *>(event)->mimeData()->urls(),
                                               m_types);
        // Entering is accepted or ignored just as a move is.
        [[fallthrough]];
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        if (m_taking)
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the target's own drag handling out.
        return true;
    }
    case QEvent::DragLeave:
        // The decision is forgotten; false lets the target see the leave too.
        m_taking = false;
        return false;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // The decision is reset before the signal, so the next drag starts undecided.
        const bool taking = m_taking;
        m_taking = false;
        if (!taking) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The drop's whole URL list is emitted, not only the entries of the given types.
        Q_EMIT dropped(drop->mimeData()->urls());
        return true;
    }
    default:
        return false;
    }
}
