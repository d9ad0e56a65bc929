// SPDX-License-Identifier: MIT
#pragma once

#include "systemfiles.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace notepack {
struct MemoFile;
}

// notepack-cli --extract: each memo that is not deleted becomes a UTF-8 text
// file, DIRECTORY/CATEGORY/NAME.txt, or DIRECTORY/NAME.txt for Unfiled (see
// memoextraction.h for the names and texts). Nothing is written unless the
// whole archive reads. Nothing is ever replaced: a name that is taken, by a
// file of an earlier run or by anything put there meanwhile, passes to the
// next number; a link in the way of a category's folder is not followed but
// passed over the same way, so no file lands outside DIRECTORY.
class MemoExtractor {
public:
    enum ExitCode { Success = 0, Failure = 1 };

    MemoExtractor(std::string archive, std::string directory, bool title);

    ExitCode run();

private:
    struct CategoryFolder {
        notepack::systemfiles::Folder folder;
        std::string shownPath; // for messages
    };

    bool openTop();
    const CategoryFolder *folderOf(const notepack::MemoFile &file, std::uint32_t categoryIndex);
    bool writeMemo(const CategoryFolder &folder, std::uint32_t categoryIndex,
                   const std::string &stem, const std::string &text);

    std::string m_archive;
    std::string m_directory;
    bool m_title;
    // Nodes of a map stay where they are: files refer to their folder.
    std::map<std::uint32_t, CategoryFolder> m_folders;
    // Per folder and stem, the next number to try, so that a name met many
    // times costs one attempt each time and not one for every earlier one.
    std::unordered_map<std::string, std::size_t> m_nextNumbers;
};
