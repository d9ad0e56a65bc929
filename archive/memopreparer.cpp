// SPDX-License-Identifier: MIT
#include "memopreparer.h"

#include "memonames.h"

#include <algorithm>
#include <stdexcept>

namespace notepack {

// A splitter exists only when splitBytes is set; MemoSplitter's constructor throws
// std::out_of_range for a limit outside kMinSplitBytes to kMaxSplitBytes, so a bad limit fails
// here, before any memo is written.
MemoPreparer::MemoPreparer(const MemoOptions &options)
    : m_options(options)
{
    if (options.splitBytes)
        m_splitter.emplace(*options.splitBytes);
}

bool MemoPreparer::changesText() const
{
    // Having a splitter counts as a change even when no text turns out longer than its limit.
    return m_options.lineEndings != LineEndings::Keep || m_options.title || m_splitter;
}

void MemoPreparer::appendPrepared(std::string &out, std::string_view text,
                                  std::string_view fileName)
{
    // When a title is asked for, it is appended ahead of the converted text.
    const LineEndings endings = m_options.lineEndings;
    if (m_options.title) {
        // m_title is reused from memo to memo, so it must be cleared before each new title.
        m_title.clear();
        appendMemoTitle(m_title, fileName);
        // The text's first line is the same before and after its line
        // breaks are converted; only its break may change.
        const std::string_view lineBreak =
            endings == LineEndings::Keep ? firstLineOf(text).lineBreak : lineBreakOf(endings);
        // With conversion on, the title ends with the break the conversion writes, so the title
        // line matches the rest of the converted text.
        appendTitleLine(out, text, m_title, lineBreak);
    }
    appendWithLineEndings(out, text, endings);
}

PreparedMemo MemoPreparer::appendRecords(std::string &archive, std::string_view text,
                                         std::string_view fileName, std::uint32_t categoryIndex)
{
    // The index is checked before anything is appended, so a bad index leaves archive unchanged.
    const MemoAttributes memoAttributes = attributes(categoryIndex);
    if (!memoAttributes.valid())
        throw std::out_of_range("a memo's category index must be 1 to 15");

    // Most texts need no split, so each is prepared straight into its record.
    const std::size_t recordStart = archive.size();
    // The text is prepared in place inside the archive, and its length is measured there.
    const std::size_t textStart = startMemoRecord(archive);
    appendPrepared(archive, text, fileName);
    PreparedMemo memo{.textLength = archive.size() - textStart};
    // With splitBytes 4000, a prepared text of 4000 bytes stays one record and one of 4001 bytes
    // is split; without a splitter, the limit is the longest text a memo can hold.
    const std::size_t limit = m_splitter ? m_splitter->partBytes() : kMaxMemoTextLength;
    if (memo.textLength <= limit) {
        finishMemoRecord(archive, textStart, memoAttributes);
        memo.recordCount = 1;
        memo.longestText = memo.textLength;
        return memo;
    }
    // The copy must come before the resize, which drops the bytes it copies; the splitter's parts
    // refer to m_text, so m_text has to stay unchanged until appendParts is done.
    if (m_splitter)
        m_text.assign(archive, textStart, memo.textLength);
    // The unfinished record is removed. Without a splitter nothing replaces it: recordCount stays
    // 0, while textLength still reports the length that was too long.
    archive.resize(recordStart);
    if (m_splitter)
        appendParts(archive, memoAttributes, memo);
    return memo;
}

void MemoPreparer::appendParts(std::string &archive, MemoAttributes attributes, PreparedMemo &memo)
{
    // The configured break is only the fallback: the headings use the text's own first break when
    // it has one.
    memo.recordCount = m_splitter->cut(m_text, lineBreakOf(m_options.lineEndings));
    for (std::size_t k = 0; k < memo.recordCount; ++k) {
        const std::size_t textStart = startMemoRecord(archive);
        m_splitter->appendPart(archive, k);
        // Part lengths are measured as appended, so they include each part's heading.
        memo.longestText = std::max(memo.longestText, archive.size() - textStart);
        finishMemoRecord(archive, textStart, attributes);
    }
}

} // namespace notepack
