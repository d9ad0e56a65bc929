// SPDX-License-Identifier: MIT
#include "fileentrywalk.h"

#include "naturalorder.h"

#include <algorithm>
#include <utility>

namespace notepack {
namespace {

namespace fs = std::filesystem;
using systemfiles::EntryType;

constexpr char kSeparator = '/';

// An absolute path without "." or ".." parts and without a trailing
// separator, so that names and folder paths come out clean.
fs::path cleanAbsolute(const fs::path &entry, const fs::path &currentFolder)
{
    // For "/a/./b/" the normal form is "/a/b/", which has no filename, so the parent step gives
    // "/a/b". The root "/" has no relative path and stays as it is.
    fs::path path = (entry.is_absolute() ? entry : currentFolder / entry).lexically_normal();
    if (!path.has_filename() && path.has_relative_path())
        path = path.parent_path();
    return path;
}

} // namespace

FileEntryWalk::FileEntryWalk(RowSink sink, EntryHook onEntry, std::stop_token stop)
    : m_sink(std::move(sink))
    , m_onEntry(std::move(onEntry))
    , m_stop(std::move(stop))
    , m_before(naturalLess)
{
}

void FileEntryWalk::setNameOrder(NameOrder before)
{
    m_before = std::move(before);
}

void FileEntryWalk::setUnreachableHook(UnreachableHook hook)
{
    m_onUnreachable = std::move(hook);
}

std::error_code FileEntryWalk::addEntry(const fs::path &entry)
{
    std::error_code error;
    // Asked once: a long list of relative entries would ask for each.
    if (m_currentFolder.empty() && !entry.is_absolute())
        m_currentFolder = fs::current_path(error);
    if (error)
        return error;
    // Cleared for every entry, so that rows from an entry that is a file report an empty top
    // folder.
    m_topFolder.clear();
    const std::string path = cleanAbsolute(entry, m_currentFolder).string();
    const std::optional<systemfiles::FileFacts> facts = systemfiles::factsOfPath(path, error);
    if (!facts)
        return error;
    // Anything other than a folder becomes one row, with column1 empty and the whole path in
    // column2.
    if (facts->type != EntryType::Folder) {
        m_sink({.name = fs::path(path).filename().string(), .column1 = {}, .column2 = path});
        return {};
    }
    // It is there, but cannot be walked: as for a folder met in a walk.
    const systemfiles::Folder folder = systemfiles::Folder::open(path, error);
    if (!folder) {
        report(path, error, true);
        return {};
    }
    // Reset for each entry, so a later entry may walk the same folders again. The top folder is
    // recorded so that a link back to it is not followed.
    m_walked.clear();
    m_walked.insert(folder.identity());
    // The folder path always ends in one separator. The root already ends in one, so it does not
    // become "//".
    walkFolder(folder, path.back() == kSeparator ? path : path + kSeparator, true);
    return {};
}

void FileEntryWalk::walkFolder(const systemfiles::Folder &folder, const std::string &folderPath,
                               bool isTop)
{
    std::error_code listingError;
    std::vector<systemfiles::FolderEntry> entries = folder.list(listingError);
    // The trailing separator is removed for the report, and the walk goes on with whatever entries
    // were listed.
    if (listingError)
        report(folderPath.substr(0, folderPath.size() - 1), listingError, true);
    std::ranges::sort(entries, m_before, &systemfiles::FolderEntry::name);

    for (systemfiles::FolderEntry &entry : entries) {
        if (m_onEntry)
            m_onEntry();
        // Stopping is checked before each entry, after the hook, and each enclosing level checks
        // again at its next entry.
        if (m_stop.stop_requested())
            return;
        const bool hidden = entry.name.starts_with('.');
        EntryType type = entry.type;
        if (type == EntryType::Link || type == EntryType::Unknown) {
            std::error_code error;
            const std::optional<systemfiles::FileFacts> facts = folder.factsOf(entry.name, error);
            if (!facts && !hidden)
                report(folderPath + entry.name, error, false);
            // An entry that cannot be looked up counts as Other, so it adds no row.
            type = facts ? facts->type : EntryType::Other;
        }
        if (type == EntryType::Folder) {
            std::error_code error;
            const systemfiles::Folder child = folder.openChild(entry.name, error);
            if (!child)
                report(folderPath + entry.name, error, true);
            else if (m_walked.insert(child.identity()).second)
                walkSubFolder(child, folderPath, entry.name, isTop);
        } else if (type == EntryType::File && !hidden) {
            // Designated initializers run in member order, so name copies entry.name before
            // column1 moves from it.
            m_sink({.name = entry.name, .column1 = std::move(entry.name), .column2 = folderPath});
        }
    }
}

void FileEntryWalk::walkSubFolder(const systemfiles::Folder &child, const std::string &folderPath,
                                  const std::string &name, bool isTop)
{
    // Only a sub-folder directly under the entry sets the top folder; deeper levels keep it. It is
    // cleared afterwards, so files listed later at the top level report it empty.
    if (isTop)
        m_topFolder = name;
    walkFolder(child, folderPath + name + kSeparator, false);
    if (isTop)
        m_topFolder.clear();
}

void FileEntryWalk::report(const std::string &path, std::error_code error, bool isFolder) const
{
    if (m_onUnreachable)
        m_onUnreachable({.path = path, .error = error, .isFolder = isFolder});
}

std::vector<FileRow> rowsForEntry(const fs::path &entry)
{
    std::vector<FileRow> rows;
    // No entry hook, stop token or unreachable hook is set here, and the error that addEntry
    // returns is discarded.
    FileEntryWalk([&rows](FileRow &&row) { rows.push_back(std::move(row)); }).addEntry(entry);
    return rows;
}

} // namespace notepack
