// SPDX-License-Identifier: MIT
#pragma once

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

// What a run tells its caller after each path.
struct MemoProgress {
    int memoNumber = 0;                 // the path's number, counting from 1
    std::string_view currentFileName;   // of the file opened last in this run
    std::string_view path;              // of this memo's file
    MemoText::Status status = MemoText::Status::Unreadable; // LeftOut: no memo
    std::size_t textLength = 0;         // in bytes, as written
    std::error_code error;              // for Unreadable: the system's reason
};
using ProgressCallback = std::function<void(const MemoProgress &)>;

// How a run ended, as facts; each program words them for its own users.
struct ConversionResult {
    enum class Outcome {
        Written,     // the archive is at the destination
        Stopped,     // told to stop: nothing written
        MemoTooLong, // a file's text does not fit a memo: nothing written
        WriteFailed, // the destination could not be written: left as it was
    };

    Outcome outcome = Outcome::Written;
    std::string path;           // the file too long, or the destination
    std::uintmax_t fileSize = 0; // for MemoTooLong
    std::error_code error;      // for WriteFailed: the system's reason

    bool succeeded() const { return outcome == Outcome::Written; }
};

// How a run treats its files, beyond reading each into one memo.
struct ConversionOptions {
    // The file the archive will replace, when it exists: met among the
    // inputs, it adds no memo rather than be packed into its own successor.
    std::optional<systemfiles::FileIdentity> leaveOut;
};

// Packs the files at paths, in order, into one archive in memory with the
// given category (Windows-1252, at most 254 bytes), which ends up in archive.
// A file that cannot be read gives an empty memo. progress is called once
// after each path; stop is looked at right after it. Only a Written outcome
// leaves a whole archive; it is not written anywhere.
ConversionResult BuildArchive(const std::vector<std::string> &paths, std::string_view category,
                              std::string &archive, const ConversionOptions &options = {},
                              const ProgressCallback &progress = {}, std::stop_token stop = {});

// BuildArchive, then the archive written to destination in one piece
// (replaceFileContents). A stopped run writes nothing.
ConversionResult ConvertFiles(const std::vector<std::string> &paths, std::string_view category,
                              const std::filesystem::path &destination,
                              const ProgressCallback &progress = {}, std::stop_token stop = {});

} // namespace notepack
