// SPDX-License-Identifier: MIT
#pragma once

#include "memopreparer.h"
#include "memotext.h"
#include "systemfiles.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace notepack {

// A run that splits long texts reads files up to this size, so that a file
// of any sensible length can be packed.
inline constexpr std::size_t kMaxSplitFileBytes = 64 * 1024 * 1024;

// What a run tells its caller after each path.
struct MemoProgress {
    int memoNumber = 0;                                     // the path's number, counting from 1
    std::string_view currentFileName;                       // of the file opened last in this run
    std::string_view path;                                  // of this memo's file
    MemoText::Status status = MemoText::Status::Unreadable; // LeftOut: no memo
    std::size_t textLength = 0;  // in bytes, as prepared, before any split
    std::size_t memoCount = 0;   // written for it: several when split, none when left out
    std::size_t longestText = 0; // of those memos, in bytes
    std::error_code error;       // for Unreadable: the system's reason
};
using ProgressCallback = std::function<void(const MemoProgress &)>;

// How a run ended, as facts; each program words them for its own users.
struct ConversionResult {
    enum class Outcome {
        Written,           // the archive is at the destination
        Stopped,           // told to stop: nothing written
        MemoTooLong,       // a file's text does not fit a memo: nothing written
        FileTooLong,       // a file is too long to be read and split: nothing written
        TooManyCategories, // more than an archive holds: nothing read or written
        WriteFailed,       // the destination could not be written: left as it was
    };

    Outcome outcome = Outcome::Written;
    std::string path;            // the file too long, or the destination
    std::uintmax_t fileSize = 0; // for MemoTooLong and FileTooLong, when the file is
    std::size_t memoLength = 0;  // for MemoTooLong, when the memo the options make is
    std::error_code error;       // for WriteFailed: the system's reason
    // For TooManyCategories: every one asked for, in Windows-1252.
    std::vector<std::string> categories;

    bool succeeded() const { return outcome == Outcome::Written; }
};

// How a run treats its files, beyond reading each into one memo.
struct ConversionOptions {
    // The file the archive will replace, when it exists: met among the
    // inputs, it adds no memo rather than be packed into its own successor.
    std::optional<systemfiles::FileIdentity> leaveOut;
    // How each memo is made from its file's text. With a split, files up to
    // kMaxSplitFileBytes are read.
    MemoOptions memo;
    // Each path's category (Windows-1252, 1 to kMaxCategoryNameLength
    // bytes), or nothing to put every memo in the run's category. Names equal
    // apart from letter case are one category; the header declares them in
    // the order of their first memos.
    std::vector<std::string> categories;
};

// Packs the files at paths, in order, into one archive in memory with the
// given category (Windows-1252, at most 254 bytes), which ends up in archive.
// A file that cannot be read gives an empty memo (made as the options make
// any memo). progress is called once after each path; stop is looked at
// right after it. Only a Written outcome leaves a whole archive; it is not
// written anywhere. Without options, a file's text is its memo, and the one
// category its header declares is the given one.
// Throws std::invalid_argument for options that do not fit the paths, and
// std::out_of_range for a split limit outside kMinSplitBytes to
// kMaxSplitBytes.
ConversionResult BuildArchive(const std::vector<std::string> &paths, std::string_view category,
                              std::string &archive, const ConversionOptions &options = {},
                              const ProgressCallback &progress = {}, std::stop_token stop = {});

// BuildArchive, then the archive written to destination in one piece
// (replaceFileContents). A stopped run writes nothing.
ConversionResult ConvertFiles(const std::vector<std::string> &paths, std::string_view category,
                              const std::filesystem::path &destination,
                              const ProgressCallback &progress = {}, std::stop_token stop = {});

} // namespace notepack
