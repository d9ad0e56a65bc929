// SPDX-License-Identifier: MIT
#include "memoextraction.h"

#include "memofilebuilder.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace notepack;

namespace {

// Tests how memos become file and folder names. safeName replaces path separators, a leading dot,
// NUL and control characters with underscores, and leaves other characters and non-UTF-8 bytes
// alone. numberedName appends " (n)" to every name after the first and cuts the stem between UTF-8
// characters to fit kMaxFileNameBytes. extractMemo converts Windows-1252 or UTF-16 memo text to
// UTF-8 and names it after its first line, or "memo N" when that line is empty. It can also drop
// that line as a title. categoryFolderName names a category's folder the same way.
bool isValidUtf8(std::string_view text)
{
    // The loop has no step of its own; decodeUtf8 must move pos past each character, and a false
    // result ends the scan at the first bad sequence.
    for (std::size_t pos = 0; pos < text.size();) {
        if (!decodeUtf8(text, pos))
            return false;
    }
    return true;
}

struct NameCase {
    const char *name;
    std::string text;
    std::string safe;
};

// Makes the printed parameter the case's name rather than its bytes, which can hold controls and
// NUL.
void PrintTo(const NameCase &nameCase, std::ostream *out)
{
    *out << nameCase.name;
}

class SafeNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(SafeNameTest, ReplacesWhatANameCannotHoldOrShouldNot)
{
    EXPECT_EQ(safeName(GetParam().text), GetParam().safe);
}

// Only the first dot of a name is replaced, so ".." becomes "_." and dots inside or at the end
// stay. Characters such as ':', '*', '?' and '\\' are kept, and so are bytes that are not UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, SafeNameTest,
    testing::Values(NameCase{"Plain", "Shopping list", "Shopping list"},
                    NameCase{"Slashes", "../../etc/passwd", "_._.._etc_passwd"},
                    NameCase{"Dot", ".", "_"}, NameCase{"DotDot", "..", "_."},
                    NameCase{"HiddenName", ".profile", "_profile"},
                    NameCase{"DotsInside", "v1.2 notes.", "v1.2 notes."},
                    NameCase{"Nul", std::string("a\0b", 3), "a_b"},
                    NameCase{"Controls", "tab\there\x1B[31m\x7F", "tab_here_[31m_"},
                    NameCase{"C1Controls", "a\xC2\x81z\xC2\x9F", "a_z_"},
                    NameCase{"OtherCharacters",
                             "caf\xC3\xA9 \xE2\x82\xAC :*?<>|\\ \xF0\x9F\x93\x9D",
                             "caf\xC3\xA9 \xE2\x82\xAC :*?<>|\\ \xF0\x9F\x93\x9D"},
                    NameCase{"NotUtf8", "caf\xE9", "caf\xE9"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberedNameTest, NumbersEveryNameAfterTheFirst)
{
    EXPECT_EQ(numberedName("notes", 1, ".txt"), "notes.txt");
    EXPECT_EQ(numberedName("notes", 2, ".txt"), "notes (2).txt");
    EXPECT_EQ(numberedName("notes", 12, ".txt"), "notes (12).txt");
    EXPECT_EQ(numberedName("Work", 3, ""), "Work (3)");
}

TEST(NumberedNameTest, CutsTheStemBetweenCharactersToFitAFileName)
{
    const std::string ascii(300, 'a');
    // With number 1 there is no suffix, so 251 stem bytes plus ".txt" make 255. " (2)" takes four
    // more bytes, leaving 247 for the stem.
    EXPECT_EQ(numberedName(ascii, 1, ".txt"), std::string(251, 'a') + ".txt");
    EXPECT_EQ(numberedName(ascii, 2, ".txt"), std::string(247, 'a') + " (2).txt");

    std::string euros;
    // Each euro sign is three bytes, so a cut between characters can fall up to two bytes short of
    // the limit; the range checked allows exactly that.
    for (int i = 0; i < 100; ++i)
        euros += "\xE2\x82\xAC"; // three bytes each
    for (const std::size_t number : {1, 2, 100}) {
        const std::string name = numberedName(euros, number, ".txt");
        SCOPED_TRACE(name);
        EXPECT_LE(name.size(), kMaxFileNameBytes);
        EXPECT_GT(name.size(), kMaxFileNameBytes - 3);
        EXPECT_TRUE(isValidUtf8(name));
        // The stem must end on a whole euro sign, whose last byte is 0xAC, directly before the
        // suffix.
        EXPECT_TRUE(
            name.ends_with(number == 1 ? "\xAC.txt" : "\xAC (" + std::to_string(number) + ").txt"));
    }
}

struct MemoCase {
    const char *name;
    MemoString text;
    bool title;
    std::string stem;
    std::string extracted;
};

void PrintTo(const MemoCase &memoCase, std::ostream *out)
{
    *out << memoCase.name;
}

MemoString ansi(std::string_view bytes)
{
    // Wraps raw bytes as a memo string marked Windows-1252.
    return {bytes, MemoString::Encoding::Windows1252};
}

// The strings that the cases' views look at.
const std::string kLongFirstLine = std::string(65, 'x') + "\nrest";
// The pair of surrogates for the character beyond the basic plane checks that UTF-16 text converts
// to one four-byte UTF-8 character.
const std::string kUtf16Memo = memofixture::utf16Bytes(u"\u03A9mega\r\n\u20AC \U0001F4DD");

class ExtractMemoTest : public testing::TestWithParam<MemoCase> {};

TEST_P(ExtractMemoTest, NamesTheFileAfterTheFirstLine)
{
    // 7 is the memo's number, which shows up in the fallback stem "memo 7".
    const ExtractedMemo memo = extractMemo({.text = GetParam().text}, 7, GetParam().title);
    EXPECT_EQ(memo.stem, GetParam().stem);
    EXPECT_EQ(memo.text, GetParam().extracted);
}

// With title set, the first line and its break are dropped: CR LF counts as one break, so
// "Plan\r\n\r\nsteps" keeps "\r\nsteps". A 65-byte first line gives a 60-byte stem. The stem goes
// through safeName while the text keeps its characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractMemoTest,
    testing::Values(MemoCase{"Lf", ansi("Shopping\nmilk\n"), false, "Shopping", "Shopping\nmilk\n"},
                    MemoCase{"LfTitle", ansi("Shopping\nmilk\n"), true, "Shopping", "milk\n"},
                    MemoCase{"CrLfTitle", ansi("Plan\r\n\r\nsteps"), true, "Plan", "\r\nsteps"},
                    MemoCase{"CrTitle", ansi("Plan\rsteps"), true, "Plan", "steps"},
                    MemoCase{"OneLineTitle", ansi("Only"), true, "Only", ""},
                    MemoCase{"Empty", ansi(""), false, "memo 7", ""},
                    MemoCase{"EmptyFirstLine", ansi("\nbody"), false, "memo 7", "\nbody"},
                    MemoCase{"EmptyFirstLineTitle", ansi("\nbody"), true, "memo 7", "body"},
                    MemoCase{"LongFirstLine", ansi(kLongFirstLine), true, std::string(60, 'x'),
                             "rest"},
                    MemoCase{"Windows1252", ansi("caf\xE9 \x80\n\x93quoted\x94"), false,
                             "caf\xC3\xA9 \xE2\x82\xAC",
                             "caf\xC3\xA9 \xE2\x82\xAC\n\xE2\x80\x9Cquoted\xE2\x80\x9D"},
                    MemoCase{"UnsafeFirstLine", ansi("../up\ttab\nbody"), false, "_._up_tab",
                             "../up\ttab\nbody"},
                    MemoCase{"Utf16",
                             {kUtf16Memo, MemoString::Encoding::Utf16},
                             true,
                             "\xCE\xA9mega",
                             "\xE2\x82\xAC \xF0\x9F\x93\x9D"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CategoryFolderNameTest, GivesEveryCategoryASafeFolder)
{
    MemoFile file;
    file.categories = {{.index = 1, .name = ansi("Business")},
                       {.index = 2, .name = ansi("../Q/A")},
                       {.index = 3, .name = ansi("")},
                       {.index = 4, .name = ansi("\x80uro")}};
    // Unfiled memos get no folder, an empty name falls back to "category N", and names are
    // converted from Windows-1252 and made safe.
    EXPECT_EQ(categoryFolderName(file, kUnfiledCategoryIndex), "");
    EXPECT_EQ(categoryFolderName(file, 1), "Business");
    EXPECT_EQ(categoryFolderName(file, 2), "_._Q_A");
    EXPECT_EQ(categoryFolderName(file, 3), "category 3");
    EXPECT_EQ(categoryFolderName(file, 4), "\xE2\x82\xACuro");
}

} // namespace
