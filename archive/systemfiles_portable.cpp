// SPDX-License-Identifier: MIT
// systemfiles.h with the standard library alone, for systems without POSIX.
// It cannot open a file before knowing what it is, so a file swapped for a
// pipe between the look and the open can still block; it cannot flush to the
// disk; and a file's identity is its canonical path.
#include "systemfiles.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <random>

namespace notepack::systemfiles {
namespace {

namespace fs = std::filesystem;

// Set by setReplacementStepHook; reach calls it at each step of a replacement and does nothing
// while it is nullptr.
ReplacementStepHook g_stepHook = nullptr;
// The temporary file that a terminating signal removes.
fs::path g_pendingRemoval;

void reach(ReplacementStep step)
{
    if (g_stepHook)
        g_stepHook(step);
}

// A failed call that leaves errno at 0 still yields a nonzero code, EIO, so a caller never takes
// the failure for success.
std::error_code lastError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

std::error_code writeAll(std::FILE *stream, std::string_view bytes)
{
    // Cleared first so that a short write or a failed flush that sets no errno reports EIO through
    // lastError rather than some older errno.
    errno = 0;
    // Each write is flushed before it returns, so the bytes have left the stream's buffer; a short
    // fwrite and a failed flush both fail the whole write.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size() ||
        std::fflush(stream) != 0)
        return lastError();
    return {};
}

EntryType typeOf(const fs::file_status &status)
{
    if (fs::is_regular_file(status))
        return EntryType::File;
    if (fs::is_directory(status))
        return EntryType::Folder;
    // fs::status follows links, so Link can only come from a symlink_status, as list passes.
    return fs::is_symlink(status) ? EntryType::Link : EntryType::Other;
}

std::optional<FileFacts> factsAt(const fs::path &path, std::error_code &error)
{
    const fs::file_status status = fs::status(path, error);
    if (error)
        return std::nullopt;
    FileFacts facts;
    facts.type = typeOf(status);
    // The perms values share the POSIX mode layout, so the mask keeps the same permission bits
    // that a mode's 07777 would.
    facts.permissions = static_cast<unsigned>(status.permissions()) & 07777;
    std::error_code ignored;
    if (facts.type == EntryType::File)
        facts.size = fs::file_size(path, ignored);
    // Identity is a hash of the canonical path stored as the inode, with the device left 0; two
    // paths to one file canonicalise alike and so compare equal.
    facts.identity.inode = std::hash<std::string>()(fs::canonical(path, ignored).string());
    return facts;
}

// Removes the pending temporary file, then restores the default action and raises the signal again
// so the program ends with that signal's status.
void removePendingAndEnd(int signal)
{
    if (!g_pendingRemoval.empty())
        std::remove(g_pendingRemoval.c_str());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void Descriptor::reset(int value)
{
    m_value = value;
}

// Nothing is held open: the folder only records its path after checking that it leads to a folder,
// and every later lookup goes through m_path. On any error the result stays empty and tests false.
Folder Folder::open(const std::string &path, std::error_code &error)
{
    Folder folder;
    if (const std::optional<FileFacts> facts = factsAt(path, error)) {
        if (facts->type != EntryType::Folder) {
            error = std::make_error_code(std::errc::not_a_directory);
            return folder;
        }
        folder.m_path = path;
        folder.m_identity = facts->identity;
    }
    return folder;
}

Folder Folder::openChild(const std::string &name, std::error_code &error) const
{
    return open((fs::path(m_path) / name).string(), error);
}

std::vector<FolderEntry> Folder::list(std::error_code &error) const
{
    std::vector<FolderEntry> entries;
    // Opening, stepping and each entry's symlink_status all set error, which ends the loop while
    // keeping the entries listed so far.
    fs::directory_iterator it(m_path, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
        entries.push_back({it->path().filename().string(), typeOf(it->symlink_status(error))});
    return entries;
}

std::optional<FileFacts> Folder::factsOf(const std::string &name, std::error_code &error) const
{
    return factsAt(fs::path(m_path) / name, error);
}

std::error_code Folder::makeChild(const std::string &name) const
{
    return makeFolder((fs::path(m_path) / name).string());
}

Folder Folder::openOwnChild(const std::string &name, std::error_code &error) const
{
    // symlink_status does not follow a link, so a link to a folder is seen as a link and refused
    // with ELOOP; anything else that is not a folder is then refused by open with ENOTDIR.
    const fs::file_status status = fs::symlink_status(fs::path(m_path) / name, error);
    if (error)
        return {};
    if (fs::is_symlink(status)) {
        error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
        return {};
    }
    return openChild(name, error);
}

std::error_code makeFolder(const std::string &path)
{
    // A dangling link also counts here, so any entry of the name gives EEXIST.
    std::error_code error;
    // create_directory takes a folder that is there already for one it made.
    if (fs::exists(fs::symlink_status(path, error)))
        return std::make_error_code(std::errc::file_exists);
    // The look's own error is dropped; create_directory reports any real failure itself.
    error.clear();
    // False without an error means a folder appeared between the look and the make; that counts as
    // EEXIST too.
    if (!fs::create_directory(path, error) && !error)
        error = std::make_error_code(std::errc::file_exists);
    return error;
}

std::optional<FileFacts> factsOfPath(const std::string &path, std::error_code &error)
{
    return factsAt(path, error);
}

// The facts come from the path before the open, and are kept in m_facts even when the entry is
// refused as not a regular file.
ReadableFile ReadableFile::open(const std::string &path, std::error_code &error)
{
    ReadableFile file;
    const std::optional<FileFacts> facts = factsAt(path, error);
    if (!facts)
        return file;
    file.m_facts = *facts;
    // Only a regular file is opened: anything else might never answer.
    if (facts->type != EntryType::File) {
        error = notRegularFileError();
        return file;
    }
    errno = 0;
    file.m_stream.reset(std::fopen(path.c_str(), "rb"));
    if (!file.m_stream)
        error = lastError();
    else
        std::setvbuf(file.m_stream.get(), nullptr, _IONBF, 0);
    return file;
}

ReadableFile ReadableFile::openIn(const Folder &folder, const std::string &name,
                                  std::error_code &error)
{
    return open((fs::path(folder.m_path) / name).string(), error);
}

std::size_t ReadableFile::read(char *buffer, std::size_t size, std::error_code &error)
{
    // fread also returns fewer than size at the end of the file; only ferror marks a failure, and
    // the bytes got before it are still returned.
    const std::size_t got = std::fread(buffer, 1, size, m_stream.get());
    if (got < size && std::ferror(m_stream.get()))
        error = std::make_error_code(std::errc::io_error);
    return got;
}

CreatedFile CreatedFile::create(const Folder &folder, const std::string &name,
                                std::error_code &error)
{
    CreatedFile file;
    errno = 0;
    // "x": fails rather than open whatever has the name.
    file.m_stream.reset(std::fopen((fs::path(folder.m_path) / name).string().c_str(), "wbx"));
    if (!file.m_stream) {
        error = lastError();
        return file;
    }
    file.m_folder = &folder;
    file.m_name = name;
    return file;
}

std::error_code CreatedFile::write(std::string_view bytes)
{
    return writeAll(m_stream.get(), bytes);
}

void CreatedFile::remove()
{
    if (!m_stream)
        return;
    // The stream is closed first, so the name is removed with nothing left open on it.
    m_stream.reset();
    std::error_code ignored;
    fs::remove(fs::path(m_folder->m_path) / m_name, ignored);
}

NewFile::~NewFile()
{
    removeTemporary();
}

std::error_code NewFile::create(const Folder &folder, const std::string &finalName,
                                unsigned permissions, const FileFacts *replaced)
{
    m_folder = &folder;
    m_finalName = finalName;
    m_replacing = replaced != nullptr;
    std::random_device seed;
    // Up to 100 random tags of six hex digits are tried; only EEXIST moves on to the next tag, and
    // any other failure ends create.
    for (int attempt = 0; !m_stream && attempt < 100; ++attempt) {
        const std::string name = temporaryNameFor(finalName, seed());
        errno = 0;
        // "x": fails rather than open a file that is there.
        m_stream.reset(std::fopen((fs::path(folder.m_path) / name).string().c_str(), "wbx"));
        if (m_stream) {
            m_temporaryName = name;
            // The one path the signal handler removes; each new temporary file overwrites it.
            g_pendingRemoval = fs::path(folder.m_path) / name;
        } else if (errno != EEXIST) {
            return lastError();
        }
    }
    if (!m_stream)
        return lastError();
    std::error_code error;
    // Only a replacement gets its permissions set outright; otherwise the file keeps the mode that
    // fopen gave it.
    if (replaced)
        fs::permissions(g_pendingRemoval, fs::perms(permissions & 07777), error);
    if (!error)
        reach(ReplacementStep::Created);
    return error;
}

std::error_code NewFile::write(std::string_view bytes)
{
    if (const std::error_code error = writeAll(m_stream.get(), bytes))
        return error;
    reach(ReplacementStep::Written);
    return {};
}

std::error_code NewFile::commit()
{
    errno = 0;
    // release hands the stream to fclose, so m_stream is empty afterwards whether closing
    // succeeded or not. Closing is the only flush this version makes, and it marks the Synced
    // step.
    if (std::fclose(m_stream.release()) != 0)
        return lastError();
    reach(ReplacementStep::Synced);
    if (const std::error_code error = giveFinalName())
        return error;
    reach(ReplacementStep::Named);
    m_committed = true;
    // No folder flush is made here, but the step is still reached so that a hook sees every step
    // in order.
    reach(ReplacementStep::FolderSynced);
    return {};
}

std::error_code NewFile::giveFinalName()
{
    std::error_code error;
    const fs::path folder = m_folder->m_path;
    // fs::rename replaces a file already bearing the final name; on failure the temporary name is
    // kept so that the destructor removes it.
    fs::rename(folder / m_temporaryName, folder / m_finalName, error);
    if (!error) {
        m_temporaryName.clear();
        g_pendingRemoval.clear();
    }
    return error;
}

// Also runs from the destructor after a commit, but giveFinalName has cleared m_temporaryName by
// then, so only an unfinished or failed file is removed.
void NewFile::removeTemporary()
{
    m_stream.reset();
    if (m_temporaryName.empty())
        return;
    std::error_code ignored;
    fs::remove(fs::path(m_folder->m_path) / m_temporaryName, ignored);
    m_temporaryName.clear();
    g_pendingRemoval.clear();
}

void setReplacementStepHook(ReplacementStepHook hook)
{
    g_stepHook = hook;
}

void removeTemporaryFilesOnSignals()
{
    // Only SIGINT and SIGTERM are set here, the two that standard C names.
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, removePendingAndEnd);
}

void ignoreBrokenPipesAndSizeLimits() {}

// Judged from permission bits alone: a write bit for owner, group or others counts, whoever the
// current user is.
bool mayWrite(const std::string &path)
{
    std::error_code error;
    const fs::perms permissions = fs::status(path, error).permissions();
    return !error && (permissions & (fs::perms::owner_write | fs::perms::group_write |
                                     fs::perms::others_write)) != fs::perms::none;
}

// With no way to ask the system, standard output is taken never to be a terminal, and below never
// a file.
bool standardOutputIsTerminal()
{
    return false;
}

std::optional<FileFacts> standardOutputFacts()
{
    return std::nullopt;
}

std::error_code writeStandardOutput(std::string_view bytes)
{
    return writeAll(stdout, bytes);
}

} // namespace notepack::systemfiles
