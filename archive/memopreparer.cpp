// SPDX-License-Identifier: MIT
#include "memopreparer.h"

#include "memonames.h"

#include <algorithm>
#include <stdexcept>

namespace notepack {

MemoPreparer::MemoPreparer(const MemoOptions &options)
    : m_options(options)
{
    if (options.splitBytes)
        m_splitter.emplace(*options.splitBytes);
}

bool MemoPreparer::changesText() const
{
    return m_options.lineEndings != LineEndings::Keep || m_options.title || m_splitter;
}

std::string_view MemoPreparer::prepare(std::string_view text, std::string_view fileName)
{
    if (m_options.lineEndings != LineEndings::Keep) {
        m_converted.clear();
        appendWithLineEndings(m_converted, text, m_options.lineEndings);
        text = m_converted;
    }
    if (!m_options.title)
        return text;
    m_title.clear();
    appendMemoTitle(m_title, fileName);
    m_text.clear();
    appendTitledText(m_text, text, m_title, lineBreakOf(m_options.lineEndings));
    return m_text;
}

PreparedMemo MemoPreparer::appendRecords(std::string &archive, std::string_view text,
                                         std::string_view fileName, std::uint32_t categoryIndex)
{
    const MemoAttributes memoAttributes = attributes(categoryIndex);
    if (!memoAttributes.valid())
        throw std::out_of_range("a memo's category index must be 1 to 15");
    const std::string_view prepared = prepare(text, fileName);
    PreparedMemo memo{.textLength = prepared.size()};
    if (!m_splitter || prepared.size() <= m_splitter->partBytes()) {
        if (prepared.size() > kMaxMemoTextLength)
            return memo;
        appendMemoRecord(archive, prepared, memoAttributes);
        memo.recordCount = 1;
        memo.longestText = prepared.size();
        return memo;
    }

    memo.recordCount = m_splitter->cut(prepared, lineBreakOf(m_options.lineEndings));
    for (std::size_t k = 0; k < memo.recordCount; ++k) {
        const std::size_t textStart = startMemoRecord(archive);
        m_splitter->appendPart(archive, k);
        memo.longestText = std::max(memo.longestText, archive.size() - textStart);
        finishMemoRecord(archive, textStart, memoAttributes);
    }
    return memo;
}

} // namespace notepack
