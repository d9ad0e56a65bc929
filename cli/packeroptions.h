// SPDX-License-Identifier: MIT
#pragma once

#include "memopreparer.h"

#include <string>
#include <vector>

// What the command line asks notepack-cli to do. Names are the bytes they
// were given in: a name need not be valid UTF-8.
struct PackerOptions {
    std::vector<std::string> inputs;     // files and folders in argument order
    std::vector<std::string> pathLists;  // files of paths to pack after them; "-" is standard input
    bool nullSeparated = false;          // the lists' paths end in NUL, not a line break
    std::string archive = "archive.mpa"; // "-" is standard output
    std::string category = "test";       // Windows-1252
    // Each top-level sub-folder of a folder given names the category of the
    // files under it; the rest go to category.
    bool folderCategories = false;
    notepack::MemoOptions memo;
    bool quiet = false;
    bool force = false; // replace a destination that is no archive, or read-only

    // Instead of packing, an archive may be read back.
    enum class Action { Pack, List, Extract };
    Action action = Action::Pack;
    std::string readArchive;     // the archive to list or extract
    std::string directory = "."; // where to extract it; memo.title: the first line names
                                 // the memo's file and is left out of it
};
