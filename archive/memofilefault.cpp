// SPDX-License-Identifier: MIT
#include "memofilefault.h"

namespace notepack {

std::string_view reasonText(MemoFileFault fault)
{
    // Each fault has its own fixed literal, so the view returned stays valid for the whole run of
    // the program.
    switch (fault) {
    case MemoFileFault::VersionTag:
        return "no Memo Pad version tag";
    case MemoFileFault::Truncated:
        return "file ends early";
    case MemoFileFault::StringPastEnd:
        return "string runs past the end of the file";
    case MemoFileFault::TooManyCategories:
        // The 15 here matches kHighestCategoryIndex, the limit that readCategories checks.
        return "more than 15 categories";
    case MemoFileFault::CategoryIndex:
        return "category index not 1 to 15";
    case MemoFileFault::RepeatedCategoryIndex:
        return "category index used twice";
    case MemoFileFault::FieldCountMismatch:
        return "fields per row differ from the field count";
    case MemoFileFault::UnknownFieldType:
        return "unknown field type";
    case MemoFileFault::FieldPosition:
        return "record field position not an integer field";
    case MemoFileFault::NotMemoLayout:
        return "no memo text, private and category fields";
    case MemoFileFault::EntryCount:
        // The entry count counts fields, not records, so it must be a whole multiple of the fields
        // in a row.
        return "entry count not a whole number of records";
    case MemoFileFault::TooManyRecords:
        return "more records than the file can hold";
    case MemoFileFault::FieldTypeMismatch:
        return "field type differs from the layout";
    case MemoFileFault::StringPrefix:
        // Each string value in a record is preceded by a long, and it must be 0.
        return "long before a string is not 0";
    case MemoFileFault::UnknownCategory:
        return "memo in an undeclared category";
    case MemoFileFault::TrailingBytes:
        return "bytes after the last record";
    }
    // This is reached only for a value that names none of the enumerators, as one made by a cast.
    return "unknown fault";
}

} // namespace notepack
