// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace notepack {

// Why a file is not a Memo Pad archive or memo data file that reads to its end.
enum class MemoFileFault {
    VersionTag,            // the file does not start with the Memo Pad version tag
    Truncated,             // the file ends inside a number
    StringPastEnd,         // a string's length runs past the end of the file
    TooManyCategories,     // more than 15 categories
    CategoryIndex,         // a category index outside 1 to 15
    RepeatedCategoryIndex, // two categories with the same index
    FieldCountMismatch,    // the fields per row differ from the number of field types
    UnknownFieldType,      // a field type whose values cannot be read
    FieldPosition,         // a record ID, status or position field missing or not an integer
    NotMemoLayout,         // no text, private and category fields in the layout
    EntryCount,            // the entry count is not a whole number of rows
    TooManyRecords,        // more records claimed than the bytes left could hold
    FieldTypeMismatch,     // a record's field type differs from the layout
    StringPrefix,          // the long in front of a string value is not 0
    UnknownCategory,       // a memo in a category that the file does not declare
    TrailingBytes,         // bytes after the last record
};

// A short reason in lower case, such as "string runs past the end of the
// file", to be followed by the offset.
std::string_view reasonText(MemoFileFault fault);

// The first fault found and where: the offset, counting from 0, of the item
// at fault (for Truncated, of the number that does not fit; for StringPastEnd,
// of the string's first length byte).
struct MemoFileProblem {
    MemoFileFault fault = MemoFileFault::Truncated;
    std::size_t offset = 0;

    friend bool operator==(const MemoFileProblem &, const MemoFileProblem &) = default;
};

} // namespace notepack
