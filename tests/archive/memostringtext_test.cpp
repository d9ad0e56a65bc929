// SPDX-License-Identifier: MIT
#include "memostringtext.h"

#include "memofilebuilder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace notepack;
using Encoding = MemoString::Encoding;
using memofixture::utf16Bytes;

namespace {

// UTF-16 code units and the UTF-8 bytes expected from them.
struct Utf16Case {
    const char *name;
    std::u16string units;
    std::string utf8;
};

// Prints only the case name in failure messages.
void PrintTo(const Utf16Case &utf16, std::ostream *out)
{
    *out << utf16.name;
}

class Utf16TextTest : public testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16TextTest, GivesUtf8)
{
    // The units become a byte string with the fixture's utf16Bytes, and then form a MemoString
    // marked as UTF-16.
    const std::string bytes = utf16Bytes(GetParam().units);
    // The lone-surrogate cases expect U+FFFD (EF BF BD) for each unpaired unit.
    EXPECT_EQ(utf8Text({bytes, Encoding::Utf16}), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16TextTest,
    testing::Values(Utf16Case{"Empty", u"", ""}, Utf16Case{"Ascii", u"memo\r\n", "memo\r\n"},
                    Utf16Case{"Nul", std::u16string(1, u'\0'), std::string(1, '\0')},
                    Utf16Case{"TwoAndThreeBytes", u"\u00E9\u20AC\uFFFF",
                              "\xC3\xA9\xE2\x82\xAC\xEF\xBF\xBF"},
                    Utf16Case{"SurrogatePair", u"\U0001F600!", "\xF0\x9F\x98\x80!"},
                    Utf16Case{"HighestPair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
                    Utf16Case{"LoneHighAtTheEnd", u"a\xD83D", "a\xEF\xBF\xBD"},
                    // The unit after a lone high surrogate is a character of its own.
                    Utf16Case{"LoneHighBeforeALetter", u"\xD83Dx", "\xEF\xBF\xBDx"},
                    Utf16Case{"TwoHighs", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
                    Utf16Case{"LoneLow", u"\xDE00z", "\xEF\xBF\xBDz"}),
    [](const auto &info) { return std::string(info.param.name); });

// A MemoString given without an encoding is read as Windows-1252, as the Windows1252 cases show.
// maxCharacters counts decoded characters, not bytes.
struct FirstLineCase {
    const char *name;
    MemoString string;
    std::size_t maxCharacters;
    std::string line;
};

void PrintTo(const FirstLineCase &line, std::ostream *out)
{
    *out << line.name;
}

class FirstLineUtf8Test : public testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLineUtf8Test, StopsAtTheLineEndOrTheLimit)
{
    EXPECT_EQ(firstLineUtf8(GetParam().string, GetParam().maxCharacters), GetParam().line);
}

// The first line is a surrogate pair followed by é, t and é, so it is four characters in five
// UTF-16 units.
const std::string kUnicodeLines = utf16Bytes(u"\U0001F600\u00E9t\u00E9\nsecond");
// 70 bytes followed by CR LF, so the 60-character limit cuts before the line ends.
const std::string kLongLine = std::string(70, 'a') + "\r\nb";

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLineUtf8Test,
    testing::Values(
        FirstLineCase{"Empty", {}, 60, ""}, FirstLineCase{"OneLine", {"title"}, 60, "title"},
        FirstLineCase{"CrLf", {"title\r\nbody"}, 60, "title"},
        FirstLineCase{"Cr", {"title\rbody"}, 60, "title"},
        FirstLineCase{"Lf", {"title\nbody"}, 60, "title"},
        FirstLineCase{"EmptyFirstLine", {"\r\nbody"}, 60, ""},
        FirstLineCase{"CutToTheLimit", {kLongLine}, 60, std::string(60, 'a')},
        FirstLineCase{"Windows1252",
                      {"\x93"
                       "caf\xE9\x94\n"},
                      60,
                      "\xE2\x80\x9C"
                      "caf\xC3\xA9\xE2\x80\x9D"},
        FirstLineCase{
            "Windows1252CountsCharacters", {"\xE9\xE9\xE9\xE9"}, 3, "\xC3\xA9\xC3\xA9\xC3\xA9"},
        FirstLineCase{
            "Unicode", {kUnicodeLines, Encoding::Utf16}, 60, "\xF0\x9F\x98\x80\xC3\xA9t\xC3\xA9"},
        // A pair of surrogates is one character.
        FirstLineCase{"UnicodeCountsCharacters",
                      {kUnicodeLines, Encoding::Utf16},
                      2,
                      "\xF0\x9F\x98\x80\xC3\xA9"},
        FirstLineCase{"NoCharacters", {"title"}, 0, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The name comes from the first of an entry's two strings: index 7 gives the decoded UTF-16
// "Idées", not "Idees". Index 0 is named "Unfiled" without a declared entry, and an undeclared
// index gives an empty name.
TEST(CategoryNameTest, NamesUnfiledDeclaredAndUndeclaredIndexes)
{
    const std::string utf16Name = utf16Bytes(u"Id\u00E9es");
    MemoFile file;
    file.categories = {{1, 128, 0, {"Caf\xE9"}, {"Caf\xE9"}},
                       {7, 129, 0, {utf16Name, Encoding::Utf16}, {"Idees"}}};
    EXPECT_EQ(categoryNameUtf8(file, 0), "Unfiled");
    EXPECT_EQ(categoryNameUtf8(file, 1), "Caf\xC3\xA9");
    EXPECT_EQ(categoryNameUtf8(file, 7), "Id\xC3\xA9"
                                         "es");
    EXPECT_EQ(categoryNameUtf8(file, 2), "");
    // category finds an entry by its index, not by its position in the vector.
    EXPECT_EQ(file.category(7), &file.categories[1]);
    EXPECT_EQ(file.category(0), nullptr);
}

} // namespace
