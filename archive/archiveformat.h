// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace notepack {

// The desktop software reads the archive's strings the way its class library
// writes them: a 2-byte length of FFFE announces a UTF-16 string and FFFF a
// 4-byte length, so a memo of 65,534 or 65,535 bytes would be misread and
// everything after it lost. 65,533 bytes is the longest memo that reads back.
inline constexpr std::size_t kMaxMemoTextLength = 65533;

// The handheld's Memo Pad edits memos only up to this size; longer ones still
// import.
inline constexpr std::size_t kMemoPadEditLimit = 4096;

// A memo record is this many bytes plus the length of its text.
inline constexpr std::size_t kMemoRecordOverhead = 51;

// Category names are at most 15 characters on the handheld; the short name is
// the first 8 of them.
inline constexpr std::size_t kMaxCategoryNameLength = 15;
inline constexpr std::size_t kCategoryShortNameLength = 8;

// The handheld has 16 category slots, and Unfiled takes one of them.
inline constexpr std::size_t kMaxCategoryCount = 15;

// What a memo record holds besides its text. Index i stands for the i-th
// category the header declares, counting from 1.
struct MemoAttributes {
    std::uint32_t categoryIndex = 1;
    bool isPrivate = false;

    bool valid() const { return categoryIndex >= 1 && categoryIndex <= kMaxCategoryCount; }
};

// The archive header for memoCount memos, declaring one category. The
// category name is Windows-1252 text of at most 254 bytes (the short-string
// limit); with "test" the header is 88 bytes.
// Throws std::length_error for a category name or memo count the format
// cannot hold.
std::string MakeArchiveHeader(std::int32_t memoCount, std::string_view categoryName);

// The archive header for memoCount memos, declaring the categories in the
// order given, with indexes 1 to n and IDs 130 to 129 + n. Each name is
// Windows-1252 text of 1 to kMaxCategoryNameLength bytes. With the one name
// "test" it is the header above.
// Throws std::length_error for no category, more than kMaxCategoryCount, a
// name of the wrong length or a memo count the format cannot hold.
std::string MakeArchiveHeader(std::int32_t memoCount, std::span<const std::string> categoryNames);

// Rewrites the number of memos that a header of headerSize bytes at the start
// of archive declares, for a run that learns it only once its memos are
// written.
// Throws std::length_error for a memo count the format cannot hold and
// std::out_of_range for a headerSize that cannot be the header's.
void setArchiveMemoCount(std::string &archive, std::size_t headerSize, std::int32_t memoCount);

// One memo record: 51 bytes plus the Windows-1252 text.
// Throws std::length_error for a text longer than kMaxMemoTextLength and
// std::out_of_range for a category index outside 1 to kMaxCategoryCount.
std::string MakeMemoRecord(std::string_view memoText, MemoAttributes attributes = {});

// Appends the record of MakeMemoRecord to archive without a temporary; on an
// error the archive is left as it was.
void appendMemoRecord(std::string &archive, std::string_view memoText,
                      MemoAttributes attributes = {});

// A record in two steps, so that a file's text can be converted straight onto
// the end of the archive: startMemoRecord appends the bytes before the text
// and returns where the text begins; once the text is appended,
// finishMemoRecord fills in its length and appends the bytes after it.
// finishMemoRecord throws as MakeMemoRecord does.
std::size_t startMemoRecord(std::string &archive);
void finishMemoRecord(std::string &archive, std::size_t textStart, MemoAttributes attributes = {});

} // namespace notepack
