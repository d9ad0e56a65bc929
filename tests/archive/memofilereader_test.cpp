// SPDX-License-Identifier: MIT
#include "memofilereader.h"

#include "memofilebuilder.h"
#include "memostringtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace notepack;
using namespace memofixture;
using Encoding = MemoString::Encoding;

namespace {

// On a refusal this records a failure and returns a static empty MemoFile, so the caller gets a
// reference either way. Callers must still check reading.file before they index categories or
// records, because the fallback has none.
const MemoFile &readOrFail(const MemoFileReading &reading)
{
    if (!reading.file) {
        ADD_FAILURE() << "refused: " << reasonText(reading.problem.fault) << " at byte "
                      << reading.problem.offset;
        static const MemoFile none;
        return none;
    }
    return *reading.file;
}

// A memo data file as the desktop keeps it: several categories, one of them
// named in UTF-16, and memos in every string form, private, deleted and
// Unfiled among them.
const std::string kLongMemo = std::string(69999, 'x') + "\xE9";
// The emoji lies outside the Basic Multilingual Plane, so in UTF-16 it takes a surrogate pair and
// checks that pairs convert to one four-byte UTF-8 character.
const std::u16string kUnicodeMemo = u"Gr\u00FC\u00DFe \u20AC \U0001F600\r\nzwei";

// From the expectations below, a category is given as index, id, dirty flag, name and short name.
// A memo is given as record ID, status, position, text, private flag and category index. Category
// indexes need not run 1, 2, 3: index 5 is the third category. Record 4 uses index 0, which no
// category declares.
MemoFileSpec desktopFile()
{
    MemoFileSpec spec;
    spec.categories = {
        {1, 129, 0, ansiString("Business"), ansiString("Business")},
        {2, 130, 1, ansiString("Personal"), ansiString("Personal")},
        {5, 132, 0, utf16String(u"Id\u00E9es"), ansiString("Idees")},
    };
    spec.records = {
        memo(0x00A1B2C3, 0x00, 0, ansiString("Meeting notes\r\nRoom 4"), false, 1),
        memo(17, 0x01, 1, ansiString("Diary"), true, 2),
        memo(18, 0x04 | 0x02, 2, ansiString("gone"), false, 1),
        memo(19, 0x80, 3, ansiString("loose note"), false, 0),
        memo(20, 0x00, 4, longForm(kLongMemo), false, 5),
        memo(21, 0x08, 5, utf16String(kUnicodeMemo), true, 5),
        memo(22, 0x00, 6, wordForm(std::string(300, 'c') + "af\xE9"), false, 2),
    };
    return spec;
}

struct ExpectedMemo {
    std::uint32_t recordId;
    std::uint32_t status;
    std::uint32_t position;
    bool isPrivate;
    bool deleted;
    std::uint32_t categoryIndex;
    std::string categoryName;
    Encoding encoding;
    std::string utf8;
};

TEST(ReadMemoFileTest, ReadsEveryPartOfADesktopDataFile)
{
    // build returns the file's bytes and the offset of each record, which the reader's offsets are
    // checked against.
    const MemoFileImage image = build(desktopFile());
    const MemoFileReading reading = readMemoFile(image.bytes);
    const MemoFile &file = readOrFail(reading);
    // Stops here, after readOrFail has reported the fault, so nothing below indexes the empty
    // fallback.
    ASSERT_TRUE(reading.file);

    // desktopFile sets no file name, so this is the builder's default name.
    EXPECT_EQ(utf8Text(file.fileName), "C:\\Palm\\SmithJ\\memopad\\MemoPad.dat");
    EXPECT_EQ(utf8Text(file.tableString), "");
    // One past the highest category id in the spec, 132.
    EXPECT_EQ(file.nextFreeCategoryId, 133u);
    ASSERT_EQ(file.categories.size(), 3u);
    EXPECT_EQ(file.categories[1].index, 2u);
    EXPECT_EQ(file.categories[1].id, 130u);
    EXPECT_EQ(file.categories[1].dirty, 1u);
    EXPECT_EQ(utf8Text(file.categories[2].shortName), "Idees");
    EXPECT_EQ(file.layout.resourceId, 54u);
    EXPECT_EQ(file.layout.fieldTypes, (std::vector<std::uint16_t>{1, 1, 1, 5, 6, 1}));

    // Statuses 0x06 and, in the layout test, 0x04 read as deleted, while 0x00, 0x01, 0x08 and 0x80
    // do not. Index 0 is named "Unfiled" though no category declares it. Windows-1252 text comes
    // out in UTF-8 with 0xE9 as C3 A9, whatever string form held it.
    const ExpectedMemo expected[] = {
        {0x00A1B2C3, 0x00, 0, false, false, 1, "Business", Encoding::Windows1252,
         "Meeting notes\r\nRoom 4"},
        {17, 0x01, 1, true, false, 2, "Personal", Encoding::Windows1252, "Diary"},
        {18, 0x06, 2, false, true, 1, "Business", Encoding::Windows1252, "gone"},
        {19, 0x80, 3, false, false, 0, "Unfiled", Encoding::Windows1252, "loose note"},
        {20, 0x00, 4, false, false, 5,
         "Id\xC3\xA9"
         "es",
         Encoding::Windows1252, std::string(69999, 'x') + "\xC3\xA9"},
        {21, 0x08, 5, true, false, 5,
         "Id\xC3\xA9"
         "es",
         Encoding::Utf16,
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x98\x80\r\nzwei"},
        {22, 0x00, 6, false, false, 2, "Personal", Encoding::Windows1252,
         std::string(300, 'c') + "af\xC3\xA9"},
    };
    ASSERT_EQ(file.records.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("memo " + std::to_string(i + 1));
        const MemoRecord &record = file.records[i];
        EXPECT_EQ(record.offset, image.recordOffsets[i]);
        EXPECT_EQ(record.recordId, expected[i].recordId);
        EXPECT_EQ(record.status, expected[i].status);
        EXPECT_EQ(record.position, expected[i].position);
        EXPECT_EQ(record.isPrivate, expected[i].isPrivate);
        EXPECT_EQ(record.deleted(), expected[i].deleted);
        EXPECT_EQ(record.categoryIndex, expected[i].categoryIndex);
        EXPECT_EQ(categoryNameUtf8(file, record.categoryIndex), expected[i].categoryName);
        EXPECT_EQ(record.text.encoding, expected[i].encoding);
        EXPECT_EQ(utf8Text(record.text), expected[i].utf8);
    }
    // The stored bytes are kept as read: the long form's Windows-1252 bytes, and the UTF-16 memo
    // as its UTF-16 bytes, not as UTF-8.
    EXPECT_EQ(file.records[4].text.bytes, kLongMemo);
    EXPECT_EQ(file.records[5].text.bytes, utf16Bytes(kUnicodeMemo));
}

// Every form of string, as the text of a memo. The forms hold for every
// string of the file; the category names and the file name use them too.
struct StringForm {
    // whole is the string as it stands in the file, prefix included; bytes and encoding are what
    // the reader must give back for it.
    const char *name;
    std::string whole;
    std::string bytes;
    Encoding encoding;
};

void PrintTo(const StringForm &form, std::ostream *out)
{
    *out << form.name;
}

class StringFormTest : public testing::TestWithParam<StringForm> {};

TEST_P(StringFormTest, ReadsTheText)
{
    const StringForm &form = GetParam();
    // The same encoded string is tried in two places: as the first memo's text (and the file
    // name), then as the only category's name.
    for (const bool asCategoryName : {false, true}) {
        SCOPED_TRACE(asCategoryName ? "as category name" : "as memo text");
        MemoFileSpec spec;
        spec.fileName = asCategoryName ? ansiString("a") : form.whole;
        spec.categories = {{1, 128, 0, asCategoryName ? form.whole : ansiString("Business"),
                            ansiString("Business")}};
        spec.records = {memo(1, 0, 0, asCategoryName ? ansiString("t") : form.whole, false, 1),
                        memo(2, 0, 1, ansiString("after"), false, 0)};
        const MemoFileImage image = build(spec);
        const MemoFileReading reading = readMemoFile(image.bytes);
        const MemoFile &file = readOrFail(reading);
        // Leaves the test when refused, since the empty fallback has no records or categories to
        // index.
        if (!reading.file)
            return;
        const MemoString &read = asCategoryName ? file.categories[0].name : file.records[0].text;
        EXPECT_EQ(read.bytes, form.bytes);
        EXPECT_EQ(read.encoding, form.encoding);
        if (!asCategoryName) {
            EXPECT_EQ(file.fileName, read);
        }
        EXPECT_EQ(file.records[1].text.bytes, "after");
    }
}

// A short form is one length byte, so 0xFE gives 254 bytes. A word form is FF and a little-endian
// 16-bit length, so 2C 01 gives 0x012C = 300 and FD FF gives 65533. A long form is FF FF FF and a
// 32-bit length, so 70 11 01 00 gives 0x011170 = 70000. After FF FE FF the length counts UTF-16
// units in the same three forms. "Unicode" holds two units, four bytes. "UnicodeLong" holds one
// unit, and its two bytes come back as they are.
INSTANTIATE_TEST_SUITE_P(
    Forms, StringFormTest,
    testing::Values(
        StringForm{"ShortEmpty", std::string(1, '\0'), "", Encoding::Windows1252},
        StringForm{"Short",
                   "\x03"
                   "abc",
                   "abc", Encoding::Windows1252},
        StringForm{"ShortLongest", "\xFE" + std::string(254, '\xFF'), std::string(254, '\xFF'),
                   Encoding::Windows1252},
        StringForm{"WordEmpty", std::string("\xFF\x00\x00", 3), "", Encoding::Windows1252},
        StringForm{"Word",
                   std::string("\xFF\x03\x00"
                               "abc",
                               6),
                   "abc", Encoding::Windows1252},
        StringForm{"Word300", std::string("\xFF\x2C\x01", 3) + std::string(300, 'w'),
                   std::string(300, 'w'), Encoding::Windows1252},
        StringForm{"WordLongest", "\xFF\xFD\xFF" + std::string(65533, 'z'), std::string(65533, 'z'),
                   Encoding::Windows1252},
        StringForm{"LongSmall",
                   std::string("\xFF\xFF\xFF\x03\x00\x00\x00"
                               "abc",
                               10),
                   "abc", Encoding::Windows1252},
        StringForm{"Long70000",
                   std::string("\xFF\xFF\xFF\x70\x11\x01\x00", 7) + std::string(70000, 'L'),
                   std::string(70000, 'L'), Encoding::Windows1252},
        StringForm{"UnicodeEmpty", std::string("\xFF\xFE\xFF\x00", 4), "", Encoding::Utf16},
        StringForm{"Unicode", std::string("\xFF\xFE\xFF\x02h\x00\xAC\x20", 8),
                   std::string("h\x00\xAC\x20", 4), Encoding::Utf16},
        StringForm{"UnicodeWord",
                   std::string("\xFF\xFE\xFF\xFF\x2C\x01", 6) +
                       utf16Bytes(std::u16string(300, u'\u00E9')),
                   utf16Bytes(std::u16string(300, u'\u00E9')), Encoding::Utf16},
        // After the marker, FFFE is a length and not a marker again.
        StringForm{"UnicodeWordFFFE",
                   "\xFF\xFE\xFF\xFF\xFE\xFF" + utf16Bytes(std::u16string(65534, u'u')),
                   utf16Bytes(std::u16string(65534, u'u')), Encoding::Utf16},
        StringForm{"UnicodeLong",
                   std::string("\xFF\xFE\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x3D\xD8", 12), "\x3D\xD8",
                   Encoding::Utf16},
        StringForm{"BuiltShort", ansiString("built"), "built", Encoding::Windows1252},
        StringForm{"BuiltUnicodeLong", utf16String(u"ab", true), utf16Bytes(u"ab"),
                   Encoding::Utf16}),
    [](const auto &info) { return std::string(info.param.name); });

// The layout is read as declared: the record ID, status and position fields
// can stand anywhere, and fields beyond the memo's own are read and left out.
TEST(ReadMemoFileTest, ReadsRecordsByTheDeclaredLayout)
{
    MemoFileSpec spec;
    spec.categories = {{3, 140, 0, ansiString("Recipes"), ansiString("Recipes")}};
    // Text, position, private, category, status, a date, record ID, then a
    // string and a boolean more.
    spec.fieldTypes = {5, 1, 6, 1, 1, 3, 1, 5, 6};
    spec.positions[0] = 6; // record ID
    spec.positions[1] = 4; // status
    spec.positions[2] = 1; // position
    // Each record gives its values in the declared field order. The date and the two trailing
    // fields must be read past for the second record to be found, but none of them lands in
    // MemoRecord.
    spec.records = {
        {string(ansiString("soup")), integer(7), boolean(true), integer(3), integer(0x04),
         date(946684800), integer(1234), string(ansiString("extra")), boolean(false)},
        {string(utf16String(u"tea")), integer(8), boolean(false), integer(0), integer(0), date(0),
         integer(99), string(wordForm("")), boolean(true)},
    };
    const MemoFileImage image = build(spec);
    const MemoFileReading reading = readMemoFile(image.bytes);
    const MemoFile &file = readOrFail(reading);
    ASSERT_TRUE(reading.file);
    // The layout reports the field positions the file declared, not fixed ones.
    EXPECT_EQ(file.layout.recordIdField, 6u);
    EXPECT_EQ(file.layout.statusField, 4u);
    EXPECT_EQ(file.layout.positionField, 1u);
    ASSERT_EQ(file.records.size(), 2u);

    const MemoRecord &soup = file.records[0];
    EXPECT_EQ(utf8Text(soup.text), "soup");
    EXPECT_EQ(soup.position, 7u);
    EXPECT_TRUE(soup.isPrivate);
    EXPECT_EQ(soup.status, 4u);
    EXPECT_TRUE(soup.deleted());
    EXPECT_EQ(soup.categoryIndex, 3u);
    EXPECT_EQ(soup.recordId, 1234u);

    const MemoRecord &tea = file.records[1];
    EXPECT_EQ(utf8Text(tea.text), "tea");
    EXPECT_EQ(tea.position, 8u);
    EXPECT_FALSE(tea.isPrivate);
    EXPECT_FALSE(tea.deleted());
    // A category index of 0 is read as is, not refused.
    EXPECT_EQ(tea.categoryIndex, 0u);
    EXPECT_EQ(tea.recordId, 99u);
}

TEST(ReadMemoFileTest, ReadsAFileWithoutCategoriesOrRecords)
{
    MemoFileSpec spec;
    // An empty word-form file name and no categories or records make the smallest file the reader
    // must accept.
    spec.fileName = wordForm("");
    const MemoFileImage image = build(spec);
    const MemoFileReading reading = readMemoFile(image.bytes);
    ASSERT_TRUE(reading.file);
    EXPECT_TRUE(reading.file->categories.empty());
    EXPECT_TRUE(reading.file->records.empty());
}

} // namespace
