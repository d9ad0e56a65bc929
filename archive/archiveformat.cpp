// SPDX-License-Identifier: MIT
#include "archiveformat.h"

#include "hexencoding.h"

#include <limits>
#include <stdexcept>
#include <vector>

namespace notepack {
namespace {

// The archive's fixed fields, turned into bytes once from their hex text.
struct FixedFields {
    std::string versionTag = hex2str("0001504D");
    std::string fileName = "C:\\puzzles.mpa";
    std::string emptyTableString = hex2str("00");
    std::string dirtyFlag = hex2str("01000000");
    // Resource ID 64, six fields a row at positions 0, 1 and 2, then the six
    // field types: integer, integer, integer, string, boolean, integer.
    std::string rowLayout = hex2str("40000000"
                                    "06000000"
                                    "00000000"
                                    "01000000"
                                    "02000000"
                                    "0600"
                                    "010001000100050006000100");
    // Record ID 0, status 1, position 0, then the string field's type and the
    // zero long before its value, then the long-form marker.
    std::string recordHead = hex2str("01000000"
                                     "00000000"
                                     "01000000"
                                     "01000000"
                                     "01000000"
                                     "00000000"
                                     "05000000"
                                     "00000000"
                                     "FF");
    // Not private, category index 1.
    std::string recordTail = hex2str("06000000"
                                     "00000000"
                                     "01000000"
                                     "01000000");
};

// Where the private flag and the category index begin in the record's tail.
constexpr std::size_t kPrivateInTail = 4;
constexpr std::size_t kCategoryInTail = 12;
constexpr std::size_t kRecordTailSize = 16;

// Categories get the IDs from 130 up, in the order declared.
constexpr std::int32_t kFirstCategoryId = 130;
constexpr std::int32_t kFieldsPerMemo = 6;

const FixedFields &fixedFields()
{
    static const FixedFields fields;
    return fields;
}

void appendShortString(std::string &out, std::string_view text)
{
    if (text.size() > 254)
        throw std::length_error("a name of the archive is longer than 254 bytes");
    out.push_back(static_cast<char>(text.size()));
    out.append(text);
}

void appendLong(std::string &out, std::int32_t value)
{
    out += hex2str(int2hexstr(value, 4));
}

void checkMemoTextLength(std::size_t length)
{
    if (length > kMaxMemoTextLength)
        throw std::length_error("memo text too long for the archive");
}

void checkMemoCount(std::int32_t memoCount)
{
    if (memoCount < 0 || memoCount > std::numeric_limits<std::int32_t>::max() / kFieldsPerMemo)
        throw std::length_error("too many memos for one archive");
}

void checkAttributes(MemoAttributes attributes)
{
    if (!attributes.valid())
        throw std::out_of_range("a memo's category index must be 1 to 15");
}

std::string makeHeader(std::int32_t memoCount, std::span<const std::string_view> categoryNames)
{
    checkMemoCount(memoCount);
    const auto categoryCount = static_cast<std::int32_t>(categoryNames.size());
    const FixedFields &fixed = fixedFields();
    std::string header;
    header.reserve(128 + 48 * categoryNames.size());
    header += fixed.versionTag;
    appendShortString(header, fixed.fileName);
    header += fixed.emptyTableString;
    appendLong(header, kFirstCategoryId + categoryCount); // the next free category ID
    appendLong(header, categoryCount);
    for (std::int32_t index = 1; index <= categoryCount; ++index) {
        const std::string_view name = categoryNames[index - 1];
        appendLong(header, index);
        appendLong(header, kFirstCategoryId + index - 1);
        header += fixed.dirtyFlag;
        appendShortString(header, name);
        appendShortString(header, name.substr(0, kCategoryShortNameLength));
    }
    header += fixed.rowLayout;
    appendLong(header, memoCount * kFieldsPerMemo);
    return header;
}

} // namespace

std::string MakeArchiveHeader(std::int32_t memoCount, std::string_view categoryName)
{
    return makeHeader(memoCount, {&categoryName, 1});
}

std::string MakeArchiveHeader(std::int32_t memoCount, std::span<const std::string> categoryNames)
{
    if (categoryNames.empty() || categoryNames.size() > kMaxCategoryCount)
        throw std::length_error("an archive declares 1 to 15 categories");
    std::vector<std::string_view> names;
    for (const std::string &name : categoryNames) {
        if (name.empty() || name.size() > kMaxCategoryNameLength)
            throw std::length_error("a category name must be 1 to 15 bytes");
        names.push_back(name);
    }
    return makeHeader(memoCount, names);
}

void setArchiveMemoCount(std::string &archive, std::size_t headerSize, std::int32_t memoCount)
{
    checkMemoCount(memoCount);
    const std::string count = hex2str(int2hexstr(memoCount * kFieldsPerMemo, 4));
    if (headerSize < count.size() || headerSize > archive.size())
        throw std::out_of_range("the header is not at the start of the archive");
    archive.replace(headerSize - count.size(), count.size(), count);
}

std::size_t startMemoRecord(std::string &archive)
{
    archive += fixedFields().recordHead;
    archive.append(2, '\0'); // the text's length, known only once it is converted
    return archive.size();
}

void finishMemoRecord(std::string &archive, std::size_t textStart, MemoAttributes attributes)
{
    const std::size_t length = archive.size() - textStart;
    checkMemoTextLength(length);
    checkAttributes(attributes);
    // Little-endian, like every number in the archive.
    archive[textStart - 2] = static_cast<char>(length & 0xFF);
    archive[textStart - 1] = static_cast<char>(length >> 8);
    archive += fixedFields().recordTail;
    // Both values fit their long's first byte; the other three stay 0.
    const std::size_t tail = archive.size() - kRecordTailSize;
    archive[tail + kPrivateInTail] = attributes.isPrivate ? 1 : 0;
    archive[tail + kCategoryInTail] = static_cast<char>(attributes.categoryIndex);
}

void appendMemoRecord(std::string &archive, std::string_view memoText, MemoAttributes attributes)
{
    // Checked first, so that a wrong record leaves the archive as it was.
    checkMemoTextLength(memoText.size());
    checkAttributes(attributes);
    const std::size_t textStart = startMemoRecord(archive);
    archive += memoText;
    finishMemoRecord(archive, textStart, attributes);
}

std::string MakeMemoRecord(std::string_view memoText, MemoAttributes attributes)
{
    std::string record;
    record.reserve(kMemoRecordOverhead + memoText.size());
    appendMemoRecord(record, memoText, attributes);
    return record;
}

} // namespace notepack
