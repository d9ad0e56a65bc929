// SPDX-License-Identifier: MIT
#include "resulttext.h"

#include "archiveformat.h"
#include "numberformat.h"
#include "windows1252.h"

namespace {

// Ends the text of every outcome where no archive was made, except a failed write.
constexpr const char *kNothingWritten = "; nothing was written";

} // namespace

std::string ResultText::of(const notepack::ConversionResult &result)
{
    using Outcome = notepack::ConversionResult::Outcome;
    using notepack::groupedDigits;
    switch (result.outcome) {
    case Outcome::Written:
        return result.path + ": written";
    case Outcome::Stopped:
        return std::string("stopped") + kNothingWritten;
    case Outcome::MemoTooLong: {
        // Without --split: a file it would read could give several memos.
        const std::string splitHint = result.fileSize <= notepack::kMaxSplitFileBytes
                                          ? " (--split makes several memos of it)"
                                          : "";
        // A memo length above 0 is the converted memo's size and is shown; otherwise the file's
        // size is, each with grouped digits.
        return result.path + ": " +
               (result.memoLength > 0 ? "its memo would be " + groupedDigits(result.memoLength)
                                      : groupedDigits(result.fileSize)) +
               " bytes, more than the " + groupedDigits(notepack::kMaxMemoTextLength) +
               " bytes a memo can hold" + kNothingWritten + splitHint;
    }
    case Outcome::FileTooLong:
        return result.path + ": " + groupedDigits(result.fileSize) + " bytes, more than the " +
               groupedDigits(notepack::kMaxSplitFileBytes) + " bytes a file to split may have" +
               kNothingWritten;
    case Outcome::TooManyCategories: {
        // Every category is listed, quoted, comma-separated and turned from Windows-1252 into
        // UTF-8: with A and B this gives "2 categories, more than the N an archive can hold: "A",
        // "B"; nothing was written".
        std::string text = std::to_string(result.categories.size()) +
                           " categories, more than the " +
                           std::to_string(notepack::kMaxCategoryCount) + " an archive can hold:";
        for (std::size_t i = 0; i < result.categories.size(); ++i) {
            text += i == 0 ? " \"" : ", \"";
            notepack::appendWindows1252AsUtf8(text, result.categories[i]);
            text += '"';
        }
        return text + kNothingWritten;
    }
    case Outcome::WriteFailed:
        // The system's message for the error follows the path, with no suffix.
        return result.path + ": " + result.error.message();
    }
    // Reached only for a value outside the enumeration; it gives an empty line.
    return {};
}
