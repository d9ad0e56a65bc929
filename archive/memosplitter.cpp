// SPDX-License-Identifier: MIT
#include "memosplitter.h"

#include "linebreaks.h"

#include <charconv>
#include <stdexcept>

namespace notepack {
namespace {

constexpr std::size_t kTitleBytes = 40;

std::size_t digitCount(std::size_t value)
{
    std::size_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

void appendNumber(std::string &out, std::size_t value)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

} // namespace

MemoSplitter::MemoSplitter(std::size_t partBytes)
    : m_partBytes(partBytes)
{
    if (partBytes < kMinSplitBytes || partBytes > kMaxSplitBytes)
        throw std::out_of_range("memos are split into parts of 256 to 65,533 bytes");
}

std::size_t MemoSplitter::cut(std::string_view text, std::string_view fallbackBreak)
{
    m_text = text;
    m_ends.clear();
    if (text.size() <= m_partBytes) {
        m_ends.push_back(text.size());
        return 1;
    }
    const FirstLine first = firstLineOf(text, fallbackBreak);
    m_title = first.line.substr(0, kTitleBytes);
    m_lineBreak = first.lineBreak;
    // The headings' length depends on the number of parts, which depends on
    // the room the headings leave. Cut as if that number had one digit, then
    // two, and so on: more digits leave less room and never give fewer
    // parts, so the first count that has no more digits than assumed has
    // exactly as many, and its headings are the ones counted.
    for (std::size_t countDigits = 1;; ++countDigits) {
        cutFor(countDigits);
        if (digitCount(m_ends.size()) <= countDigits)
            return m_ends.size();
    }
}

void MemoSplitter::cutFor(std::size_t countDigits)
{
    m_ends.clear();
    std::size_t start = 0;
    for (std::size_t k = 0;; ++k) {
        const std::size_t room = m_partBytes - headingLength(k, countDigits);
        if (m_text.size() - start <= room) {
            m_ends.push_back(m_text.size());
            return;
        }
        start = partEnd(start, room);
        m_ends.push_back(start);
    }
}

std::size_t MemoSplitter::partEnd(std::size_t start, std::size_t room) const
{
    const std::string_view window = m_text.substr(start, room);
    // A CR LF whose LF is past the window does not fit.
    const bool crLfAcrossTheEnd = window.back() == '\r' && m_text[start + room] == '\n';
    const std::string_view searched = crLfAcrossTheEnd ? window.substr(0, room - 1) : window;
    const std::size_t lineBreak = searched.find_last_of("\r\n");
    if (lineBreak != std::string_view::npos)
        return start + lineBreak + 1;
    const std::size_t space = searched.rfind(' ');
    if (space != std::string_view::npos)
        return start + space + 1;
    return start + searched.size();
}

std::size_t MemoSplitter::headingLength(std::size_t k, std::size_t countDigits) const
{
    if (k == 0)
        return 0;
    // "TITLE (k/N)" and the line break; k counts from 1 there.
    return m_title.size() + 2 + digitCount(k + 1) + 1 + countDigits + 1 + m_lineBreak.size();
}

void MemoSplitter::appendHeading(std::string &out, std::size_t k) const
{
    out += m_title;
    out += " (";
    appendNumber(out, k + 1);
    out += '/';
    appendNumber(out, m_ends.size());
    out += ')';
    out += m_lineBreak;
}

std::string_view MemoSplitter::piece(std::size_t k) const
{
    const std::size_t start = k == 0 ? 0 : m_ends.at(k - 1);
    return m_text.substr(start, m_ends.at(k) - start);
}

void MemoSplitter::appendPart(std::string &out, std::size_t k) const
{
    if (k > 0)
        appendHeading(out, k);
    out += piece(k);
}

std::vector<std::string> splitMemoText(std::string_view text, std::size_t partBytes,
                                       std::string_view fallbackBreak)
{
    MemoSplitter splitter(partBytes);
    std::vector<std::string> parts(splitter.cut(text, fallbackBreak));
    for (std::size_t k = 0; k < parts.size(); ++k)
        splitter.appendPart(parts[k], k);
    return parts;
}

} // namespace notepack
