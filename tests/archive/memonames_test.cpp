// SPDX-License-Identifier: MIT
#include "memonames.h"

#include <gtest/gtest.h>

using namespace notepack;

namespace {

// One conversion case: a label, the input name's bytes and the expected result.
struct NameCase {
    const char *name;
    std::string bytes;
    std::string expected;
};

class CategoryOfFolderTest : public testing::TestWithParam<NameCase> {};

// From the cases: valid UTF-8 is converted to Windows-1252 and bytes that are not UTF-8 are kept.
// Characters Windows-1252 lacks become '?' one for one, CR and LF each become a space, and the
// result is cut to 15 bytes after conversion.
TEST_P(CategoryOfFolderTest, IsTheNameInWindows1252CutTo15Bytes)
{
    EXPECT_EQ(categoryNameOfFolder(GetParam().bytes), GetParam().expected);
}

// "CutAfterConverting" shows the cut counts converted bytes: 32 UTF-8 bytes become 16 bytes of
// 0xE9, cut to 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryOfFolderTest,
    testing::Values(NameCase{"Ascii", "Work", "Work"},
                    NameCase{"Utf8", "Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80"},
                    NameCase{"NotUtf8IsKept", "Caf\xE9", "Caf\xE9"},
                    NameCase{"LackingCharacters", "\xE6\x97\xA5\xE8\xAE\xB0 2024", "?? 2024"},
                    NameCase{"Fifteen", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
                    NameCase{"Sixteen", "ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
                    NameCase{"LongName", "Household accounts 2024", "Household accou"},
                    // Sixteen two-byte UTF-8 letters are 32 bytes, but 16 in Windows-1252.
                    NameCase{"CutAfterConverting",
                             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
                             std::string(15, '\xE9')},
                    NameCase{"LineBreaksBecomeSpaces", "To do\r\nsoon\r", "To do  soon "},
                    // A name has no byte-order mark to drop, as a file's text may: the
                    // character is one that Windows-1252 lacks, and never leaves nothing.
                    NameCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", "?"},
                    NameCase{"ByteOrderMarksFirst", "\xEF\xBB\xBF\xEF\xBB\xBFWork", "??Work"}),
    [](const auto &info) { return std::string(info.param.name); });

class MemoTitleTest : public testing::TestWithParam<NameCase> {};

TEST_P(MemoTitleTest, IsTheNameWithoutItsLastExtension)
{
    // The "head " prefix checks that the title is appended to what out already holds, not written
    // over it.
    std::string out = "head ";
    appendMemoTitle(out, GetParam().bytes);
    EXPECT_EQ(out, "head " + GetParam().expected);
}

// Only the last extension goes: "backup.tar.gz" keeps ".tar". A name that is a lone leading dot
// plus text, such as ".profile", keeps it, and a trailing dot is dropped. Names are converted as
// category names are but never cut, so 200 bytes stay 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoTitleTest,
    testing::Values(NameCase{"Txt", "notes.txt", "notes"},
                    NameCase{"OnlyTheLastExtension", "backup.tar.gz", "backup.tar"},
                    NameCase{"NoExtension", "README", "README"},
                    NameCase{"LeadingDotOnly", ".profile", ".profile"},
                    NameCase{"LeadingDotAndExtension", ".profile.txt", ".profile"},
                    NameCase{"TrailingDot", "notes.", "notes"},
                    NameCase{"Utf8", "Caf\xC3\xA9 menu.txt", "Caf\xE9 menu"},
                    NameCase{"NotUtf8", "Caf\xE9.txt", "Caf\xE9"},
                    NameCase{"LongNameIsNotCut", std::string(200, 'n') + ".txt",
                             std::string(200, 'n')},
                    NameCase{"LineBreakBecomesSpace", "first\nsecond.txt", "first second"}),
    [](const auto &info) { return std::string(info.param.name); });

struct TitledCase {
    const char *name;
    std::string text;
    std::string expected;
    // Used only when the text has no line break of its own.
    std::string fallbackBreak = "\n";
};

class TitledTextTest : public testing::TestWithParam<TitledCase> {};

TEST_P(TitledTextTest, PutsTheTitleFirstOnce)
{
    std::string out = "head ";
    // appendTitledText puts the title and a line break before the text. The break is the first one
    // found in the text, or the fallback if the text has none. The title is not added when the
    // text's first line already equals it exactly and case-sensitively, and an empty text gives
    // the title alone, with no break.
    appendTitledText(out, GetParam().text, "notes", GetParam().fallbackBreak);
    EXPECT_EQ(out, "head " + GetParam().expected);
}

// "TheFirstBreakDecides" takes CR LF from the first line even though a later line ends in LF
// alone. "TitleOnALaterLine" still gets a title, since only the first line counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitledTextTest,
    testing::Values(
        TitledCase{"Lf", "milk\neggs\n", "notes\nmilk\neggs\n"},
        TitledCase{"CrLf", "milk\r\neggs\r\n", "notes\r\nmilk\r\neggs\r\n"},
        TitledCase{"Cr", "milk\reggs", "notes\rmilk\reggs"},
        TitledCase{"TheFirstBreakDecides", "milk\r\neggs\nbread", "notes\r\nmilk\r\neggs\nbread"},
        TitledCase{"NoBreakGivesLf", "milk", "notes\nmilk"},
        TitledCase{"NoBreakGivesTheFallback", "milk", "notes\r\nmilk", "\r\n"},
        TitledCase{"TheFallbackOnlyWithoutBreak", "milk\neggs", "notes\nmilk\neggs", "\r\n"},
        TitledCase{"EmptyGivesTheTitleAlone", "", "notes"},
        TitledCase{"StartsWithABreak", "\nmilk", "notes\n\nmilk"},
        TitledCase{"TitlePresent", "notes\nmilk", "notes\nmilk"},
        TitledCase{"TitlePresentCrLf", "notes\r\nmilk", "notes\r\nmilk"},
        TitledCase{"TitleIsTheWholeText", "notes", "notes"},
        TitledCase{"TitleAndBreakOnly", "notes\r", "notes\r"},
        TitledCase{"OtherCaseIsNotTheTitle", "Notes\nmilk", "notes\nNotes\nmilk"},
        TitledCase{"LongerLineIsNotTheTitle", "notes 2\nmilk", "notes\nnotes 2\nmilk"},
        TitledCase{"TitleOnALaterLine", "milk\nnotes", "notes\nmilk\nnotes"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
