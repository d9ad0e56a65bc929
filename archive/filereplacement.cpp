// SPDX-License-Identifier: MIT
#include "filereplacement.h"

#include "systemfiles.h"

#include <optional>

namespace notepack {

namespace fs = std::filesystem;
using namespace systemfiles;

std::error_code replaceFileContents(const fs::path &destination, std::string_view bytes)
{
    std::error_code error;
    fs::path target = destination;
    // A link is resolved to what it points at, so that the rename replaces that file and leaves
    // the link in place.
    if (fs::is_symlink(fs::symlink_status(target, error))) {
        target = fs::weakly_canonical(target, error);
        if (error)
            return error;
    }
    if (!target.has_filename())
        return std::make_error_code(std::errc::is_a_directory);
    // symlink_status can set error when the destination does not exist yet; a missing file is
    // allowed and is created, so the error is dropped.
    error.clear();
    const fs::path parent = target.parent_path();
    const Folder folder = Folder::open(parent.empty() ? "." : parent.string(), error);
    if (error)
        return error;

    const std::string name = target.filename().string();
    const std::optional<FileFacts> existing = folder.factsOf(name, error);
    // A destination that is not there is no error: existing stays empty, and the file is made with
    // kNewFilePermissions.
    if (error && error != std::errc::no_such_file_or_directory)
        return error;
    // Renaming over a folder, a device or a pipe would replace it, not write to it.
    if (existing && existing->type == EntryType::Folder)
        return std::make_error_code(std::errc::is_a_directory);
    if (existing && existing->type != EntryType::File)
        return notRegularFileError();

    constexpr unsigned kNewFilePermissions = 0666;
    NewFile file;
    // Each step returns on its first error, before commit, so an existing file keeps its old
    // content.
    if ((error = file.create(folder, name, existing ? existing->permissions : kNewFilePermissions,
                             existing ? &*existing : nullptr)))
        return error;
    if ((error = file.write(bytes)))
        return error;
    return file.commit();
}

} // namespace notepack
