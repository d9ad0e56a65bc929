// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace notepack {

// The Memo Pad stores text as Windows-1252, one byte a character.
//
// Appends the Windows-1252 form of a file's text to out:
// - a UTF-8 byte-order mark at the start is dropped;
// - valid UTF-8 is converted, and each character that Windows-1252 lacks
//   becomes one "?";
// - anything that is not valid UTF-8 is taken to be Windows-1252 already and
//   kept byte for byte, so legacy files keep their accents.
// The result is never longer than the input.
void appendFileTextAsWindows1252(std::string &out, std::string_view fileText);

// The Windows-1252 form of UTF-8 text, or nothing when the text is not valid
// UTF-8 or holds a character that Windows-1252 lacks.
std::optional<std::string> toWindows1252Exactly(std::string_view utf8);

// The character of a Windows-1252 byte. The five bytes that the encoding
// leaves undefined stand for the C1 controls of the same number, so every byte
// has a character and the conversions above give the byte back.
char32_t windows1252CodePoint(unsigned char byte);

// Appends the UTF-8 form of Windows-1252 text to out: the inverse of
// appendFileTextAsWindows1252 for every text it produces.
void appendWindows1252AsUtf8(std::string &out, std::string_view windows1252);

// The lower-case form of a Windows-1252 letter, and any other byte as it is:
// A-Z, the accented capitals C0 to DE but the sign D7, and Š, Œ, Ž, Ÿ. Only
// letters whose both cases Windows-1252 has are folded, so ß, µ, ƒ and the
// ordinals stay as they are.
char windows1252Lowercase(char byte);

// Whether a and b are the same Windows-1252 text apart from letter case.
bool equalIgnoringCase(std::string_view a, std::string_view b);

} // namespace notepack
