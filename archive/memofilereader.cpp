// SPDX-License-Identifier: MIT
#include "memofilereader.h"

#include "memobytecursor.h"
#include "memorowreader.h"

#include <algorithm>
#include <cstdint>

namespace notepack {
namespace {

constexpr std::string_view kVersionTag{"\x00\x01\x50\x4D", 4};

void readVersionTag(MemoByteCursor &in)
{
    // A file too short for the tag is not a memo file either, unless what
    // there is of it starts the tag.
    const std::string_view start = in.bytes(std::min(in.bytesLeft(), kVersionTag.size()));
    if (start != kVersionTag.substr(0, start.size()))
        MemoByteCursor::fail(MemoFileFault::VersionTag, 0);
    if (start.size() < kVersionTag.size())
        MemoByteCursor::fail(MemoFileFault::Truncated, 0);
}

// Reads the category table; gives a mask with bit i set for each index i a
// memo may name, Unfiled's 0 included.
std::uint32_t readCategories(MemoByteCursor &in, std::vector<MemoCategory> &categories)
{
    const std::size_t countOffset = in.offset();
    const std::uint32_t count = in.longValue();
    if (count > kHighestCategoryIndex)
        MemoByteCursor::fail(MemoFileFault::TooManyCategories, countOffset);
    std::uint32_t declared = 1u << kUnfiledCategoryIndex;
    for (std::uint32_t i = 0; i < count; ++i) {
        MemoCategory category;
        const std::size_t indexOffset = in.offset();
        category.index = in.longValue();
        if (category.index == kUnfiledCategoryIndex || category.index > kHighestCategoryIndex)
            MemoByteCursor::fail(MemoFileFault::CategoryIndex, indexOffset);
        if ((declared >> category.index & 1) != 0)
            MemoByteCursor::fail(MemoFileFault::RepeatedCategoryIndex, indexOffset);
        declared |= 1u << category.index;
        category.id = in.longValue();
        category.dirty = in.longValue();
        category.name = in.string();
        category.shortName = in.string();
        categories.push_back(category);
    }
    return declared;
}

MemoFile readWhole(std::string_view bytes)
{
    MemoByteCursor in(bytes);
    MemoFile file;
    readVersionTag(in);
    file.fileName = in.string();
    file.tableString = in.string();
    file.nextFreeCategoryId = in.longValue();
    const std::uint32_t declaredCategories = readCategories(in, file.categories);

    const MemoRowReader rows = MemoRowReader::read(in);
    file.layout = rows.layout();

    // The count is of fields; the layout has at least the memo's six.
    const std::size_t entryCountOffset = in.offset();
    const std::uint32_t entryCount = in.longValue();
    if (entryCount % rows.fieldCount() != 0)
        MemoByteCursor::fail(MemoFileFault::EntryCount, entryCountOffset);
    const std::uint64_t recordCount = entryCount / rows.fieldCount();
    if (recordCount * rows.smallestRecordSize() > in.bytesLeft())
        MemoByteCursor::fail(MemoFileFault::TooManyRecords, entryCountOffset);

    for (std::uint64_t i = 0; i < recordCount; ++i)
        file.records.push_back(rows.readRecord(in, declaredCategories));
    if (!in.atEnd())
        MemoByteCursor::fail(MemoFileFault::TrailingBytes, in.offset());
    return file;
}

} // namespace

MemoFileReading readMemoFile(std::string_view bytes)
{
    MemoFileReading reading;
    try {
        reading.file = readWhole(bytes);
    } catch (const MemoFileProblem &problem) {
        reading.problem = problem;
    }
    return reading;
}

} // namespace notepack
