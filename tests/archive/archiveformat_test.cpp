// SPDX-License-Identifier: MIT
#include "archiveformat.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace notepack;

namespace {

// Casts each value to char, so expected bytes can include zero and values above 0x7F.
std::string bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int value : values)
        out.push_back(static_cast<char>(value));
    return out;
}

// What MakeArchiveHeader(1, "test") must give, 88 bytes; later tests reuse it from offset 50, past
// the category names.
const std::string kHeaderForOneMemo =
    bytes({0x00, 0x01, 0x50, 0x4D, 0x0E, 0x43, 0x3A, 0x5C, 0x70, 0x75, 0x7A, 0x7A, 0x6C, 0x65, 0x73,
           0x2E, 0x6D, 0x70, 0x61, 0x00, 0x83, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
           0x00, 0x00, 0x82, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04, 0x74, 0x65, 0x73, 0x74,
           0x04, 0x74, 0x65, 0x73, 0x74, 0x40, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x06, 0x00, 0x01, 0x00, 0x01,
           0x00, 0x01, 0x00, 0x05, 0x00, 0x06, 0x00, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00});

// What MakeMemoRecord("abc") must give, 54 bytes: the length at offsets 32 to 34, the text at 35
// to 37.
const std::string kAbcRecord =
    bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
           0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0xFF, 0x03, 0x00, 0x61, 0x62, 0x63, 0x06, 0x00, 0x00, 0x00,
           0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00});

std::string lastFour(const std::string &text)
{
    // The memo count field is the header's last four bytes.
    return text.substr(text.size() - 4);
}

TEST(ArchiveHeaderTest, IsExactlyTheEightyEightBytesForOneMemo)
{
    ASSERT_EQ(kHeaderForOneMemo.size(), 88u);
    EXPECT_EQ(MakeArchiveHeader(1, "test"), kHeaderForOneMemo);
}

TEST(ArchiveHeaderTest, CountsSixEntriesAMemo)
{
    // The field holds six times the count, low byte first: 2 gives 12 (0x0C), 3 gives 18 (0x12),
    // 50000 gives 300000, 0x0493E0, so E0 93 04 00.
    EXPECT_EQ(lastFour(MakeArchiveHeader(0, "test")), bytes({0, 0, 0, 0}));
    EXPECT_EQ(lastFour(MakeArchiveHeader(2, "test")), bytes({0x0C, 0, 0, 0}));
    EXPECT_EQ(lastFour(MakeArchiveHeader(3, "test")), bytes({0x12, 0, 0, 0}));
    EXPECT_EQ(lastFour(MakeArchiveHeader(50000, "test")), bytes({0xE0, 0x93, 0x04, 0}));
}

TEST(ArchiveHeaderTest, CutsTheShortCategoryNameToEightCharacters)
{
    const std::string header = MakeArchiveHeader(0, "Business notes");
    // The names start at offset 40: length byte 14, the full name, length byte 8, its first eight
    // characters, 24 bytes in all.
    const std::string names = header.substr(40, 1 + 14 + 1 + 8);
    EXPECT_EQ(names, "\x0E"
                     "Business notes"
                     "\x08"
                     "Business");
    // "test" takes 1 + 4 + 1 + 4 = 10 bytes there, so this header is 88 - 10 + 24 = 102 bytes, its
    // tail starting at 64 rather than 50.
    EXPECT_EQ(header.size(), 88u - 10 + names.size());
    // Everything after the names is as in the "test" header.
    EXPECT_EQ(header.substr(40 + names.size()), MakeArchiveHeader(0, "test").substr(50));
}

TEST(ArchiveHeaderTest, RefusesWhatTheFormatCannotHold)
{
    EXPECT_THROW(MakeArchiveHeader(0, std::string(255, 'x')), std::length_error);
    EXPECT_THROW(MakeArchiveHeader(-1, "test"), std::length_error);
    // 0x7FFFFFFF / 6 + 1 = 357913942 memos, and six times that, 2147483652, is past the largest
    // 32-bit signed value.
    EXPECT_THROW(MakeArchiveHeader(0x7FFFFFFF / 6 + 1, "test"), std::length_error);
}

// "Work" and "Personal notes" for three memos, field by field.
const std::string kHeaderForTwoCategories =
    bytes({0x00, 0x01, 0x50, 0x4D}) +
    "\x0E"
    "C:\\puzzles.mpa" +
    bytes({0x00}) + bytes({0x84, 0, 0, 0}) + // next free ID 132
    bytes({0x02, 0, 0, 0}) +                 // two categories
    bytes({0x01, 0, 0, 0, 0x82, 0, 0, 0, 0x01, 0, 0, 0}) +
    "\x04"
    "Work"
    "\x04"
    "Work" +
    bytes({0x02, 0, 0, 0, 0x83, 0, 0, 0, 0x01, 0, 0, 0}) +
    "\x0E"
    "Personal notes"
    "\x08"
    "Personal" +
    kHeaderForOneMemo.substr(50, 34) + bytes({0x12, 0, 0, 0}); // the row layout, 18 entries

TEST(CategoriesHeaderTest, OneCategoryIsTodaysHeader)
{
    for (const std::int32_t memoCount : {0, 1, 2, 50000}) {
        // With one name the list form must match the single-name form for every count, including
        // zero.
        EXPECT_EQ(MakeArchiveHeader(memoCount, std::vector<std::string>{"test"}),
                  MakeArchiveHeader(memoCount, "test"));
    }
    EXPECT_EQ(MakeArchiveHeader(1, std::vector<std::string>{"test"}), kHeaderForOneMemo);
}

TEST(CategoriesHeaderTest, TwoCategoriesFieldByField)
{
    // Three memos give 18 entries; the categories take IDs 130 and 131, leaving 132 as the next
    // free one.
    EXPECT_EQ(MakeArchiveHeader(3, std::vector<std::string>{"Work", "Personal notes"}),
              kHeaderForTwoCategories);
}

TEST(CategoriesHeaderTest, FifteenCategoriesNumberedInOrder)
{
    std::vector<std::string> names;
    for (char letter = 'A'; letter < 'A' + 15; ++letter)
        names.push_back(std::string(1, letter) + "23456789ABCDE"); // 14 bytes each
    // Fourteen-byte names keep their whole long form and are cut to eight for the short one, so
    // every category is 36 bytes.
    const std::string header = MakeArchiveHeader(0, names);
    // Every category takes 12 bytes of numbers, a 15-byte and a 9-byte name.
    constexpr std::size_t categorySize = 12 + 15 + 9;
    // 28 bytes come before the first category and 38 after the last, the "test" header's tail from
    // 50: 28 + 15 * 36 + 38 = 606.
    ASSERT_EQ(header.size(), 28 + 15 * categorySize + 38);
    // The next free ID is 130 plus the category count, 145 for fifteen, followed by the count
    // itself, 15.
    EXPECT_EQ(header.substr(20, 8), bytes({0x91, 0, 0, 0, 0x0F, 0, 0, 0})); // next free ID 145
    for (std::size_t i = 0; i < 15; ++i) {
        SCOPED_TRACE("category " + std::to_string(i + 1));
        const std::string category = header.substr(28 + i * categorySize, categorySize);
        // Each begins with its number from 1, its ID from 130 and a 1, all four-byte
        // little-endian.
        EXPECT_EQ(category.substr(0, 12), bytes({static_cast<int>(i + 1), 0, 0, 0,
                                                 static_cast<int>(130 + i), 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(category.substr(12), "\x0E" + names[i] + "\x08" + names[i].substr(0, 8));
    }
    EXPECT_EQ(header.substr(28 + 15 * categorySize), MakeArchiveHeader(0, "test").substr(50));
}

TEST(CategoriesHeaderTest, RefusesWhatTheHandheldCannotHold)
{
    // Refused: no names, sixteen, an empty one, one of 16 characters; fifteen names of 15
    // characters is the most accepted.
    const std::vector<std::vector<std::string>> refused = {
        {},
        std::vector<std::string>(16, "cat"),
        {"test", ""},
        {"test", "ABCDEFGHIJKLMNOP"},
    };
    for (const std::vector<std::string> &names : refused)
        EXPECT_THROW(MakeArchiveHeader(0, names), std::length_error) << names.size() << " names";
    EXPECT_THROW(MakeArchiveHeader(-1, std::vector<std::string>{"test"}), std::length_error);
    EXPECT_NO_THROW(MakeArchiveHeader(0, std::vector<std::string>(15, "ABCDEFGHIJKLMNO")));
}

TEST(CategoriesHeaderTest, MemoCountIsRewrittenInPlace)
{
    const std::vector<std::string> names{"Work", "Personal notes"};
    std::string archive = MakeArchiveHeader(0, names) + kAbcRecord;
    const std::size_t headerSize = archive.size() - kAbcRecord.size();
    // Rewrites the four bytes ending at headerSize with six times the count, 18 here, and leaves
    // the record after them alone.
    setArchiveMemoCount(archive, headerSize, 3);
    EXPECT_EQ(archive, kHeaderForTwoCategories + kAbcRecord);
    setArchiveMemoCount(archive, headerSize, 50000);
    EXPECT_EQ(archive, MakeArchiveHeader(50000, names) + kAbcRecord);

    // A negative count gives length_error; an end of 3 or one past the archive gives out_of_range;
    // the check below shows none of the failing calls changed archive.
    EXPECT_THROW(setArchiveMemoCount(archive, headerSize, -1), std::length_error);
    EXPECT_THROW(setArchiveMemoCount(archive, 3, 1), std::out_of_range);
    EXPECT_THROW(setArchiveMemoCount(archive, archive.size() + 1, 1), std::out_of_range);
    EXPECT_EQ(archive, MakeArchiveHeader(50000, names) + kAbcRecord);
}

TEST(MemoRecordTest, IsExactlyTheFiftyFourBytesForAbc)
{
    EXPECT_EQ(MakeMemoRecord("abc"), kAbcRecord);
    // Header and record join directly: 88 + 54 = 142 bytes for a one-memo archive.
    EXPECT_EQ(MakeArchiveHeader(1, "test") + MakeMemoRecord("abc"), kHeaderForOneMemo + kAbcRecord);
    EXPECT_EQ((kHeaderForOneMemo + kAbcRecord).size(), 142u);
}

TEST(MemoRecordTest, EmptyTextStillUsesTheLongForm)
{
    const std::string record = MakeMemoRecord("");
    // Empty text still gets the 0xFF marker and a zero length; the 35 bytes up to the text plus
    // the 16 closing bytes (54 - 38) make 51.
    ASSERT_EQ(record.size(), 51u);
    EXPECT_EQ(record.substr(32, 3), bytes({0xFF, 0x00, 0x00}));
    EXPECT_EQ(record.substr(35), kAbcRecord.substr(38));
}

TEST(MemoRecordTest, LengthIsLittleEndianAfterTheMarker)
{
    const std::string text(300, 'x');
    const std::string record = MakeMemoRecord(text);
    ASSERT_EQ(record.size(), 51u + 300);
    // 300 is 0x012C, stored low byte first after the marker.
    EXPECT_EQ(record.substr(32, 3), bytes({0xFF, 0x2C, 0x01}));
    EXPECT_EQ(record.substr(35, 300), text);
}

TEST(MemoRecordTest, TextBytesGoInUnchanged)
{
    const std::string text = bytes({0x00, 0x0D, 0x0A, 0x80, 0xE9, 0xFF});
    // Zero, carriage return, line feed and bytes above 0x7F come through with no conversion.
    EXPECT_EQ(MakeMemoRecord(text).substr(35, text.size()), text);
}

TEST(MemoRecordTest, HoldsUpTo65533BytesAndNoMore)
{
    const std::string longest(kMaxMemoTextLength, 'a');
    // 65533 is 0xFFFD, the largest length written.
    EXPECT_EQ(MakeMemoRecord(longest).substr(32, 3), bytes({0xFF, 0xFD, 0xFF}));
    // FFFE and FFFF would be read as markers, not as lengths.
    EXPECT_THROW(MakeMemoRecord(std::string(65534, 'a')), std::length_error);
    EXPECT_THROW(MakeMemoRecord(std::string(65535, 'a')), std::length_error);
}

TEST(MemoRecordTest, TwoStepsGiveTheSameRecordWithTheLengthFilledIn)
{
    for (const std::string &text :
         {std::string(), std::string("abc"), std::string(kMaxMemoTextLength, 'a')}) {
        std::string archive = "head";
        const std::size_t textStart = startMemoRecord(archive);
        // startMemoRecord appends the 35 bytes before the text and returns where the text goes, 4
        // + 35 = 39 after "head"; finishMemoRecord writes the length and appends the closing
        // bytes.
        EXPECT_EQ(textStart, 4u + 35);
        archive += text;
        finishMemoRecord(archive, textStart);
        EXPECT_EQ(archive, "head" + MakeMemoRecord(text));
    }
}

TEST(MemoRecordTest, TwoStepsRefuseATextTooLong)
{
    std::string archive;
    const std::size_t textStart = startMemoRecord(archive);
    archive += std::string(65534, 'a');
    // The length is checked only here, after 65534 bytes were already appended.
    EXPECT_THROW(finishMemoRecord(archive, textStart), std::length_error);
}

// One attribute set and the two bytes it must change in the "abc" record; all other bytes stay as
// in kAbcRecord.
struct AttributesCase {
    const char *name;
    notepack::MemoAttributes attributes;
    int privateByte;  // at offset 42 of the "abc" record
    int categoryByte; // at offset 50
};

class MemoAttributesTest : public testing::TestWithParam<AttributesCase> {};

TEST_P(MemoAttributesTest, SetOnlyThePrivateFlagAndCategoryIndex)
{
    const AttributesCase &c = GetParam();
    std::string expected = kAbcRecord;
    expected[42] = static_cast<char>(c.privateByte);
    expected[50] = static_cast<char>(c.categoryByte);
    // All three ways of building a record, whole, appended and in two steps, must give the same
    // bytes.
    EXPECT_EQ(MakeMemoRecord("abc", c.attributes), expected);

    std::string archive = "head";
    appendMemoRecord(archive, "abc", c.attributes);
    EXPECT_EQ(archive, "head" + expected);

    archive = "head";
    const std::size_t textStart = startMemoRecord(archive);
    archive += "abc";
    finishMemoRecord(archive, textStart, c.attributes);
    EXPECT_EQ(archive, "head" + expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemoAttributesTest,
    testing::Values(AttributesCase{"Default", {}, 0, 1},
                    AttributesCase{"SecondCategory", {.categoryIndex = 2}, 0, 2},
                    AttributesCase{"Private", {.isPrivate = true}, 1, 1},
                    AttributesCase{"PrivateInTheLastCategory", {15, true}, 1, 15}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MemoRecordTest, RefusesACategoryIndexOutsideOneToFifteen)
{
    // Just below and above 1 to 15, and values whose low byte is 0 or 255, all throw out_of_range
    // from each builder.
    for (const std::uint32_t index : {0u, 16u, 256u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(index);
        const notepack::MemoAttributes attributes{.categoryIndex = index};
        EXPECT_THROW(MakeMemoRecord("abc", attributes), std::out_of_range);
        std::string archive = "head";
        EXPECT_THROW(appendMemoRecord(archive, "abc", attributes), std::out_of_range);
        // A refused append leaves the archive untouched, so the two-step call that follows starts
        // from "head".
        EXPECT_EQ(archive, "head");
        const std::size_t textStart = startMemoRecord(archive);
        EXPECT_THROW(finishMemoRecord(archive, textStart, attributes), std::out_of_range);
    }
}

TEST(MemoRecordTest, RecordsFollowEachOtherDirectly)
{
    std::string archive = MakeArchiveHeader(2, "test");
    appendMemoRecord(archive, "abc");
    appendMemoRecord(archive, "de");
    EXPECT_EQ(archive, MakeArchiveHeader(2, "test") + kAbcRecord + MakeMemoRecord("de"));
    // "de" gives 51 + 2 = 53 bytes; nothing comes between records.
    EXPECT_EQ(archive.size(), 88u + 54 + 53);
}

} // namespace
