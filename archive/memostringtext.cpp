// SPDX-License-Identifier: MIT
#include "memostringtext.h"

#include "utf8.h"
#include "windows1252.h"

namespace notepack {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Steps through a string a character at a time, whichever its encoding.
class CharacterCursor {
public:
    explicit CharacterCursor(const MemoString &string)
        : m_string(string)
    {
    }

    bool atEnd() const { return m_pos == m_string.bytes.size(); }

    char32_t next()
    {
        // Windows-1252 uses one byte for each character; otherwise the bytes are UTF-16 code units
        // with the low byte first.
        if (m_string.encoding == MemoString::Encoding::Windows1252)
            return windows1252CodePoint(static_cast<unsigned char>(m_string.bytes[m_pos++]));
        const char32_t unit = nextUnit();
        if (unit < 0xD800 || unit > 0xDFFF)
            return unit;
        // A low surrogate that comes first, or a high surrogate at the very end, becomes U+FFFD.
        if (unit > 0xDBFF || atEnd())
            return kReplacementCharacter;
        const std::size_t lowStart = m_pos;
        const char32_t low = nextUnit();
        if (low < 0xDC00 || low > 0xDFFF) {
            // Rewinding lets the next call read that unit as a character of its own, so a lone
            // high surrogate costs only itself.
            m_pos = lowStart; // it may start a character of its own
            return kReplacementCharacter;
        }
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

private:
    char32_t nextUnit()
    {
        const auto low = static_cast<unsigned char>(m_string.bytes[m_pos]);
        const auto high = static_cast<unsigned char>(m_string.bytes[m_pos + 1]);
        m_pos += 2;
        return static_cast<char32_t>(high << 8 | low);
    }

    const MemoString &m_string;
    std::size_t m_pos = 0;
};

} // namespace

void appendUtf8Text(std::string &out, const MemoString &string)
{
    if (string.encoding == MemoString::Encoding::Windows1252) {
        // Windows-1252 text is converted in one call rather than a character at a time.
        appendWindows1252AsUtf8(out, string.bytes);
        return;
    }
    CharacterCursor cursor(string);
    while (!cursor.atEnd())
        appendUtf8(out, cursor.next());
}

std::string utf8Text(const MemoString &string)
{
    std::string text;
    appendUtf8Text(text, string);
    return text;
}

std::string firstLineUtf8(const MemoString &string, std::size_t maxCharacters)
{
    std::string line;
    CharacterCursor cursor(string);
    // maxCharacters counts decoded characters, so a surrogate pair counts as one and a cut never
    // splits it.
    for (std::size_t count = 0; count < maxCharacters && !cursor.atEnd(); ++count) {
        const char32_t character = cursor.next();
        // A CR or LF ends the line and is left out of it.
        if (character == '\r' || character == '\n')
            break;
        appendUtf8(line, character);
    }
    return line;
}

std::string categoryNameUtf8(const MemoFile &file, std::uint32_t index)
{
    // Index 0 is answered without a lookup, so Unfiled has a name even when the file lists no
    // category for it.
    if (index == kUnfiledCategoryIndex)
        return std::string(kUnfiledCategoryName);
    const MemoCategory *category = file.category(index);
    // An undeclared index gives an empty name rather than failing.
    return category ? utf8Text(category->name) : std::string();
}

} // namespace notepack
