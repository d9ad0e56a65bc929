// SPDX-License-Identifier: MIT
#include "guitest.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

namespace guitest {

bool dropUrls(QWidget *target, const QList<QUrl> &urls, QPoint position)
{
    // The mime data lives on the stack and all three events point to it. This works because each
    // sendEvent delivers its event before returning.
    QMimeData data;
    data.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    QDragEnterEvent enter(position, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // A target that refuses the enter would never get the move or the drop from a real platform,
    // so the sequence stops here with false.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(position, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!move.isAccepted())
        return false;
    // The drop event takes a QPointF, where the two drag events take the QPoint itself.
    QDropEvent drop(QPointF(position), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QList<QUrl> fileUrls(const QStringList &paths)
{
    QList<QUrl> urls;
    // Keeps the order and any duplicates of paths. An empty list gives an empty list.
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

void chooseFromNextMenu(const QString &text, std::function<void(QMenu *)> whileUp)
{
    // The menu is not up yet when this is called, so the lambda runs on a later turn of the event
    // loop, such as the one a popup's exec turns. text and whileUp are captured by value because
    // the caller's frame may be gone by then.
    QTimer::singleShot(0, [text, whileUp] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no popup, or a popup that is no QMenu, nothing happens and this call's script is
        // used up.
        if (!menu)
            return;
        if (whileUp)
            whileUp(menu);
        for (QAction *action : menu->actions()) {
            // The first action whose text matches exactly is clicked at the centre of its
            // geometry. An empty text matches nothing, so the loop falls through to Escape.
            if (!text.isEmpty() && action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        // Also reached when no action has the text, so a misspelled item closes the menu instead
        // of leaving it open.
        QTest::keyClick(menu, Qt::Key_Escape);
    });
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    // A folder that cannot be made shows up as a failed open just below.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, like a failed open. qFatal ends the program, so a path is
    // returned only for a file that holds all of bytes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test file %s", qPrintable(path));
    return path;
}

} // namespace guitest
