// SPDX-License-Identifier: MIT
#include "memoextraction.h"

#include "linebreaks.h"
#include "memostringtext.h"
#include "utf8.h"

namespace notepack {
namespace {

bool isUtf8Continuation(char byte)
{
    // A continuation byte has the bit pattern 10xxxxxx. Any other byte starts a character.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The first maxCharacters characters of UTF-8 text.
std::string_view firstCharacters(std::string_view text, std::size_t maxCharacters)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // Only the first byte of each character is counted. With maxCharacters 2 and "abc", the
        // third one reaches count 2 at pos 2, and the result is "ab".
        if (!isUtf8Continuation(text[pos]) && count++ == maxCharacters)
            return text.substr(0, pos);
    }
    return text;
}

// The first bytes of UTF-8 text, at most maxBytes, not cutting a character.
std::string_view firstBytes(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t cut = maxBytes;
    // The cut moves back while it falls on a continuation byte. "é" (C3 A9) with maxBytes 1 finds
    // A9 at 1 and so becomes empty, not a half character.
    while (cut > 0 && isUtf8Continuation(text[cut]))
        --cut;
    return text.substr(0, cut);
}

// C0 controls with NUL, DEL and C1 controls: a terminal may act on them, and
// some file systems refuse them.
bool isControl(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

} // namespace

ExtractedMemo extractMemo(const MemoRecord &record, std::size_t memoNumber, bool title)
{
    ExtractedMemo memo;
    memo.text = utf8Text(record.text);
    const FirstLine first = firstLineOf(memo.text);
    // The name comes from at most kMaxMemoNameCharacters characters of the first line, made safe
    // to use.
    memo.stem = safeName(firstCharacters(first.line, kMaxMemoNameCharacters));
    // A memo whose first line is empty is named by its number, such as "memo 7".
    if (memo.stem.empty())
        memo.stem = "memo " + std::to_string(memoNumber);
    if (title) {
        // If the first line is the whole text, no break follows it, and only the line is taken
        // off. A text of a single line thus becomes empty.
        const bool hasBreak = first.line.size() < memo.text.size();
        memo.text.erase(0, first.line.size() + (hasBreak ? first.lineBreak.size() : 0));
    }
    return memo;
}

std::string safeName(std::string_view utf8)
{
    std::string name;
    name.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> character = decodeUtf8(utf8, pos);
        if (!character) {
            // The byte that fails to decode is still at pos. It is copied as it is and stepped
            // over, so the name keeps its bytes.
            name += utf8[pos++];
        } else if (isControl(*character) || *character == '/' ||
                   (*character == '.' && start == 0)) {
            name += '_';
        } else {
            name.append(utf8.substr(start, pos - start));
        }
    }
    return name;
}

std::string categoryFolderName(const MemoFile &file, std::uint32_t index)
{
    if (index == kUnfiledCategoryIndex)
        return {};
    std::string name = safeName(categoryNameUtf8(file, index));
    // A category whose name is empty once made safe, for one index 3, becomes "category 3".
    return name.empty() ? "category " + std::to_string(index) : name;
}

std::string numberedName(std::string_view stem, std::size_t number, std::string_view extension)
{
    const std::string suffix = number > 1 ? " (" + std::to_string(number) + ")" : std::string();
    // The stem gets the bytes that the suffix and extension leave: 255 - 4 - 4 = 247 for "STEM
    // (2).txt".
    std::string name(firstBytes(stem, kMaxFileNameBytes - suffix.size() - extension.size()));
    name += suffix;
    name += extension;
    return name;
}

} // namespace notepack
