// SPDX-License-Identifier: MIT
#pragma once

#include "memofile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace notepack {

// What a memo becomes when it is taken out of a memo file as a text file:
// the file's name, made from the memo's first line, and its text in UTF-8.

// A memo's file is named after at most this many characters of its first line.
inline constexpr std::size_t kMaxMemoNameCharacters = 60;
// The most bytes one name in a folder may have on the common file systems.
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr std::string_view kMemoFileExtension = ".txt";

struct ExtractedMemo {
    std::string stem; // the file's name without number and extension
    std::string text; // UTF-8
};

// Options: with title, the first line names the file and is left out of its
// text, line break and all, which undoes what a packer's title line added.
ExtractedMemo extractMemo(const MemoRecord &record, std::size_t memoNumber, bool title);

// Text made fit to be one name in a folder: "/", NUL and the other control
// characters become "_", and so does a leading ".", which would hide the
// file, or make "." and ".." of a folder name. Text that is not valid UTF-8
// keeps its bytes.
std::string safeName(std::string_view utf8);

// The name of the folder that a category's memos go to, made safe; empty for
// Unfiled, whose memos go to the top folder. A category with an empty name
// is "category N", N its index.
std::string categoryFolderName(const MemoFile &file, std::uint32_t index);

// The name that stem takes the number-th time it is met: "STEM.txt" the
// first, "STEM (2).txt" the second, and so on. The stem is cut between
// characters where the whole would be longer than kMaxFileNameBytes.
std::string numberedName(std::string_view stem, std::size_t number, std::string_view extension);

} // namespace notepack
