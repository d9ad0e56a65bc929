// SPDX-License-Identifier: MIT
#include "memopreparer.h"

#include "archivereader.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace notepack;

namespace {

// One input file: its text, the file name a title would come from, and its category index.
struct Memo {
    std::string text;
    std::string fileName = "notes.txt";
    std::uint32_t category = 1;
};

// The archive of the memos as the preparer writes them, read back strictly.
struct Packed {
    // texts and fields come from the strict read-back; prepared keeps what appendRecords reported
    // for each memo.
    std::vector<std::string> texts;
    std::vector<ParsedMemoFields> fields;
    std::vector<PreparedMemo> prepared;
};

// Appends all the memos' records after a header that claims zero memos. Because splitting can make
// several records per memo, the count is patched in only once every record is written. The whole
// archive is then parsed strictly.
Packed pack(const MemoOptions &options, const std::vector<Memo> &memos,
            const std::vector<std::string> &categories = {"test"})
{
    MemoPreparer preparer(options);
    std::string archive = MakeArchiveHeader(0, categories);
    const std::size_t headerSize = archive.size();
    Packed packed;
    std::size_t records = 0;
    for (const Memo &memo : memos) {
        packed.prepared.push_back(
            preparer.appendRecords(archive, memo.text, memo.fileName, memo.category));
        records += packed.prepared.back().recordCount;
    }
    setArchiveMemoCount(archive, headerSize, static_cast<std::int32_t>(records));
    std::string whyNot;
    const std::optional<ParsedArchive> parsed = readCategorizedArchive(archive, &whyNot);
    // EXPECT rather than ASSERT, since the helper must return a value; on a failed parse texts and
    // fields stay empty, and the callers' checks fail on that.
    EXPECT_TRUE(parsed) << whyNot;
    if (parsed) {
        EXPECT_EQ(parsed->categoryNames, categories);
        packed.texts = parsed->memos;
        packed.fields = parsed->memoFields;
    }
    return packed;
}

// Lines run "item 01" to "item 40", so each is 7 bytes plus its break: 8 with LF, 9 with CR LF.
std::string itemLines(int first, int last, std::string_view lineBreak)
{
    std::string lines;
    for (int i = first; i <= last; ++i)
        lines +=
            "item " + std::string(i < 10 ? "0" : "") + std::to_string(i) + std::string(lineBreak);
    return lines;
}

TEST(MemoPreparerTest, WithoutOptionsWritesTodaysRecords)
{
    const std::vector<std::string> texts = {"", "abc", "a\r\nb\rc\n",
                                            std::string(kMaxMemoTextLength, 'x')};
    // Default options leave the text untouched, so each record equals MakeMemoRecord of the text,
    // the longest allowed text included.
    MemoPreparer preparer({});
    EXPECT_FALSE(preparer.changesText());
    for (const std::string &text : texts) {
        std::string archive = "head";
        const PreparedMemo memo = preparer.appendRecords(archive, text, "notes.txt", 1);
        EXPECT_EQ(archive, "head" + MakeMemoRecord(text));
        EXPECT_EQ(memo.recordCount, 1u);
        EXPECT_EQ(memo.textLength, text.size());
        EXPECT_EQ(memo.longestText, text.size());
    }
}

// Only line endings, a title or a split change the text. The private flag and the category index
// reach the record's attributes instead.
TEST(MemoPreparerTest, ChangesTextWithAnyTextOption)
{
    EXPECT_TRUE(MemoPreparer({.lineEndings = LineEndings::Lf}).changesText());
    EXPECT_TRUE(MemoPreparer({.title = true}).changesText());
    EXPECT_TRUE(MemoPreparer({.splitBytes = kDefaultSplitBytes}).changesText());
    EXPECT_FALSE(MemoPreparer({.isPrivate = true}).changesText());
    EXPECT_EQ(MemoPreparer({.isPrivate = true}).attributes(3).categoryIndex, 3u);
    EXPECT_TRUE(MemoPreparer({.isPrivate = true}).attributes(3).isPrivate);
}

struct OptionsCase {
    const char *name;
    MemoOptions options;
    Memo memo;
    std::vector<std::string> texts; // as written, one a record
};

void PrintTo(const OptionsCase &c, std::ostream *out)
{
    *out << c.name;
}

class MemoOptionsTest : public testing::TestWithParam<OptionsCase> {};

// A split memo writes several records in order, and longestText must match the longest text
// actually written.
TEST_P(MemoOptionsTest, WritesTheTextsInOrderLineEndingsTitleSplit)
{
    const OptionsCase &c = GetParam();
    const Packed packed = pack(c.options, {c.memo});
    EXPECT_EQ(packed.texts, c.texts);
    ASSERT_EQ(packed.prepared.size(), 1u);
    EXPECT_EQ(packed.prepared[0].recordCount, c.texts.size());
    std::size_t longest = 0;
    for (const std::string &text : c.texts)
        longest = std::max(longest, text.size());
    EXPECT_EQ(packed.prepared[0].longestText, longest);
}

const MemoOptions kCrLfTitle{.lineEndings = LineEndings::CrLf, .title = true};
const MemoOptions kLfTitle{.lineEndings = LineEndings::Lf, .title = true};

// The worked sizes: in "TitleBeforeSplit" the 255-byte text plus the title "n\n" makes 257, so the
// first part stops at its line break and the rest goes 248 + 4 after 8-byte headings. In
// "SplitOfAConvertedText" 256 + 44 = 300 bytes of text. In "EveryOption" 15 + 26 × 9 = 249 fits
// 256 and a 27th line would not. With LF, 14 + 30 × 8 = 254.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoOptionsTest,
    testing::Values(
        OptionsCase{
            "LineEndings", {.lineEndings = LineEndings::CrLf}, {"a\nb\rc"}, {"a\r\nb\r\nc"}},
        OptionsCase{"Title", {.title = true}, {"milk\neggs"}, {"notes\nmilk\neggs"}},
        OptionsCase{"TitleOfAnEmptyText", {.title = true}, {""}, {"notes"}},
        OptionsCase{"TitleFromTheFileName",
                    {.title = true},
                    {"milk", "Caf\xC3\xA9 menu.txt"},
                    {"Caf\xE9 menu\nmilk"}},
        // The title takes the break the text has once converted.
        OptionsCase{"LineEndingsBeforeTitle", kLfTitle, {"milk\r\neggs"}, {"notes\nmilk\neggs"}},
        OptionsCase{"CrLfTitleOnATextWithoutBreak", kCrLfTitle, {"milk"}, {"notes\r\nmilk"}},
        OptionsCase{
            "TitleAlreadyThereAfterConversion", kLfTitle, {"notes\r\nmilk"}, {"notes\nmilk"}},
        OptionsCase{"SplitWithinTheLimit",
                    {.splitBytes = 256},
                    {std::string(256, 'a')},
                    {std::string(256, 'a')}},
        // The text fits, but not once titled; headings "n (k/3)" leave 248 bytes.
        OptionsCase{
            "TitleBeforeSplit",
            {.title = true, .splitBytes = 256},
            {"ab\n" + std::string(252, 'c'), "n.txt"},
            {"n\nab\n", "n (2/3)\n" + std::string(248, 'c'), "n (3/3)\n" + std::string(4, 'c')}},
        OptionsCase{
            "SplitOfAConvertedText",
            {.lineEndings = LineEndings::CrLf, .splitBytes = 256},
            {std::string(300, 'a')},
            {std::string(256, 'a'), std::string(40, 'a') + " (2/2)\r\n" + std::string(44, 'a')}},
        // Every option at once: "Shopping list" and CR LF take 15 bytes, each
        // item line 9; 26 of them fit the first 256 bytes.
        OptionsCase{
            "EveryOption",
            {.lineEndings = LineEndings::CrLf, .title = true, .splitBytes = 256, .isPrivate = true},
            {itemLines(1, 40, "\n"), "Shopping list.txt"},
            {"Shopping list\r\n" + itemLines(1, 26, "\r\n"),
             "Shopping list (2/2)\r\n" + itemLines(27, 40, "\r\n")}},
        OptionsCase{
            "EveryOptionTitleAlreadyThere",
            {.lineEndings = LineEndings::Lf, .title = true, .splitBytes = 256, .isPrivate = true},
            {"Shopping list\r\n" + itemLines(1, 40, "\r\n"), "Shopping list.txt"},
            {"Shopping list\n" + itemLines(1, 30, "\n"),
             "Shopping list (2/2)\n" + itemLines(31, 40, "\n")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MemoPreparerTest, GivesEachRecordTheCategoryAndPrivateFlag)
{
    const MemoOptions options{.title = true, .splitBytes = 256, .isPrivate = true};
    const Packed packed = pack(
        options, {{"short", "a.txt", 1}, {std::string(600, 'x'), "b.txt", 2}, {"", "c.txt", 1}},
        {"Work", "Home"});
    // The title line, then 248, 248 and 104 bytes of x after the headings.
    ASSERT_EQ(packed.texts.size(), 6u);
    // Every part of a split memo keeps that memo's category, here b's four records in category 2,
    // and the private flag holds for all six.
    const std::vector<ParsedMemoFields> expected = {{1, true}, {2, true}, {2, true},
                                                    {2, true}, {2, true}, {1, true}};
    EXPECT_EQ(packed.fields, expected);
    EXPECT_EQ(packed.texts[0], "a\nshort");
    EXPECT_EQ(packed.texts[4], "b (4/4)\n" + std::string(104, 'x'));
    EXPECT_EQ(packed.texts[5], "c");
}

// Without a split, a text that grows past kMaxMemoTextLength under the options gives no record and
// leaves the archive untouched, though textLength still reports the grown size. A title adds
// "notes\n", six bytes. CR LF doubles 40000 LF breaks to 80000.
TEST(MemoPreparerTest, LeavesOutATextTooLongForAMemoUnlessSplit)
{
    const struct {
        const char *name;
        MemoOptions options;
        std::string text;
        std::size_t textLength;
        // How many records the text needs when split at kMaxSplitBytes.
        std::size_t partCount; // when split at the longest
    } cases[] = {
        {"TitleMakesItTooLong",
         {.title = true},
         std::string(kMaxMemoTextLength, 'x'),
         kMaxMemoTextLength + 6,
         3},
        {"CrLfMakesItTooLong",
         {.lineEndings = LineEndings::CrLf},
         std::string(40000, '\n'),
         80000,
         2},
        {"TooLongAlready", {.lineEndings = LineEndings::Lf}, std::string(70000, 'x'), 70000, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MemoPreparer preparer(c.options);
        std::string archive = "head";
        const PreparedMemo memo = preparer.appendRecords(archive, c.text, "notes.txt", 1);
        EXPECT_EQ(memo.recordCount, 0u);
        EXPECT_EQ(memo.textLength, c.textLength);
        EXPECT_EQ(archive, "head");

        MemoOptions split = c.options;
        // Splitting at kMaxSplitBytes lets the same text through, in pieces no longer than that.
        split.splitBytes = kMaxSplitBytes;
        const Packed packed = pack(split, {{c.text}});
        ASSERT_EQ(packed.prepared[0].recordCount, c.partCount);
        EXPECT_EQ(packed.prepared[0].textLength, c.textLength);
        std::size_t longest = 0;
        for (const std::string &text : packed.texts)
            longest = std::max(longest, text.size());
        EXPECT_EQ(packed.prepared[0].longestText, longest);
        EXPECT_LE(longest, kMaxSplitBytes);
    }
}

TEST(MemoPreparerTest, RefusesWrongSettingsAndIndexes)
{
    // A split size of 255 is refused and 256, used above, is accepted; 65534 is refused too.
    EXPECT_THROW(MemoPreparer({.splitBytes = 255}), std::out_of_range);
    EXPECT_THROW(MemoPreparer({.splitBytes = 65534}), std::out_of_range);
    MemoPreparer preparer({.title = true, .splitBytes = 256});
    // Category indexes 0 and 16 are refused for a short and for a long text alike. The archive
    // stays as it was, so no records are written before the refusal.
    for (const std::uint32_t index : {0u, 16u}) {
        for (const std::string &text : {std::string("short"), std::string(1000, 'x')}) {
            std::string archive = "head";
            EXPECT_THROW(preparer.appendRecords(archive, text, "notes.txt", index),
                         std::out_of_range);
            EXPECT_EQ(archive, "head");
        }
    }
}

} // namespace
