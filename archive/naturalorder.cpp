// SPDX-License-Identifier: MIT
#include "naturalorder.h"

#include "latinfold.h"
#include "utf8.h"
#include "windows1252.h"

namespace notepack {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isValidUtf8(std::string_view text)
{
    // ASCII bytes are skipped one at a time, and only other bytes go through the UTF-8 decoder;
    // one bad sequence makes the whole name Windows-1252.
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (static_cast<unsigned char>(text[pos]) < 0x80)
            ++pos;
        else if (!decodeUtf8(text, pos))
            return false;
    }
    return true;
}

// Reads a name as the sequence that orders it: ASCII letters in lower case,
// a Latin letter with a diacritic as its base letters, every other character
// as itself, and runs of digits whole. A name that is not valid UTF-8 is
// taken to be Windows-1252, as file texts are.
class FoldedName {
public:
    explicit FoldedName(std::string_view name)
        : m_name(name)
        , m_utf8(isValidUtf8(name))
    {
    }

    bool atEnd() const { return m_pending.empty() && m_pos == m_name.size(); }
    bool atDigit() const
    {
        // While base letters are still pending, a digit is not read, so a digit run never starts
        // partway through a folded character.
        return m_pending.empty() && m_pos < m_name.size() && isDigit(m_name[m_pos]);
    }

    std::string_view takeDigits()
    {
        const std::size_t from = m_pos;
        while (m_pos < m_name.size() && isDigit(m_name[m_pos]))
            ++m_pos;
        return m_name.substr(from, m_pos - from);
    }

    char32_t take()
    {
        if (!m_pending.empty()) {
            // A character that folds to several base letters returns the first at once; the others
            // wait here and are returned one per call.
            const char32_t letter = static_cast<unsigned char>(m_pending.front());
            m_pending.remove_prefix(1);
            return letter;
        }
        const auto byte = static_cast<unsigned char>(m_name[m_pos]);
        if (byte < 0x80) {
            ++m_pos;
            // Only ASCII A to Z are lowered here; other characters rely on latinBaseLetters.
            return (byte >= 'A' && byte <= 'Z') ? byte - 'A' + 'a' : byte;
        }
        char32_t character = 0;
        if (m_utf8) {
            // The dereference relies on the constructor having checked that the whole name
            // decodes.
            character = *decodeUtf8(m_name, m_pos);
        } else {
            character = windows1252CodePoint(byte);
            ++m_pos;
        }
        const std::string_view base = latinBaseLetters(character);
        if (base.empty())
            return character;
        m_pending = base.substr(1);
        return static_cast<unsigned char>(base.front());
    }

private:
    std::string_view m_name;
    bool m_utf8;
    std::size_t m_pos = 0;
    std::string_view m_pending; // base letters still to come
};

int compareByValue(std::string_view a, std::string_view b)
{
    const auto significant = [](std::string_view digits) {
        // Leading zeros are dropped, so a run of zeros becomes empty and "0" equals "00".
        const std::size_t first = digits.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    const std::string_view x = significant(a);
    const std::string_view y = significant(b);
    // Among significant digits, the longer run is the larger number: "007" against "10" compares
    // "7" with "10" and gives -1. Runs of equal length compare digit by digit.
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

int sign(int value)
{
    // This reduces a comparison result of any size to -1, 0 or 1.
    return (value > 0) - (value < 0);
}

} // namespace

int naturalCompare(std::string_view a, std::string_view b)
{
    FoldedName x(a);
    FoldedName y(b);
    while (!x.atEnd() && !y.atEnd()) {
        // Numbers compare by value only when both names are at a digit; a digit against a letter
        // compares code points.
        if (x.atDigit() && y.atDigit()) {
            if (const int order = compareByValue(x.takeDigits(), y.takeDigits()))
                return sign(order);
            // Runs of equal value, such as "01" and "1", go on to the next characters.
            continue;
        }
        const char32_t p = x.take();
        const char32_t q = y.take();
        if (p != q)
            return p < q ? -1 : 1;
    }
    // The name that runs out first orders first, so "file" precedes "file2".
    if (!x.atEnd() || !y.atEnd())
        return x.atEnd() ? -1 : 1;
    // Names that fold equal are ordered by their raw bytes, so the order stays total: "File"
    // precedes "file", and "a01" precedes "a1".
    return sign(a.compare(b));
}

} // namespace notepack
