// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace notepack {

// A line break is CR LF, a lone CR or a lone LF; text may mix them.

// What a memo's line breaks become.
enum class LineEndings {
    Keep, // each as it is
    CrLf,
    Lf,
};

// The line break that endings turns every one into; for Keep, LF, the break
// of a text that has none.
std::string_view lineBreakOf(LineEndings endings);

// Appends text with each line break turned into the one endings asks for.
void appendWithLineEndings(std::string &out, std::string_view text, LineEndings endings);

struct FirstLine {
    std::string_view line;      // without its line break
    std::string_view lineBreak; // "\r\n", "\r" or "\n"; the fallback when there is none
};

FirstLine firstLineOf(std::string_view text, std::string_view fallbackBreak = "\n");

} // namespace notepack
