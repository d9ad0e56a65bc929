// SPDX-License-Identifier: MIT
#pragma once

#include "memofile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace notepack {

// Appends the UTF-8 form of a string read from a memo file to out.
// Windows-1252 text is converted as the exact inverse of the packer's
// conversion. A UTF-16 surrogate without its other half, which UTF-8 cannot
// hold, becomes U+FFFD.
void appendUtf8Text(std::string &out, const MemoString &string);
std::string utf8Text(const MemoString &string);

// The characters before the string's first CR or LF, at most maxCharacters
// of them, in UTF-8. Only those characters are converted, so a long memo's
// costs no more than a short one's.
std::string firstLineUtf8(const MemoString &string, std::size_t maxCharacters);

inline constexpr std::string_view kUnfiledCategoryName = "Unfiled";

// The name of the category with that index in UTF-8: kUnfiledCategoryName
// for index 0, empty for an index the file does not declare.
std::string categoryNameUtf8(const MemoFile &file, std::uint32_t index);

} // namespace notepack
