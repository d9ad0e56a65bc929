// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// notepack-cli --list: one line a memo on standard output, in the order of
// the archive, with five fields separated by tabs:
//   NUMBER  CATEGORY  FLAGS  SIZE  FIRST LINE
// NUMBER counts the records from 1; CATEGORY is the category's name, Unfiled
// for none; FLAGS is "private", "deleted", "private,deleted" or "-"; SIZE is
// the text's size in the archive, in bytes; FIRST LINE is at most 60
// characters of it, in UTF-8. In the names and the line a tab shows as a
// space and every other control character as "?", so that a line always has
// its five fields and nothing in an archive can steer a terminal.
class MemoLister {
public:
    enum ExitCode { Success = 0, Failure = 1 };

    explicit MemoLister(std::string archive);

    ExitCode run() const;

private:
    std::string m_archive;
};
