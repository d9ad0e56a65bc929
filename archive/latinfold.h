// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace notepack {

// The lower-case base letters of a Latin letter with a diacritic or of a
// ligature: "e" for "É", "ae" for "æ", "ss" for "ß", "l" for "Ł". Empty for
// every other character, ASCII included. Covers Latin-1, Latin Extended-A
// and the letters of Windows-1252.
std::string_view latinBaseLetters(char32_t codePoint);

} // namespace notepack
