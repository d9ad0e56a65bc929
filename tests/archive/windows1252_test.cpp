// SPDX-License-Identifier: MIT
#include "windows1252.h"

#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace notepack;

namespace {

// Converts into an empty string, so each case compares only the converted text and nothing
// appended before it.
std::string converted(std::string_view fileText)
{
    std::string out;
    appendFileTextAsWindows1252(out, fileText);
    return out;
}

// name becomes the test's name through the lambda at the end of the instantiation. fileText is a
// file's raw bytes, and memoText is the Windows-1252 bytes expected from them.
struct ConversionCase {
    const char *name;
    std::string fileText;
    std::string memoText;
};

class FileTextConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(FileTextConversionTest, GivesTheWindows1252Text)
{
    EXPECT_EQ(converted(GetParam().fileText), GetParam().memoText);
}

// Valid UTF-8 is converted one character at a time, with "?" for any character Windows-1252 lacks.
// A byte-order mark is dropped only at the start, even when the rest is not UTF-8. Text that fails
// as UTF-8 anywhere (overlong, surrogate, beyond Unicode, cut short or one bad byte) is kept byte
// for byte, valid parts included.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileTextConversionTest,
    testing::Values(
        ConversionCase{"Empty", "", ""}, ConversionCase{"Ascii", "plain text", "plain text"},
        ConversionCase{"LineBreaksKept", "a\r\nb\rc\nd", "a\r\nb\rc\nd"},
        ConversionCase{"NulKept", std::string("a\0b", 3), std::string("a\0b", 3)},
        ConversionCase{"EAcute", "caf\xC3\xA9", "caf\xE9"},
        ConversionCase{"Euro", "\xE2\x82\xAC", "\x80"},
        ConversionCase{"Latin1Top", "\xC3\xBF\xC2\xA0", "\xFF\xA0"},
        ConversionCase{"Punctuation", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x93 \xE2\x84\xA2",
                       "\x93q\x94 \x96 \x99"},
        ConversionCase{"UndefinedBytesRoundTrip", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D",
                       "\x81\x8D\x8F\x90\x9D"},
        ConversionCase{"LackingCharacterIsQuestionMark", "\xCE\xA9 \xF0\x9F\x98\x80 \xC2\x80",
                       "? ? ?"},
        ConversionCase{"ByteOrderMarkDropped", "\xEF\xBB\xBFhi", "hi"},
        ConversionCase{"OnlyTheLeadingMarkDropped", "a\xEF\xBB\xBF", "a?"},
        // Not UTF-8: taken as Windows-1252 already, byte for byte.
        ConversionCase{"LegacyAccentsKept", "caf\xE9 \x80", "caf\xE9 \x80"},
        ConversionCase{"LegacyAfterByteOrderMark", "\xEF\xBB\xBF\xE9t\xE9", "\xE9t\xE9"},
        ConversionCase{"OneBadByteKeepsAllBytes", "\xC3\xA9 \xFF", "\xC3\xA9 \xFF"},
        ConversionCase{"OverlongIsNotUtf8", "\xC0\xAF", "\xC0\xAF"},
        ConversionCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", "\xED\xA0\x80"},
        ConversionCase{"BeyondUnicodeIsNotUtf8", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
        ConversionCase{"CutSequenceIsNotUtf8", "ab\xE2\x82", "ab\xE2\x82"}),
    [](const auto &info) { return std::string(info.param.name); });

// Each call decides on its own input. The first is UTF-8 and gets converted, while the second is
// not UTF-8 and is copied as it stands.
TEST(FileTextConversionTest, AppendsAfterWhatIsThere)
{
    std::string out = "head";
    appendFileTextAsWindows1252(out, "\xC3\xA9");
    appendFileTextAsWindows1252(out, "\xE9\xFF");
    EXPECT_EQ(out, "head\xE9\xE9\xFF");
}

// This gives nullopt where the other conversion would give "?", and it does the same for input
// that is not UTF-8 (a lone "\xE9"). Empty input gives an empty string, not nullopt.
TEST(ExactConversionTest, GivesNothingWhenACharacterIsLacking)
{
    EXPECT_EQ(toWindows1252Exactly("Caf\xC3\xA9 \xE2\x82\xAC"), "Caf\xE9 \x80");
    EXPECT_EQ(toWindows1252Exactly(""), "");
    EXPECT_EQ(toWindows1252Exactly("\xCE\xA9"), std::nullopt);
    EXPECT_EQ(toWindows1252Exactly("\xE9"), std::nullopt);
}

std::string windows1252AsUtf8(std::string_view text)
{
    std::string out;
    appendWindows1252AsUtf8(out, text);
    return out;
}

// One Windows-1252 byte and the UTF-8 text expected for it.
struct ByteCharacter {
    unsigned char byte;
    std::string utf8;
};

class Windows1252AsUtf8Test : public testing::TestWithParam<ByteCharacter> {};

TEST_P(Windows1252AsUtf8Test, GivesTheCharacterOfTheByte)
{
    EXPECT_EQ(windows1252AsUtf8(std::string(1, static_cast<char>(GetParam().byte))),
              GetParam().utf8);
}

// Bytes below 0x80, NUL and CR included, stay as they are. The five bytes Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the two-byte form of the same code point. Test
// names use the decimal value, so 0xE9 becomes Byte233.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Windows1252AsUtf8Test,
    testing::Values(ByteCharacter{0x00, std::string(1, '\0')}, ByteCharacter{0x0D, "\r"},
                    ByteCharacter{0x7F, "\x7F"}, ByteCharacter{0x80, "\xE2\x82\xAC"},
                    ByteCharacter{0x81, "\xC2\x81"}, ByteCharacter{0x8A, "\xC5\xA0"},
                    ByteCharacter{0x8D, "\xC2\x8D"}, ByteCharacter{0x8F, "\xC2\x8F"},
                    ByteCharacter{0x90, "\xC2\x90"}, ByteCharacter{0x99, "\xE2\x84\xA2"},
                    ByteCharacter{0x9D, "\xC2\x9D"}, ByteCharacter{0x9F, "\xC5\xB8"},
                    ByteCharacter{0xA0, "\xC2\xA0"}, ByteCharacter{0xE9, "\xC3\xA9"},
                    ByteCharacter{0xFF, "\xC3\xBF"}),
    [](const auto &info) { return "Byte" + std::to_string(info.param.byte); });

// Every byte becomes one well-formed character that the packer's conversion
// turns back into that byte, whichever of its two ways it takes.
TEST(Windows1252AsUtf8Test, EveryByteRoundTrips)
{
    // Each of the 256 bytes must decode as exactly one UTF-8 character and come back unchanged
    // through both toWindows1252Exactly and the lenient conversion.
    for (int value = 0; value < 256; ++value) {
        const std::string byte(1, static_cast<char>(value));
        const std::string utf8 = windows1252AsUtf8(byte);
        // decodeUtf8 moves pos past the character it reads. Starting from 0, ending at utf8.size()
        // shows the output was exactly one character.
        std::size_t pos = 0;
        EXPECT_TRUE(decodeUtf8(utf8, pos)) << "byte " << value;
        EXPECT_EQ(pos, utf8.size()) << "byte " << value;
        EXPECT_EQ(toWindows1252Exactly(utf8), byte) << "byte " << value;
        EXPECT_EQ(converted(utf8), byte) << "byte " << value;
    }
}

// Long ASCII runs are copied a word at a time; the bytes around them must
// keep their places.
TEST(Windows1252AsUtf8Test, WholeTextsRoundTrip)
{
    std::string everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte.push_back(static_cast<char>(value));
    // The texts are: empty; all 256 bytes; all 256 bytes plus a 128-byte ASCII run ending in a
    // high byte; and mixed texts whose high bytes sit at different offsets, so they fall at
    // different places relative to the word-sized runs.
    const std::string texts[] = {
        "",
        everyByte,
        everyByte + everyByte.substr(0, 128) + "\xE9",
        "abcdefgh\xE9ijklmnopqrstuvw\x80xyz0123456789\x81",
        "\x93quoted\x94 \x96 caf\xE9\r\nnext line\rand \x9D",
    };
    for (const std::string &text : texts) {
        const std::string utf8 = windows1252AsUtf8(text);
        EXPECT_EQ(toWindows1252Exactly(utf8), text);
        EXPECT_EQ(converted(utf8), text);
    }
    // appendWindows1252AsUtf8 appends too, leaving "kept " in front.
    std::string out = "kept ";
    appendWindows1252AsUtf8(out, "\xE9");
    EXPECT_EQ(out, "kept \xC3\xA9");
}

// a and b are Windows-1252 texts; equal says whether they should match once letter case is
// ignored.
struct CaseFoldCase {
    const char *name;
    std::string a;
    std::string b;
    bool equal;
};

class CaseFoldTest : public testing::TestWithParam<CaseFoldCase> {};

// Both argument orders are checked, so the comparison must give the same answer either way round.
TEST_P(CaseFoldTest, ComparesApartFromLetterCase)
{
    EXPECT_EQ(equalIgnoringCase(GetParam().a, GetParam().b), GetParam().equal);
    EXPECT_EQ(equalIgnoringCase(GetParam().b, GetParam().a), GetParam().equal);
}

// Only letters fold: ASCII letters, the accented capitals and four letters in 0x80-0x9F. Pairs
// like "@" and "`", or times and divide, differ by 0x20 as letters do but must not match. Sharp s
// matches only itself, and texts of different lengths never match.
INSTANTIATE_TEST_SUITE_P(
    Cases, CaseFoldTest,
    testing::Values(CaseFoldCase{"Same", "Work", "Work", true},
                    CaseFoldCase{"AsciiLetters", "Work NOTES", "wORK notes", true},
                    CaseFoldCase{"AccentedCapitals", "CAF\xC9 \xC0\xC6\xD6\xD8\xDE",
                                 "caf\xE9 \xE0\xE6\xF6\xF8\xFE", true},
                    CaseFoldCase{"ScaronOeZcaronYdiaeresis", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF",
                                 true},
                    // Next to the letters, but not letters.
                    CaseFoldCase{"AtAndBrackets", "@[\\]^_", "`{|}~\x7F", false},
                    CaseFoldCase{"TimesIsNotDivide", "\xD7", "\xF7", false},
                    CaseFoldCase{"SharpSHasNoCapital",
                                 "Stra\xDF"
                                 "e",
                                 "STRA\xDF"
                                 "E",
                                 true},
                    CaseFoldCase{"SharpSIsNotS", "\xDF", "s", false},
                    CaseFoldCase{"MicroIsNotM", "\xB5", "m", false},
                    CaseFoldCase{"AccentsCount", "cafe", "caf\xE9", false},
                    CaseFoldCase{"LengthsDiffer", "Work", "Works", false},
                    CaseFoldCase{"Empty", "", "", true}),
    [](const auto &info) { return std::string(info.param.name); });

// Loops over every byte value, counting those that lowercasing changes.
TEST(CaseFoldTest, FoldsSixtyCapitalsOntoLetters)
{
    int folded = 0;
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const char lower = windows1252Lowercase(byte);
        // Lowering twice gives the same byte, so no byte folds to something that would fold again.
        EXPECT_EQ(windows1252Lowercase(lower), lower) << "byte " << value;
        if (lower != byte)
            ++folded;
    }
    // 26 ASCII letters, 30 accented capitals, Š, Œ, Ž and Ÿ.
    EXPECT_EQ(folded, 60);
}

} // namespace
