// SPDX-License-Identifier: MIT
#pragma once

#include "memofile.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// An archive that --list or --extract reads: the file read whole through one
// descriptor and checked to its end. The memo file's strings are views into
// the bytes this object holds, so it can be moved but its bytes never are.
class ReadArchive {
public:
    explicit ReadArchive(std::string name);

    // Reads and checks the file. On failure, returns the error line to print
    // after "notepack-cli: ", which names the file.
    std::optional<std::string> load();

    const std::string &name() const { return m_name; }
    // After a successful load.
    const notepack::MemoFile &file() const { return *m_file; }

private:
    std::optional<std::string> readWhole();

    std::string m_name;
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = 0;
    std::optional<notepack::MemoFile> m_file;
};
