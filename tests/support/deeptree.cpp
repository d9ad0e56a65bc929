// SPDX-License-Identifier: MIT
#include "deeptree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Every folder is opened read-only, as a directory and closed on exec. The descriptors serve only
// as bases for the *at calls, so no path longer than one name is ever handed to the system.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// Removes name in parent and all below it, an entry at a time.
void removeAt(int parent, const char *name)
{
    // O_NOFOLLOW makes a symbolic link fail to open as a folder, so it is unlinked like a file and
    // its target is left alone. Anything else that will not open as a folder is unlinked the same
    // way.
    const int folder = openat(parent, name, kFolderFlags | O_NOFOLLOW);
    if (folder < 0) {
        unlinkat(parent, name, 0);
        return;
    }
    std::vector<std::string> names;
    // fdopendir takes over the descriptor it is given, so it gets a duplicate, and closedir leaves
    // folder open for the removals below. The names are gathered and the listing is closed before
    // anything is removed.
    if (DIR *listing = fdopendir(dup(folder))) {
        while (const dirent *entry = readdir(listing)) {
            const std::string_view entryName = entry->d_name;
            if (entryName != "." && entryName != "..")
                names.emplace_back(entryName);
        }
        closedir(listing);
    }
    for (const std::string &entry : names)
        removeAt(folder, entry.c_str());
    close(folder);
    unlinkat(parent, name, AT_REMOVEDIR);
}

} // namespace

DeepTree::DeepTree(const std::filesystem::path &base, int levels, const std::string &name,
                   std::string_view text)
    : m_base(base)
    , m_name(name)
    , m_bottomFile(base)
{
    // Each level is opened relative to the one above, and the one above is then closed. If an open
    // fails, folder becomes negative and the loop stops. The openat of bottom.txt then fails too,
    // and m_made stays false. mkdirat's result is not checked, so an existing folder of that name
    // is simply entered.
    int folder = open(base.c_str(), kFolderFlags);
    for (int level = 0; level < levels && folder >= 0; ++level) {
        mkdirat(folder, name.c_str(), 0755);
        const int next = openat(folder, name.c_str(), kFolderFlags);
        close(folder);
        folder = next;
        m_bottomFile /= name;
    }
    m_bottomFile /= "bottom.txt";
    const int file = openat(folder, "bottom.txt", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // made() is true only when the whole text went out in a single write.
    m_made =
        file >= 0 && write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (file >= 0)
        close(file);
    if (folder >= 0)
        close(folder);
}

DeepTree::~DeepTree()
{
    // Removal starts again from base and walks down by name, one folder at a time, so it works
    // however deep the chain is.
    const int base = open(m_base.c_str(), kFolderFlags);
    if (base >= 0) {
        removeAt(base, m_name.c_str());
        close(base);
    }
}
