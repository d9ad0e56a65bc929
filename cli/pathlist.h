// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <system_error>
#include <vector>

// Reads the paths of a list file (-T): one a line, or each ended by a NUL
// byte. Empty entries are skipped; a last path needs no ending. "-" reads
// standard input. Paths are bytes, kept as they stand.
class PathList {
public:
    static std::error_code read(const std::string &file, bool nullSeparated,
                                std::vector<std::string> &paths);
};
