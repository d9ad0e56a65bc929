// SPDX-License-Identifier: MIT
#include "memoappender.h"

#include "archiveformat.h"
#include "conversionrun.h"
#include "runcategories.h"

#include <filesystem>

namespace notepack {
namespace {

// Only "/" separates where it is the system's separator; elsewhere a backslash does as well.
constexpr std::string_view kSeparators =
    std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";

} // namespace

std::string_view fileNameOfPath(std::string_view path)
{
    // "notes/a.txt" gives "a.txt", a path without a separator is returned whole, and one ending in
    // a separator gives an empty name.
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

MemoAppender::MemoAppender(const MemoOptions &options, RunCategories &categories,
                           const systemfiles::FileIdentity *leaveOut)
    : m_preparer(options)
    , m_categories(categories)
    , m_reader(options.splitBytes ? TextFileReader(kMaxSplitFileBytes) : TextFileReader())
    , m_leaveOut(leaveOut)
{
}

MemoAppender::Memo MemoAppender::append(std::string &archive, const std::string &path,
                                        std::size_t pathIndex)
{
    // When the options change the text, it is read into m_text first; otherwise it is read
    // straight into the archive, behind the record's start.
    return m_preparer.changesText() ? appendPrepared(archive, path, pathIndex)
                                    : appendAsRead(archive, path, pathIndex);
}

MemoAppender::Memo MemoAppender::appendAsRead(std::string &archive, const std::string &path,
                                              std::size_t pathIndex)
{
    Memo memo;
    // The archive's size is saved before the record is begun, so that a file that adds no memo can
    // be cut off again and leaves the archive as it was.
    const std::size_t recordStart = archive.size();
    const std::size_t textStart = startMemoRecord(archive);
    memo.read = m_reader.appendText(archive, path, m_leaveOut);
    if (!addsMemo(memo.read.status)) {
        archive.resize(recordStart);
        return memo;
    }
    const std::size_t textLength = archive.size() - textStart;
    finishMemoRecord(archive, textStart,
                     m_preparer.attributes(m_categories.indexOfMemo(pathIndex)));
    // An unchanged text becomes exactly one record, so its length is both the total and the
    // longest.
    memo.prepared = {.recordCount = 1, .textLength = textLength, .longestText = textLength};
    return memo;
}

MemoAppender::Memo MemoAppender::appendPrepared(std::string &archive, const std::string &path,
                                                std::size_t pathIndex)
{
    Memo memo;
    // m_text is reused from file to file; clearing it keeps its storage for the next file.
    m_text.clear();
    memo.read = m_reader.appendText(m_text, path, m_leaveOut);
    // A file that adds no memo leaves the archive alone, and prepared keeps its default values.
    if (addsMemo(memo.read.status))
        memo.prepared = m_preparer.appendRecords(archive, m_text, fileNameOfPath(path),
                                                 m_categories.indexOfMemo(pathIndex));
    return memo;
}

} // namespace notepack
