// SPDX-License-Identifier: MIT
#include "rowreorder.h"

#include "filelist.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

// How close to the list's top or bottom edge a drag scrolls it, and how often.
constexpr int kEdgeZone = 8;
// With the edge zone, a drag resting within 8 pixels of an edge scrolls one step every 50 ms.
constexpr int kScrollInterval = 50; // milliseconds

} // namespace

RowReorder::RowReorder(FileList *list)
    : QObject(list)
    , m_list(list)
    , m_indicator(new QWidget(list->viewport()))
{
    // A child of the viewport would fill with the viewport's role, the base
    // colour of the rows it lies on.
    m_indicator->setObjectName(QStringLiteral("dropMarker"));
    // Filling with the Highlight role instead makes the marker a visible line across the rows.
    m_indicator->setAutoFillBackground(true);
    m_indicator->setBackgroundRole(QPalette::Highlight);
    m_indicator->hide();
    // Mouse events reach the viewport, not the list, so the filter is installed there.
    list->viewport()->installEventFilter(this);

    m_edgeScroll.setInterval(kScrollInterval);
    connect(&m_edgeScroll, &QTimer::timeout, this, &RowReorder::scrollAtEdge);
}

bool RowReorder::eventFilter(QObject *watched, QEvent *event)
{
    (void)watched;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A true result consumes the event, so the list's own selection handling never sees it.
        return mouse->button() == Qt::LeftButton &&
               press(mouse->position().toPoint(), mouse->modifiers());
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        return (mouse->buttons() & Qt::LeftButton) && move(mouse->position().toPoint());
    }
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && release();
    default:
        return false;
    }
}

bool RowReorder::press(const QPoint &position, Qt::KeyboardModifiers modifiers)
{
    // Clears any drag left over, for example when a release happened outside the viewport.
    reset();
    const QModelIndex index = m_list->indexAt(position);
    // Presses with modifiers and presses on empty space are left entirely to the list.
    if (!index.isValid() || modifiers != Qt::NoModifier)
        return false;
    m_pressedRow = index.row();
    m_pressPosition = position;
    // Pressing a selected row may start a drag of the whole selection; only a
    // click without a drag selects that row alone (on release).
    m_keepSelection = m_list->selectionModel()->isRowSelected(index.row(), index.parent());
    // A press on an unselected row still goes on to the list, which selects it, while m_pressedRow
    // remains set so a drag can begin from it.
    return m_keepSelection;
}

bool RowReorder::move(const QPoint &position)
{
    if (m_pressedRow < 0)
        return false;
    if (!m_dragging) {
        // Movements shorter than the system's drag distance are consumed but do not yet start a
        // drag.
        if ((position - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
            return true;
        m_dragging = true;
    }
    m_position = position;
    // Near the top or bottom edge the list scrolls, also while the mouse
    // rests there, so that any place can be reached.
    if (edgeDirection() != 0) {
        if (!m_edgeScroll.isActive()) {
            // Scrolls once right away, then repeatedly on the timer while the pointer stays in the
            // zone.
            scrollAtEdge();
            m_edgeScroll.start();
        }
    } else {
        m_edgeScroll.stop();
    }
    m_gap = gapAt(position);
    showIndicator();
    return true;
}

int RowReorder::edgeDirection() const
{
    if (m_position.y() < kEdgeZone)
        return -1;
    return m_position.y() > m_list->viewport()->height() - kEdgeZone ? 1 : 0;
}

void RowReorder::scrollAtEdge()
{
    const int direction = edgeDirection();
    if (!m_dragging || direction == 0) {
        m_edgeScroll.stop();
        return;
    }
    QScrollBar *scroll = m_list->verticalScrollBar();
    scroll->setValue(scroll->value() + direction * scroll->singleStep());
    // The rows have moved under the pointer, so the gap is recomputed for the same position.
    m_gap = gapAt(m_position);
    showIndicator();
}

bool RowReorder::release()
{
    if (m_pressedRow < 0)
        return false;
    const bool consumed = m_dragging || m_keepSelection;
    if (m_dragging) {
        // m_pressedRow is passed for the case where nothing is selected, so that row alone is
        // moved.
        m_list->moveSelectedRowsTo(m_gap, m_pressedRow);
    } else if (m_keepSelection) {
        QTreeWidgetItem *item = m_list->topLevelItem(m_pressedRow);
        // A click on a selected row without a drag ends by selecting that row alone.
        m_list->setCurrentItem(item, 0,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    reset();
    return consumed;
}

int RowReorder::gapAt(const QPoint &position) const
{
    const int rows = m_list->topLevelItemCount();
    // x is 1 so that the row is found whatever the horizontal position; above the rows the gap is
    // 0, below them it is the row count.
    const QModelIndex index = m_list->indexAt(QPoint(1, position.y()));
    if (!index.isValid())
        return position.y() < 0 ? 0 : rows;
    const QRect rect = m_list->visualRect(index);
    // The row's upper half gives the gap before it, the lower half the gap after it: for a row 4
    // from y 80 to 99, y 85 gives 4 and y 95 gives 5.
    return position.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void RowReorder::showIndicator()
{
    const int rows = m_list->topLevelItemCount();
    int y = 0;
    if (rows > 0) {
        // A gap at the end has no row of its own, so the line is drawn under the last row.
        const QRect last = m_list->visualItemRect(m_list->topLevelItem(std::min(m_gap, rows - 1)));
        y = m_gap < rows ? last.top() : last.bottom() + 1;
    }
    // Two pixels high, centred on the boundary between rows.
    m_indicator->setGeometry(0, y - 1, m_list->viewport()->width(), 2);
    m_indicator->show();
    m_indicator->raise();
}

void RowReorder::reset()
{
    m_pressedRow = -1;
    m_keepSelection = false;
    m_dragging = false;
    m_gap = -1;
    m_edgeScroll.stop();
    // Hiding here removes the marker after every drop and after every new press.
    m_indicator->hide();
}
