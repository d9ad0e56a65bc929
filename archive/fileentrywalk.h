// SPDX-License-Identifier: MIT
#pragma once

#include "systemfiles.h"

#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace notepack {

// One row of the file list. Column 2 followed directly by column 1 is always
// the file's absolute path: for a file found in a folder, column 1 is its name
// and column 2 the folder's path ending in "/"; for a file given by itself,
// column 1 is empty and column 2 its whole path.
struct FileRow {
    std::string name; // shown
    std::string column1;
    std::string column2;

    std::string path() const { return column2 + column1; }
    bool operator==(const FileRow &) const = default;
};

// Turns file-system entries into file rows. A file given by itself is one
// row. A folder is walked depth-first in name order (naturalLess unless the
// caller gives another): its files become rows, hidden files (names starting
// with ".") are skipped, sub-folders are walked whatever their name, and
// links are followed. Each folder is walked at most once for one entry, so a
// link back up the tree ends and links that meet again stay linear. Named
// pipes, sockets and devices in a folder add nothing. The walk goes relative
// to each folder it has open, so trees deeper than the longest path the
// system takes are walked too.
//
// Each entry's type comes from its folder's listing; only links, and entries
// whose type the listing does not know, are looked up.
class FileEntryWalk {
public:
    using RowSink = std::function<void(FileRow &&)>;
    // Called once for every folder entry looked at, so that a caller with an
    // event loop can yield there.
    using EntryHook = std::function<void()>;
    // Whether name a comes before name b among a folder's entries.
    using NameOrder = std::function<bool(std::string_view, std::string_view)>;

    // Called, with the system's reason, for everything inside a walked
    // folder that the walk cannot reach: a folder that cannot be opened or
    // listed (to its end), a link whose target is gone, an entry gone since
    // the listing. The walk goes on without it. Hidden entries that cannot
    // be reached are not reported, as they would not be listed anyway.
    struct Unreachable {
        const std::string &path;
        std::error_code error;
        bool isFolder; // its files are left out
    };
    using UnreachableHook = std::function<void(const Unreachable &)>;

    explicit FileEntryWalk(RowSink sink, EntryHook onEntry = {}, std::stop_token stop = {});
    void setNameOrder(NameOrder before);
    void setUnreachableHook(UnreachableHook hook);

    // Adds the rows for one entry: a file, or a folder and all below it.
    // An entry that is not there adds nothing and gives the reason; a
    // folder that cannot be opened is reported as unreachable. A relative
    // entry is taken from the current folder as it was at the first one.
    std::error_code addEntry(const std::filesystem::path &entry);

    // While the sink is called: the name, as its folder lists it, of the
    // sub-folder of the walked entry that the row was found under, at any
    // depth; empty for a file at the entry's top level and for an entry
    // that is a file.
    const std::string &topFolder() const { return m_topFolder; }

private:
    void walkFolder(const systemfiles::Folder &folder, const std::string &folderPath, bool isTop);
    void walkSubFolder(const systemfiles::Folder &child, const std::string &folderPath,
                       const std::string &name, bool isTop);
    void report(const std::string &path, std::error_code error, bool isFolder) const;

    RowSink m_sink;
    EntryHook m_onEntry;
    std::stop_token m_stop;
    NameOrder m_before;
    UnreachableHook m_onUnreachable;
    std::filesystem::path m_currentFolder; // for relative entries; taken once
    std::string m_topFolder;
    // The folders walked for the current entry.
    std::unordered_set<systemfiles::FileIdentity, systemfiles::FileIdentityHash> m_walked;
};

// The rows for one entry, collected; for callers without an event loop.
std::vector<FileRow> rowsForEntry(const std::filesystem::path &entry);

} // namespace notepack
