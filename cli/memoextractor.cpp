// SPDX-License-Identifier: MIT
#include "memoextractor.h"

#include "clierror.h"
#include "readarchive.h"

#include "memoextraction.h"
#include "memofile.h"

#include <algorithm>
#include <optional>
#include <system_error>

namespace sys = notepack::systemfiles;

namespace {

std::string joined(const std::string &folder, const std::string &name)
{
    // Avoids a doubled slash: "out/" and "a" give "out/a", as do "out" and "a".
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

// What openOwnChild reports for an entry that is no folder of its own.
bool isNoFolderOfItsOwn(const std::error_code &error)
{
    // These are the errors of a link or a non-folder in the way; folderOf passes to the next
    // number for them.
    return error == std::errc::too_many_symbolic_link_levels ||
           error == std::errc::not_a_directory || error == std::errc::too_many_links;
}

} // namespace

MemoExtractor::MemoExtractor(std::string archive, std::string directory, bool title)
    : m_archive(std::move(archive))
    , m_directory(std::move(directory))
    , m_title(title)
{
}

MemoExtractor::ExitCode MemoExtractor::run()
{
    // The whole archive is loaded before any folder is made, so an unreadable archive writes
    // nothing.
    ReadArchive archive(m_archive);
    if (const std::optional<std::string> problem = archive.load()) {
        printCliError(*problem);
        return Failure;
    }
    if (!openTop())
        return Failure;
    const notepack::MemoFile &file = archive.file();
    std::size_t number = 0;
    for (const notepack::MemoRecord &record : file.records) {
        // Deleted records are counted too, so a memo's number matches the NUMBER column of --list.
        ++number;
        if (record.deleted())
            continue;
        const CategoryFolder *folder = folderOf(file, record.categoryIndex);
        // Extraction stops at the first failure; files already written stay.
        if (!folder)
            return Failure;
        const notepack::ExtractedMemo memo = notepack::extractMemo(record, number, m_title);
        if (!writeMemo(*folder, record.categoryIndex, memo.stem, memo.text))
            return Failure;
    }
    return Success;
}

// The folder given is made when it is missing, as a last step of its path.
bool MemoExtractor::openTop()
{
    std::error_code error;
    sys::Folder top = sys::Folder::open(m_directory, error);
    // Only a missing folder is made, as the last step of its path.
    if (error == std::errc::no_such_file_or_directory) {
        error = sys::makeFolder(m_directory);
        if (!error)
            top = sys::Folder::open(m_directory, error);
    }
    if (error) {
        printCliError(m_directory + ": " + error.message());
        return false;
    }
    // The top folder is stored under the Unfiled index, so folderOf hands it to Unfiled memos and
    // finds it for every category.
    m_folders.emplace(notepack::kUnfiledCategoryIndex, CategoryFolder{std::move(top), m_directory});
    return true;
}

const MemoExtractor::CategoryFolder *MemoExtractor::folderOf(const notepack::MemoFile &file,
                                                             std::uint32_t categoryIndex)
{
    // Each category's folder is made and opened once, then reused from the map.
    if (const auto known = m_folders.find(categoryIndex); known != m_folders.end())
        return &known->second;
    const CategoryFolder &top = m_folders.at(notepack::kUnfiledCategoryIndex);
    const std::string stem = notepack::categoryFolderName(file, categoryIndex);
    // A name whose entry is no folder of its own moves on to the next number until one opens.
    for (std::size_t number = 1;; ++number) {
        const std::string name = notepack::numberedName(stem, number, {});
        const std::string shown = joined(top.shownPath, name);
        // A folder of that name from before is used as it is.
        std::error_code error = top.folder.makeChild(name);
        // file_exists is let through because an existing folder is used; openOwnChild then
        // decides.
        if (error && error != std::errc::file_exists) {
            printCliError(shown + ": " + error.message());
            return nullptr;
        }
        error.clear();
        sys::Folder folder = top.folder.openOwnChild(name, error);
        if (!error)
            return &m_folders.emplace(categoryIndex, CategoryFolder{std::move(folder), shown})
                        .first->second;
        // Any other opening error ends extraction.
        if (!isNoFolderOfItsOwn(error)) {
            printCliError(shown + ": " + error.message());
            return nullptr;
        }
    }
}

bool MemoExtractor::writeMemo(const CategoryFolder &folder, std::uint32_t categoryIndex,
                              const std::string &stem, const std::string &text)
{
    // The key joins category and stem, so one stem in two folders keeps two counters; a reference
    // into an unordered_map stays valid even when it rehashes.
    std::size_t &next = m_nextNumbers[std::to_string(categoryIndex) + '/' + stem];
    // A counter met for the first time starts at 0 and is raised to 1.
    for (next = std::max<std::size_t>(next, 1);; ++next) {
        const std::string name = notepack::numberedName(stem, next, notepack::kMemoFileExtension);
        std::error_code error;
        sys::CreatedFile created = sys::CreatedFile::create(folder.folder, name, error);
        // Creation fails with file_exists for a name already taken, which passes to the next
        // number.
        if (error == std::errc::file_exists)
            continue;
        const std::string shown = joined(folder.shownPath, name);
        if (!error)
            error = created.write(text);
        if (error) {
            // A file created but not wholly written is removed before the error is reported.
            created.remove();
            printCliError(shown + ": " + error.message());
            return false;
        }
        // The counter moves past the name just used, so two memos with stem "Note" take numbers 1
        // and 2 with one attempt each.
        ++next;
        return true;
    }
}
