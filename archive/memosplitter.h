// SPDX-License-Identifier: MIT
#pragma once

#include "archiveformat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace notepack {

// The limits a memo text can be split at; by default, the most the handheld's
// Memo Pad edits.
inline constexpr std::size_t kMinSplitBytes = 256;
inline constexpr std::size_t kDefaultSplitBytes = kMemoPadEditLimit;
inline constexpr std::size_t kMaxSplitBytes = kMaxMemoTextLength;

// Cuts a memo text longer than a limit into parts of at most that many bytes.
// A part ends right after the last line break that keeps it within the
// limit, else right after the last space, else at the limit (one byte before
// it rather than between the CR and LF of a line break). Every part after
// the first begins with the heading line "TITLE (k/N)", where TITLE is the
// text's first line cut to 40 bytes, followed by the text's first line
// break; the heading counts against the limit. Without the headings, the
// parts joined are the text.
//
// One splitter serves a whole run: it keeps its buffer from text to text.
class MemoSplitter {
public:
    // Throws std::out_of_range for a limit outside kMinSplitBytes to
    // kMaxSplitBytes.
    explicit MemoSplitter(std::size_t partBytes);

    std::size_t partBytes() const { return m_partBytes; }

    // Cuts text into parts and returns how many; a text within the limit is
    // one part. The parts refer to text, which must outlive their use.
    // fallbackBreak ends the headings of a text that has no line break.
    std::size_t cut(std::string_view text, std::string_view fallbackBreak = "\n");

    std::size_t partCount() const { return m_ends.size(); }

    // Appends part k, counting from 0: its heading, unless it is the first,
    // then its piece of the text.
    void appendPart(std::string &out, std::size_t k) const;

    // The piece of the text in part k, without its heading.
    std::string_view piece(std::size_t k) const;

private:
    std::size_t headingLength(std::size_t k, std::size_t countDigits) const;
    void appendHeading(std::string &out, std::size_t k) const;
    std::size_t partEnd(std::size_t start, std::size_t room) const;
    void cutFor(std::size_t countDigits);

    std::size_t m_partBytes;
    std::string_view m_text;
    std::string_view m_title;
    std::string_view m_lineBreak;
    std::vector<std::size_t> m_ends; // where each part's piece ends in the text
};

// The parts of text as MemoSplitter cuts them, headings included.
std::vector<std::string> splitMemoText(std::string_view text, std::size_t partBytes,
                                       std::string_view fallbackBreak = "\n");

} // namespace notepack
