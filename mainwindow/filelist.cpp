// SPDX-License-Identifier: MIT
#include "filelist.h"

#include "filenameorder.h"
#include "filenametext.h"
#include "palettetone.h"
#include "rowreorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

namespace {

constexpr int kColumnCount = 3;

} // namespace

FileList::FileList(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ListBox1"));
    QFont font = QApplication::font();
    font.setPointSize(11);
    setFont(font);

    setColumnCount(kColumnCount);
    setHeaderLabels({tr("0 files"), QString(), QString()});
    setColumnHidden(1, true);
    setColumnHidden(2, true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);

    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Files come in by drops from outside; rows move by RowReorder, and
    // never leave the list.
    setDragEnabled(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    // RowReorder takes the list as its parent, so it lives exactly as long as the list and needs
    // no pointer kept here.
    new RowReorder(this);
}

QString FileList::cell(int row, int column) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    // A row outside 0..rowCount()-1 has no item and gives an empty text, so path() of a missing
    // row is empty too.
    return item ? item->text(column) : QString();
}

QString FileList::path(int row) const
{
    // Folder then rest of the name, joined without a separator, so whatever separator the path
    // needs must already be at the end of column 2 or the start of column 1.
    return cell(row, 2) + cell(row, 1);
}

void FileList::appendRows(const std::vector<notepack::FileRow> &rows)
{
    // Returning early spares addTopLevelItems an empty call.
    if (rows.empty())
        return;
    QList<QTreeWidgetItem *> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    // Rows come folder by folder, and a walked file's name fills two
    // columns: decoding each text once lets the rows share their strings.
    const std::string *lastFolder = nullptr;
    QString folder;
    for (const notepack::FileRow &row : rows) {
        // Compared by content, not by address, so a new folder is detected even when consecutive
        // rows hold equal folder strings at different places.
        if (!lastFolder || *lastFolder != row.column2) {
            folder = fileNameText(row.column2);
            lastFolder = &row.column2;
        }
        const QString name = fileNameText(row.name);
        // For a row whose column 1 equals its name, the decoded name is reused instead of decoding
        // the same bytes twice.
        const QString column1 = row.column1 == row.name ? name : fileNameText(row.column1);
        auto *item = new QTreeWidgetItem({name, column1, folder});
        // Rows are dropped between rows, never onto one.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled |
                       Qt::ItemNeverHasChildren);
        items.append(item);
    }
    // One insertion for the whole batch lays the list out once instead of once per row.
    addTopLevelItems(items);
}

void FileList::setHeading(const QString &text)
{
    headerItem()->setText(0, text);
}

QString FileList::heading() const
{
    return headerItem()->text(0);
}

int FileList::selectionIndex() const
{
    int lowest = -1;
    // selectedRows() lists rows in the order they were selected, not by position, so the minimum
    // is searched; with nothing selected the result stays -1.
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        if (lowest < 0 || index.row() < lowest)
            lowest = index.row();
    }
    return lowest;
}

void FileList::setRowSelected(int row, bool selected)
{
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setSelected(selected);
}

void FileList::removeRow(int row)
{
    // takeTopLevelItem gives the item back to the caller, so it is deleted here; for an
    // out-of-range row it returns null, and deleting null does nothing.
    delete takeTopLevelItem(row);
}

void FileList::sortByName()
{
    struct Keyed {
        FileNameOrder::Key key;
        QTreeWidgetItem *item;
    };
    const FileNameOrder order;
    // Saved first because taking the children out of the tree drops their selection.
    const QList<QTreeWidgetItem *> selected = selectedItems();
    std::vector<Keyed> rows;
    rows.reserve(static_cast<std::size_t>(rowCount()));
    for (QTreeWidgetItem *item : invisibleRootItem()->takeChildren())
        rows.push_back({order.key(item->text(0)), item});
    // Key::name breaks collation ties, so only identical names compare equal, and the stable sort
    // keeps those in their former order.
    std::ranges::stable_sort(rows, FileNameOrder::less, &Keyed::key);
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(static_cast<qsizetype>(rows.size()));
    for (const Keyed &row : rows)
        sorted.append(row.item);
    addTopLevelItems(sorted);
    // The same item objects went back in, so the saved pointers still name them and their
    // selection is restored.
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
}

void FileList::moveSelectedRowsTo(int gap, int rowIfNoneSelected)
{
    QList<int> selected;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        selected.append(index.row());
    // Lets a drag begun on an unselected row move that row alone.
    if (selected.isEmpty() && rowIfNoneSelected >= 0)
        selected.append(rowIfNoneSelected);
    if (selected.isEmpty())
        return;
    // Ascending order is required by the loop below, which takes rows out from the highest down so
    // that the lower indices stay valid.
    std::ranges::sort(selected);
    gap = std::clamp(gap, 0, rowCount());

    QList<QTreeWidgetItem *> moving;
    // Each row above the gap that leaves moves the gap up one; with rows 1 and 3 of six selected
    // and gap 5, taking 3 makes it 4 and taking 1 makes it 3, so they land before the former row
    // 5.
    for (auto row = selected.crbegin(); row != selected.crend(); ++row) {
        moving.prepend(takeTopLevelItem(*row));
        if (*row < gap)
            --gap;
    }
    // prepend while walking backwards keeps the moved rows in their original order.
    insertTopLevelItems(gap, moving);
    clearSelection();
    for (QTreeWidgetItem *item : std::as_const(moving))
        item->setSelected(true);
    // NoUpdate makes the first moved row current without touching the selection just set.
    setCurrentItem(moving.constFirst(), 0, QItemSelectionModel::NoUpdate);
}

const QColor &FileList::stripeColor()
{
    static const QColor color(0xED, 0xF3, 0xFE);
    return color;
}

void FileList::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index) const
{
    // The stripe belongs to the position, not to the file.
    if (index.row() % 2 == 0)
        painter->fillRect(option.rect, PaletteTone::stripe(palette(), stripeColor()));
    QTreeWidget::drawRow(painter, option, index);
}
