// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace notepack {

// What readMemoFile finds in a Memo Pad archive (.mpa) or the desktop
// software's memo data file (MemoPad.dat). Every string is a view into the
// bytes that were read, which must outlive it.

// A string as stored: Windows-1252 bytes, or UTF-16 code units, little-endian,
// two bytes each. memostringtext.h turns it into UTF-8.
struct MemoString {
    enum class Encoding : std::uint8_t { Windows1252, Utf16 };

    std::string_view bytes;
    Encoding encoding = Encoding::Windows1252;

    friend bool operator==(const MemoString &, const MemoString &) = default;
};

// Memos refer to their category by its index; 0 is Unfiled, which the file
// does not declare.
inline constexpr std::uint32_t kUnfiledCategoryIndex = 0;
inline constexpr std::uint32_t kHighestCategoryIndex = 15;

struct MemoCategory {
    std::uint32_t index = 0; // 1 to 15
    std::uint32_t id = 0;
    std::uint32_t dirty = 0;
    MemoString name;
    MemoString shortName;
};

// The status bit of a record deleted on the desktop but not yet synchronised.
inline constexpr std::uint32_t kDeletedStatusBit = 0x04;

struct MemoRecord {
    std::size_t offset = 0; // where the record starts in the file
    std::uint32_t recordId = 0;
    std::uint32_t status = 0;
    std::uint32_t position = 0;
    MemoString text;
    bool isPrivate = false;
    std::uint32_t categoryIndex = kUnfiledCategoryIndex; // 0 or a declared category's index

    bool deleted() const { return (status & kDeletedStatusBit) != 0; }
};

// The row layout the header declares: a type for each field, and which
// fields hold the record ID, the status and the position. The memo's own
// fields (text, private flag and category) are the first three of the others.
struct MemoRowLayout {
    std::uint32_t resourceId = 0;
    std::vector<std::uint16_t> fieldTypes;
    std::uint32_t recordIdField = 0;
    std::uint32_t statusField = 0;
    std::uint32_t positionField = 0;
};

struct MemoFile {
    MemoString fileName; // the desktop's path of the file when it was written
    MemoString tableString;
    std::uint32_t nextFreeCategoryId = 0;
    std::vector<MemoCategory> categories; // in file order
    MemoRowLayout layout;
    std::vector<MemoRecord> records; // in file order; a memo's number is its place here plus 1

    // The declared category with that index; nothing for Unfiled.
    const MemoCategory *category(std::uint32_t index) const;
};

} // namespace notepack
