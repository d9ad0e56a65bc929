// SPDX-License-Identifier: MIT
#pragma once

#include "archiveformat.h"
#include "linebreaks.h"
#include "memosplitter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notepack {

// How every memo of a run is written, beyond the text that its file gives.
struct MemoOptions {
    LineEndings lineEndings = LineEndings::Keep;
    bool title = false;                    // the file's name as the first line
    std::optional<std::size_t> splitBytes; // cut longer texts into parts of at most this
    bool isPrivate = false;
};

// What appendRecords did with one memo.
struct PreparedMemo {
    std::size_t recordCount = 0; // none when the text is too long for a memo
    std::size_t textLength = 0;  // of the whole prepared text
    std::size_t longestText = 0; // of the records' texts
};

// Turns memo texts into records as the options ask: their line breaks
// converted, then the title line put first, then the text cut into parts.
// With no split, a text that ends up longer than kMaxMemoTextLength is not
// written. One preparer serves a whole run: it keeps its buffers.
class MemoPreparer {
public:
    // Throws std::out_of_range for a split limit outside kMinSplitBytes to
    // kMaxSplitBytes.
    explicit MemoPreparer(const MemoOptions &options);

    // Whether the options change a text at all; when they do not, a run can
    // put each text straight into its record and finish it with attributes().
    bool changesText() const;

    MemoAttributes attributes(std::uint32_t categoryIndex) const
    {
        return {.categoryIndex = categoryIndex, .isPrivate = m_options.isPrivate};
    }

    // Appends the records of one memo from text (Windows-1252, not part of
    // archive) and the name of its file, in the category of that index.
    // Throws std::out_of_range for a category index outside 1 to
    // kMaxCategoryCount, leaving archive as it was.
    PreparedMemo appendRecords(std::string &archive, std::string_view text,
                               std::string_view fileName, std::uint32_t categoryIndex);

private:
    void appendPrepared(std::string &out, std::string_view text, std::string_view fileName);
    void appendParts(std::string &archive, MemoAttributes attributes, PreparedMemo &memo);

    MemoOptions m_options;
    std::optional<MemoSplitter> m_splitter;
    std::string m_title;
    std::string m_text; // of a memo being split
};

} // namespace notepack
