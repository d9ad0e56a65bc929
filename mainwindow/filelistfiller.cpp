// SPDX-License-Identifier: MIT
#include "filelistfiller.h"

#include "eventloopyield.h"
#include "filelist.h"
#include "filenameorder.h"
#include "filenametext.h"

#include "fileentrywalk.h"

#include <QElapsedTimer>
#include <QScopedValueRollback>

namespace {

constexpr qint64 kBatchIntervalMs = 100;

} // namespace

FileListFiller::FileListFiller(FileList *list)
    : m_list(list)
{
}

void FileListFiller::add(const QString &path)
{
    m_itemsToWalk.append(path);
    if (!m_walking)
        walkQueuedItems();
}

void FileListFiller::stop()
{
    m_stop.request_stop();
}

void FileListFiller::walkQueuedItems()
{
    QScopedValueRollback walking(m_walking, true);
    // Found rows join the list in batches, never one by one. Each batch makes
    // the list lay out all its rows again, so a batch waits a tenth of a
    // second, which a walk of thousands of files often does not last, and
    // until it is half as long as the list: a long walk then costs a few
    // layouts, not one per yield.
    std::vector<notepack::FileRow> found;
    const QPointer<FileList> list = m_list;
    QElapsedTimer sinceShown;
    sinceShown.start();
    const auto showFound = [&found, &sinceShown, list](bool last) {
        if (!list || (!last && (sinceShown.elapsed() < kBatchIntervalMs ||
                                found.size() * 2 < static_cast<std::size_t>(list->rowCount()))))
            return;
        list->appendRows(found);
        found.clear();
        sinceShown.restart();
    };
    EventLoopYield yield([&showFound] { showFound(false); });
    notepack::FileEntryWalk walk(
        [&found](notepack::FileRow &&row) { found.push_back(std::move(row)); },
        [&yield] { yield.pass(); }, m_stop.get_token());
    walk.setNameOrder(FileNameOrder().asWalkOrder());
    try {
        while (!m_itemsToWalk.isEmpty() && !m_stop.stop_requested())
            walk.addEntry(fileNameBytes(m_itemsToWalk.takeFirst()));
    } catch (...) {
        // What was found is listed; what was still to come is not.
        m_itemsToWalk.clear();
        showFound(true);
        throw;
    }
    showFound(true);
}
