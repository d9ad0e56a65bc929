// SPDX-License-Identifier: MIT
#include "memofilereader.h"

#include "memofilebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace notepack;
using namespace memofixture;

namespace {

// Two categories and two memos: the base that the damaged files change.
MemoFileSpec smallFile()
{
    // Checks that readMemoFile refuses damaged memo files and reports both the fault and the byte
    // offset where it found it. A small valid file is built once from a spec. The builder records
    // where each count, category, record and field lies. Each damage either cuts those bytes,
    // overwrites a long at a recorded offset, or rebuilds from a changed spec, and states the
    // fault and offset it expects. Further tests check that the base itself reads, that every
    // proper prefix of a larger file is refused at or before the cut, and that each fault has its
    // own reason text.
    MemoFileSpec spec;
    spec.categories = {{1, 129, 0, ansiString("Business"), ansiString("Business")},
                       {2, 130, 0, ansiString("Personal"), ansiString("Personal")}};
    spec.records = {memo(1, 0, 0, wordForm("abc"), false, 1),
                    memo(2, 0, 1, ansiString("de"), true, 2)};
    return spec;
}

// Every offset in the damages refers to this one image, so changing smallFile moves them all.
const MemoFileImage kSmall = build(smallFile());

// Where a record's field starts, and where its value does.
std::size_t fieldAt(std::size_t record, std::size_t field)
{
    // at() throws for a record or field the image lacks instead of reading past the table.
    return kSmall.fieldOffsets.at(record).at(field);
}
std::size_t valueOf(std::size_t record, std::size_t field)
{
    // A field's first four bytes hold its type as a long; RecordFieldType overwrites exactly that
    // long.
    return fieldAt(record, field) + 4;
}
std::size_t fieldTypeAt(std::size_t field)
{
    // The field count is two bytes, and each type after it takes two bytes; FieldCount65535 writes
    // those two count bytes.
    return kSmall.fieldCountOffset + 2 + 2 * field;
}

struct DamagedFile {
    std::string bytes;
    MemoFileProblem problem;
};

struct Damage {
    const char *name;
    std::function<DamagedFile()> make;
};

void PrintTo(const Damage &damage, std::ostream *out)
{
    *out << damage.name;
}

DamagedFile cutTo(std::size_t size, MemoFileFault fault, std::size_t offset)
{
    // Cuts the base to its first size bytes.
    return {kSmall.bytes.substr(0, size), {fault, offset}};
}

DamagedFile withLong(std::size_t at, std::uint32_t value, MemoFileFault fault, std::size_t offset)
{
    std::string bytes = kSmall.bytes;
    // Only the four bytes at the offset change; every other offset of kSmall stays valid.
    putLong(bytes, at, value);
    return {bytes, {fault, offset}};
}

DamagedFile changed(const std::function<void(MemoFileSpec &)> &change, MemoFileFault fault,
                    const std::function<std::size_t(const MemoFileImage &)> &offset)
{
    MemoFileSpec spec = smallFile();
    change(spec);
    // Rebuilding can move later parts, so the expected offset is taken from the rebuilt image, not
    // from kSmall.
    const MemoFileImage image = build(spec);
    return {image.bytes, {fault, offset(image)}};
}

// A memo text whose string starts at the text field's value, after the zero long.
DamagedFile withFirstText(std::string whole, MemoFileFault fault)
{
    // The offset adds 8 for the field's four-byte type and the zero long in front of the string.
    return changed([&](MemoFileSpec &spec) { spec.records[0][3].string = whole; }, fault,
                   [](const MemoFileImage &image) { return image.fieldOffsets[0][3] + 8; });
}

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithTheFaultAndWhereItIs)
{
    const DamagedFile damaged = GetParam().make();
    // A damage that left the bytes as built would test nothing.
    ASSERT_NE(damaged.bytes, kSmall.bytes);
    const MemoFileReading reading = readMemoFile(damaged.bytes);
    EXPECT_FALSE(reading.file);
    // Faults are compared through their reason texts, which EachFaultHasAReasonOfItsOwn keeps
    // distinct, so a mismatch prints as text.
    EXPECT_EQ(reasonText(reading.problem.fault), reasonText(damaged.problem.fault));
    EXPECT_EQ(reading.problem.offset, damaged.problem.offset);
}

using F = MemoFileFault;
// 2^31 is a count or length that turns negative if read as a signed 32-bit value.
constexpr std::uint32_t k2To31 = 0x80000000u;

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    testing::Values(
        Damage{"Empty", [] { return cutTo(0, F::Truncated, 0); }},
        Damage{"HalfATag", [] { return cutTo(2, F::Truncated, 0); }},
        Damage{"WrongTag",
               [] {
                   std::string bytes = kSmall.bytes;
                   // Byte 3 lies in the leading version tag, so changing it is refused at offset
                   // 0.
                   bytes[3] = 'N';
                   return DamagedFile{bytes, {F::VersionTag, 0}};
               }},
        Damage{"PlainText",
               [] {
                   // Text that is no memo file fails on the tag, before any length is read.
                   return DamagedFile{"Dear diary,\n", {F::VersionTag, 0}};
               }},
        Damage{"CutInTheFileName", [] { return cutTo(10, F::StringPastEnd, 4); }},
        Damage{"CutInTheCategoryCount",
               [] {
                   // Two of the count's four bytes remain, and the fault is placed at the count's
                   // start, not at the cut.
                   return cutTo(kSmall.categoryCountOffset + 2, F::Truncated,
                                kSmall.categoryCountOffset);
               }},
        Damage{
            "CutInTheLastLong",
            [] { return cutTo(kSmall.bytes.size() - 1, F::Truncated, kSmall.bytes.size() - 4); }},
        Damage{"CutInAText",
               [] {
                   DamagedFile damaged = changed(
                       [](MemoFileSpec &spec) {
                           spec.records[0][3].string = ansiString(std::string(200, 'm'));
                       },
                       F::StringPastEnd,
                       [](const MemoFileImage &image) { return image.fieldOffsets[0][3] + 8; });
                   // Keeps 101 bytes from where the string starts, fewer than its 200 characters
                   // need.
                   damaged.bytes.resize(damaged.problem.offset + 1 + 100);
                   return damaged;
               }},
        Damage{"TrailingByte",
               [] {
                   // One extra byte after a whole file is refused at the old end.
                   return DamagedFile{kSmall.bytes + '\0', {F::TrailingBytes, kSmall.bytes.size()}};
               }},
        Damage{"RecordNotCounted",
               [] {
                   // The entry count counts fields, 12 for two records of six. A count of 6 ends
                   // the read after the first record and leaves the second over.
                   return withLong(kSmall.entryCountOffset, 6, F::TrailingBytes,
                                   kSmall.recordOffsets[1]);
               }},
        Damage{"CountedRecordMissing",
               [] {
                   return changed(
                       [](MemoFileSpec &spec) {
                           spec.records[0][3].string = ansiString(std::string(200, 'm'));
                           // 18 entries is three records' worth of fields where only two are
                           // written, so the read runs out at the end of the file.
                           spec.countEntries = false;
                           spec.entryCount = 18;
                       },
                       F::Truncated, [](const MemoFileImage &image) { return image.bytes.size(); });
               }},
        Damage{
            "TextLengthPastTheEnd",
            [] { return withFirstText(std::string("\xFF\x00\x10", 3) + "abc", F::StringPastEnd); }},
        Damage{"TextLength2To31",
               [] {
                   // A text length far beyond the file must be refused where the string starts,
                   // not wrapped into a short read.
                   return withFirstText(std::string("\xFF\xFF\xFF\x00\x00\x00\x80", 7) + "abc",
                                        F::StringPastEnd);
               }},
        Damage{"TextLength4GiB",
               [] {
                   return withFirstText(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 7) + "abc",
                                        F::StringPastEnd);
               }},
        Damage{"UnicodeLength2To31",
               [] {
                   return withFirstText(
                       std::string("\xFF\xFE\xFF\xFF\xFF\xFF\x00\x00\x00\x80", 10) + "a\0",
                       F::StringPastEnd);
               }},
        Damage{"UnicodeUnitsPastTheEnd",
               [] {
                   return withFirstText(std::string("\xFF\xFE\xFF\x7F", 4) + "ab",
                                        F::StringPastEnd);
               }},
        Damage{"CategoryCount2To31",
               [] {
                   return withLong(kSmall.categoryCountOffset, k2To31, F::TooManyCategories,
                                   kSmall.categoryCountOffset);
               }},
        Damage{"CategoryCount16",
               [] {
                   // A count of 16 is already too many, not only 2^31.
                   return withLong(kSmall.categoryCountOffset, 16, F::TooManyCategories,
                                   kSmall.categoryCountOffset);
               }},
        // The third category would start where the resource ID is.
        Damage{"CategoryCountOneMore",
               [] {
                   // Raising the count from 2 to 3 makes the reader take the layout's first long
                   // as a third category's index.
                   return withLong(kSmall.categoryCountOffset, 3, F::CategoryIndex,
                                   kSmall.layoutOffset);
               }},
        Damage{"CategoryIndex0",
               [] {
                   // Index 0 and index 16 are both refused at the start of that category.
                   return withLong(kSmall.categoryOffsets[0], 0, F::CategoryIndex,
                                   kSmall.categoryOffsets[0]);
               }},
        Damage{"CategoryIndex16",
               [] {
                   return withLong(kSmall.categoryOffsets[1], 16, F::CategoryIndex,
                                   kSmall.categoryOffsets[1]);
               }},
        Damage{"CategoryIndexTwice",
               [] {
                   // Giving the second category index 1 repeats the first's.
                   return withLong(kSmall.categoryOffsets[1], 1, F::RepeatedCategoryIndex,
                                   kSmall.categoryOffsets[1]);
               }},
        Damage{"FieldsPerRow2To31",
               [] {
                   // The fields per row at layoutOffset + 4 must agree with the field count.
                   return withLong(kSmall.layoutOffset + 4, k2To31, F::FieldCountMismatch,
                                   kSmall.layoutOffset + 4);
               }},
        // The count of 65,535 types runs into the entry count, 12, which is no type.
        Damage{"FieldCount65535",
               [] {
                   DamagedFile damaged = withLong(kSmall.layoutOffset + 4, 0xFFFF,
                                                  F::UnknownFieldType, kSmall.entryCountOffset);
                   // The two-byte field count is set to 65535 too, so it agrees with the long and
                   // the type list is read on.
                   damaged.bytes[kSmall.fieldCountOffset] = '\xFF';
                   damaged.bytes[kSmall.fieldCountOffset + 1] = '\xFF';
                   return damaged;
               }},
        Damage{"UnknownFieldType",
               [] {
                   std::string bytes = kSmall.bytes;
                   bytes[fieldTypeAt(4)] = 7; // bit flags
                   return DamagedFile{bytes, {F::UnknownFieldType, fieldTypeAt(4)}};
               }},
        Damage{"RecordIdPositionOutside",
               [] {
                   // layoutOffset + 8 holds the record ID's field position, and 6 lies past the
                   // six fields numbered 0 to 5.
                   return withLong(kSmall.layoutOffset + 8, 6, F::FieldPosition,
                                   kSmall.layoutOffset + 8);
               }},
        Damage{"StatusPositionOnPosition",
               [] {
                   // The status position is moved onto field 2, and the clash is reported at the
                   // position field's entry, layoutOffset + 16.
                   return withLong(kSmall.layoutOffset + 12, 2, F::FieldPosition,
                                   kSmall.layoutOffset + 16);
               }},
        Damage{"PositionOnTheText",
               [] {
                   // Position 3 is the text field's place, which the position field cannot take.
                   return withLong(kSmall.layoutOffset + 16, 3, F::FieldPosition,
                                   kSmall.layoutOffset + 16);
               }},
        Damage{"NoBooleanField",
               [] {
                   return changed(
                       [](MemoFileSpec &spec) {
                           // The fifth type, which the memo layout needs to be the boolean,
                           // becomes 1. Records are cleared so the spec still builds, and the
                           // fault points at that type.
                           spec.fieldTypes = {1, 1, 1, 5, 1, 1};
                           spec.records.clear();
                       },
                       F::NotMemoLayout,
                       [](const MemoFileImage &image) { return image.fieldCountOffset + 2 + 8; });
               }},
        Damage{"TooFewFields",
               [] {
                   return changed(
                       [](MemoFileSpec &spec) {
                           // With only five types the layout is refused at the field count itself.
                           spec.fieldTypes = {1, 1, 1, 5, 6};
                           spec.records.clear();
                       },
                       F::NotMemoLayout,
                       [](const MemoFileImage &image) { return image.fieldCountOffset; });
               }},
        Damage{"EntryCount2To31",
               [] {
                   return withLong(kSmall.entryCountOffset, k2To31, F::EntryCount,
                                   kSmall.entryCountOffset);
               }},
        Damage{"EntryCountOneMore",
               [] {
                   // Unlike the 18 in CountedRecordMissing, 13 is no whole number of six-field
                   // records, so it is refused at the count.
                   return withLong(kSmall.entryCountOffset, 13, F::EntryCount,
                                   kSmall.entryCountOffset);
               }},
        Damage{"EntryCountOfMostRecords",
               [] {
                   // 0xFFFFFFFC is a multiple of six and passes that check; it is refused as more
                   // records than can be read.
                   return withLong(kSmall.entryCountOffset, 0xFFFFFFFC, F::TooManyRecords,
                                   kSmall.entryCountOffset);
               }},
        Damage{"RecordFieldType",
               [] { return withLong(fieldAt(1, 3), 1, F::FieldTypeMismatch, fieldAt(1, 3)); }},
        Damage{"StringPrefix",
               [] { return withLong(valueOf(0, 3), 1, F::StringPrefix, valueOf(0, 3)); }},
        Damage{"MemoInUndeclaredCategory",
               [] { return withLong(valueOf(1, 5), 3, F::UnknownCategory, valueOf(1, 5)); }},
        Damage{"MemoInCategory16",
               [] { return withLong(valueOf(1, 5), 16, F::UnknownCategory, valueOf(1, 5)); }},
        Damage{"MemoInCategory2To31",
               [] { return withLong(valueOf(0, 5), k2To31, F::UnknownCategory, valueOf(0, 5)); }}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DamagedFileTest, TheUndamagedBaseReads)
{
    // Shows that every refusal above comes from its damage and not from the base.
    ASSERT_TRUE(readMemoFile(kSmall.bytes).file);
}

// A file that lost its end is never taken for a shorter one, and the fault
// is never placed past the end.
TEST(DamagedFileTest, EveryProperPrefixIsRefused)
{
    MemoFileSpec spec = smallFile();
    // A UTF-16 category name and two more memos with other string forms let cuts land inside each
    // kind of string.
    spec.categories[1].name = utf16String(u"Priv\u00E9");
    spec.records.push_back(memo(3, 0, 2, longForm(std::string(300, 'l')), false, 0));
    spec.records.push_back(memo(4, 0, 3, utf16String(u"unicode", true), false, 2));
    const MemoFileImage image = build(spec);
    ASSERT_TRUE(readMemoFile(image.bytes).file);
    // Sizes run from 0 to one byte short of the whole file.
    for (std::size_t size = 0; size < image.bytes.size(); ++size) {
        const std::string_view prefix = std::string_view(image.bytes).substr(0, size);
        const MemoFileReading reading = readMemoFile(prefix);
        ASSERT_FALSE(reading.file) << "cut to " << size;
        // The offset may equal the size, pointing at the end where more bytes were needed.
        EXPECT_LE(reading.problem.offset, size) << "cut to " << size;
        const MemoFileFault fault = reading.problem.fault;
        // TooManyRecords is allowed because a cut file can be too short for the records its count
        // claims.
        EXPECT_TRUE(fault == F::Truncated || fault == F::StringPastEnd ||
                    fault == F::TooManyRecords)
            << "cut to " << size << ": " << reasonText(fault);
    }
}

TEST(MemoFileFaultTest, EachFaultHasAReasonOfItsOwn)
{
    std::vector<std::string_view> reasons;
    // Relies on the faults numbering from 0 without gaps, with TrailingBytes as the last.
    for (int fault = 0; fault <= static_cast<int>(F::TrailingBytes); ++fault) {
        const std::string_view reason = reasonText(static_cast<F>(fault));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(std::count(reasons.begin(), reasons.end(), reason), 0) << reason;
        reasons.push_back(reason);
    }
}

} // namespace
