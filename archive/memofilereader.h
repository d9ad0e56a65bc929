// SPDX-License-Identifier: MIT
#pragma once

#include "memofile.h"
#include "memofilefault.h"

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace notepack {

// The file read to its end, or the first fault and where it is.
struct MemoFileReading {
    std::optional<MemoFile> file;
    MemoFileProblem problem; // when there is no file
};

// Reads a Memo Pad archive or memo data file whole and checks all of it: the
// version tag; the categories (at most 15, indexes 1 to 15, none twice); the
// row layout and that it holds a memo's fields; every record's field types
// against the layout, every length against the bytes left, every memo's
// category against those declared; and that the records the entry count
// claims end exactly at the end of the bytes. The file's strings are views
// into bytes, which must outlive it. Memory stays in proportion to the bytes
// given, whatever counts they hold.
MemoFileReading readMemoFile(std::string_view bytes);
// The file's views would outlive a temporary string. Bytes is deduced as a
// plain std::string for a temporary only; an lvalue makes it a reference.
template <typename Bytes>
concept TemporaryString = std::same_as<Bytes, std::string>;
template <TemporaryString Bytes>
MemoFileReading readMemoFile(Bytes &&bytes) = delete;

} // namespace notepack
