// SPDX-License-Identifier: MIT
#include "archivereader.h"

#include "archiveformat.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using notepack::appendMemoRecord;
using notepack::MakeArchiveHeader;
using notepack::MemoAttributes;

namespace {

// Archives of several categories and private memos, as the packer's options
// write them.
struct CategorizedMemo {
    // The text written into the record and read back as a memo.
    std::string text;
    // The category index and private flag written with the record, compared against the reader's
    // `memoFields`.
    MemoAttributes attributes;
};

// The count given to the header must equal the number of records appended after it, or the
// reader's entry count check fails.
std::string categorizedArchiveOf(const std::vector<std::string> &categories,
                                 const std::vector<CategorizedMemo> &memos)
{
    std::string archive = MakeArchiveHeader(static_cast<std::int32_t>(memos.size()), categories);
    for (const CategorizedMemo &memo : memos)
        appendMemoRecord(archive, memo.text, memo.attributes);
    return archive;
}

TEST(ReadCategorizedArchiveTest, GivesBackEveryCategoryAndEachMemosFields)
{
    std::vector<std::string> fifteen;
    std::vector<CategorizedMemo> oneInEach;
    // Category indices start at 1. Each memo i goes into category i, and even-numbered memos are
    // private.
    for (std::uint32_t i = 1; i <= 15; ++i) {
        fifteen.push_back("Category " + std::to_string(i));
        oneInEach.push_back(
            {"memo " + std::to_string(i), {.categoryIndex = i, .isPrivate = i % 2 == 0}});
    }
    const struct {
        const char *name;
        std::vector<std::string> categories;
        std::vector<CategorizedMemo> memos;
    } cases[] = {
        {"OneCategoryNoMemos", {"test"}, {}},
        {"OneCategoryPrivate", {"test"}, {{"a", {.isPrivate = true}}, {"b", {}}}},
        {"TwoCategoriesBackAndForth",
         {"Work", "Personal notes"},
         {{"a", {1, false}}, {"b", {2, true}}, {"c", {1, true}}, {"d", {2, false}}}},
        {"FifteenCategories", fifteen, oneInEach},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string whyNot;
        const std::optional<ParsedArchive> parsed =
            readCategorizedArchive(categorizedArchiveOf(c.categories, c.memos), &whyNot);
        ASSERT_TRUE(parsed) << whyNot;
        EXPECT_EQ(parsed->categoryNames, c.categories);
        // The single `categoryName` is the first declared category.
        EXPECT_EQ(parsed->categoryName, c.categories.front());
        ASSERT_EQ(parsed->memos.size(), c.memos.size());
        ASSERT_EQ(parsed->memoFields.size(), c.memos.size());
        for (std::size_t i = 0; i < c.memos.size(); ++i) {
            EXPECT_EQ(parsed->memos[i], c.memos[i].text);
            EXPECT_EQ(parsed->memoFields[i].category, c.memos[i].attributes.categoryIndex);
            EXPECT_EQ(parsed->memoFields[i].isPrivate, c.memos[i].attributes.isPrivate);
        }
    }
}

TEST(ReadCategorizedArchiveTest, TheStrictReadingRefusesCategoriesAndPrivateMemos)
{
    std::string whyNot;
    EXPECT_FALSE(
        readArchive(categorizedArchiveOf({"Work", "Home"}, {{"a", {1}}, {"b", {2}}}), &whyNot));
    // With two categories the strict reading still expects the one-category value 131 at byte 20.
    EXPECT_EQ(whyNot, "next free category ID at byte 20: 132 instead of 131");
    EXPECT_FALSE(
        readArchive(categorizedArchiveOf({"test"}, {{"a", {.isPrivate = true}}}), &whyNot));
    // The private flag comes after the text, so its offset depends on the text length. With an
    // 88-byte header, the text "a" at 123 ends at 124, the private field type is at 124 and the
    // flag is at 128.
    EXPECT_EQ(whyNot, "record 1, private flag at byte 128: 1 instead of 0");
    // What both readings accept, they read alike.
    std::string plain = MakeArchiveHeader(2, "test");
    appendMemoRecord(plain, "a");
    appendMemoRecord(plain, "b");
    const std::optional<ParsedArchive> strict = readArchive(plain);
    const std::optional<ParsedArchive> categorized = readCategorizedArchive(plain);
    ASSERT_TRUE(strict && categorized);
    EXPECT_EQ(strict->categoryNames, categorized->categoryNames);
    EXPECT_EQ(strict->memos, categorized->memos);
    EXPECT_EQ(strict->memoFields, categorized->memoFields);
    // For plain records both readings give value-initialized fields for every memo.
    EXPECT_EQ(strict->memoFields, std::vector<ParsedMemoFields>(2));
}

// "Work" and "Home" with "abc" in Work and the private "de" in Home. The
// header is 110 bytes: the second category is declared at 50 to 71. The first
// record takes 110 to 163 (private flag at 152, category at 160), the second
// 164 to 216 (private flag at 205, category at 213).
const std::string kCategorizedBase =
    categorizedArchiveOf({"Work", "Home"}, {{"abc", {1, false}}, {"de", {2, true}}});

// Same pattern as withByte, applied to the two-category base.
std::function<std::string()> categorizedWithByte(std::size_t offset, int value)
{
    return [offset, value] {
        std::string bytes = kCategorizedBase;
        bytes.at(offset) = static_cast<char>(value);
        return bytes;
    };
}

// Unlike Corruption, a case here is checked only against readCategorizedArchive.
struct Deviation {
    const char *name;
    std::function<std::string()> bytes;
    // The reason must start with this field name and " at byte <offset>: ",
    // and hold the problem.
    std::string field;
    std::size_t offset;
    std::string problem = {};
};

void PrintTo(const Deviation &deviation, std::ostream *out)
{
    *out << deviation.name;
}

class ReadCategorizedArchiveRejectsTest : public ::testing::TestWithParam<Deviation> {};

TEST_P(ReadCategorizedArchiveRejectsTest, NamesTheFieldThatDeviates)
{
    const Deviation &deviation = GetParam();
    const std::string bytes = deviation.bytes();
    ASSERT_NE(bytes, kCategorizedBase);
    // Confirms the unchanged base is accepted, so each rejection below comes from the one change.
    ASSERT_TRUE(readCategorizedArchive(kCategorizedBase));
    std::string whyNot;
    EXPECT_FALSE(readCategorizedArchive(bytes, &whyNot));
    const std::string start =
        deviation.field + " at byte " + std::to_string(deviation.offset) + ": ";
    EXPECT_EQ(whyNot.substr(0, start.size()), start) << whyNot;
    EXPECT_NE(whyNot.find(deviation.problem), std::string::npos) << whyNot;
}

// A category count of 3 is caught at the next free category ID, 132 against 133, before a third
// category is read. Putting record 1 in category 2 fails because category 2 is used before
// category 1. Moving record 2 into category 1 leaves category 2 without a memo, which is reported
// at that category's index, byte 50. A short name change at 68 is reported at 67, where the short
// name field starts.
INSTANTIATE_TEST_SUITE_P(
    CorruptedArchives, ReadCategorizedArchiveRejectsTest,
    ::testing::Values(
        Deviation{"NextFreeCategoryId", categorizedWithByte(20, 0x83), "next free category ID", 20,
                  "131 instead of 132"},
        Deviation{"NoCategory", categorizedWithByte(24, 0), "category count", 24, "0, not 1 to 15"},
        Deviation{"SixteenCategories", categorizedWithByte(24, 16), "category count", 24,
                  "16, not 1 to 15"},
        Deviation{"CountAboveTheDeclared", categorizedWithByte(24, 3), "next free category ID", 20,
                  "132 instead of 133"},
        Deviation{"SecondIndex", categorizedWithByte(50, 1), "category 2, category index", 50},
        Deviation{"SecondId", categorizedWithByte(54, 0x82), "category 2, category ID", 54,
                  "130 instead of 131"},
        Deviation{"SecondDirtyFlag", categorizedWithByte(58, 0), "category 2, category dirty flag",
                  58},
        Deviation{"SecondShortName", categorizedWithByte(68, 'h'),
                  "category 2, short category name", 67},
        Deviation{"PrivateFlagTwo", categorizedWithByte(152, 2), "record 1, private flag", 152,
                  "2, not 0 or 1"},
        Deviation{"MemoInCategoryZero", categorizedWithByte(160, 0),
                  "record 1, category index of the memo", 160, "0, not 1 to 2"},
        Deviation{"MemoInUndeclaredCategory", categorizedWithByte(213, 3),
                  "record 2, category index of the memo", 213, "3, not 1 to 2"},
        Deviation{"SecondCategoryFirst", categorizedWithByte(160, 2),
                  "record 1, category index of the memo", 160, "2 before any memo of category 1"},
        Deviation{"SecondCategoryUnused", categorizedWithByte(213, 1), "category 2, category index",
                  50, "no memo is in this category"},
        Deviation{"TruncatedInTheSecondCategory", [] { return kCategorizedBase.substr(0, 64); },
                  "category 2, long category name", 62, "truncated"}),
    [](const ::testing::TestParamInfo<Deviation> &info) { return info.param.name; });

TEST(ReadCategorizedArchiveTest, RejectsEveryProperPrefix)
{
    // As in the strict test, no cut of the two-category archive may be read as a shorter valid
    // one.
    for (std::size_t size = 0; size < kCategorizedBase.size(); ++size)
        EXPECT_FALSE(readCategorizedArchive(kCategorizedBase.substr(0, size))) << "cut to " << size;
}

} // namespace
