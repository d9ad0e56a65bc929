// SPDX-License-Identifier: MIT
#pragma once

#include "memotext.h"
#include "systemfiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace notepack {

// Reads text files one after another and appends their Windows-1252 text, as
// LoadTextFile describes. Each file is opened once, without waiting on
// anything that is not a regular file, and everything else is learnt from
// that open descriptor: its type, its size, which file it is. A file is read
// in one call when its size holds still. A run keeps one reader for all its
// files: a fresh, zero-filled buffer for each small file cost more than
// reading the file.
class TextFileReader {
public:
    struct Result {
        MemoText::Status status = MemoText::Status::Unreadable;
        bool opened = false;         // the file could be opened
        std::uintmax_t fileSize = 0; // for TooLong: the file's size in bytes
        std::error_code error;       // for Unreadable: the system's reason
    };

    // Refuses as TooLong a text longer than a memo holds, without reading a
    // file too long to give one.
    TextFileReader();
    // Reads any file up to longestFile bytes, whatever the length of its
    // text, for a run that cuts long texts into several memos.
    explicit TextFileReader(std::size_t longestFile);

    // Appends the text of the file at path to out. Unless the status is
    // Loaded, out is left as it was. The file identified by leaveOut, if
    // given, is opened but not read: its status is LeftOut.
    Result appendText(std::string &out, const std::string &path,
                      const systemfiles::FileIdentity *leaveOut = nullptr);
    Result appendText(std::string &out, const std::filesystem::path &path)
    {
        return appendText(out, path.string());
    }

private:
    // Files that follow one another in one folder are opened relative to
    // it, which spares the system looking up the whole path each time.
    systemfiles::ReadableFile open(const std::string &path, std::error_code &error);
    // Reads the file whole into m_buffer, or limit + 1 bytes of a longer one;
    // gives the number of bytes read.
    std::optional<std::size_t> readWhole(systemfiles::ReadableFile &file, std::size_t limit,
                                         std::error_code &error);

    std::size_t m_longestFile;
    bool m_limitsText = true;
    // It only grows, and keeps its size as well as its capacity, so each of
    // its bytes is zero-filled once per reader rather than once per file.
    std::string m_buffer;
    systemfiles::Folder m_folder; // open once two files in a row came from it
    std::string m_folderPath;
    std::string m_previousFolderPath;
};

} // namespace notepack
