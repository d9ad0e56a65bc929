// SPDX-License-Identifier: MIT
// systemfiles.h on POSIX systems: files and folders opened once and then
// known by their descriptors. Writing is in newfile_posix.cpp.
#include "posixcalls.h"
#include "systemfiles.h"

#include <dirent.h>

namespace notepack::systemfiles {

using namespace posix;

namespace {

// Maps the type that readdir reports to EntryType. Where the platform defines no DT_UNKNOWN,
// d_type is not read and every entry is Unknown, so callers must learn the type some other way,
// such as factsOf.
EntryType listedType([[maybe_unused]] const dirent &entry)
{
#ifdef DT_UNKNOWN
    switch (entry.d_type) {
    case DT_REG:
        return EntryType::File;
    case DT_DIR:
        return EntryType::Folder;
    case DT_LNK:
        return EntryType::Link;
    case DT_UNKNOWN:
        return EntryType::Unknown;
    // Sockets, FIFOs and devices all land here.
    default:
        return EntryType::Other;
    }
#else
    return EntryType::Unknown;
#endif
}

// The facts of a file just opened; on failure, it is closed.
void describe(Descriptor &descriptor, FileFacts &facts, std::error_code &error)
{
    struct stat status;
    // When the open failed, fstat is skipped, so lastError reports why that open failed.
    if (!descriptor || ::fstat(descriptor.get(), &status) != 0) {
        error = lastError();
        // On failure the descriptor is closed, which is how callers see it with if (!file).
        descriptor.reset();
        return;
    }
    facts = factsFrom(status);
}

} // namespace

// A negative value means no descriptor, so reset(-1) after a failed open only empties it and
// closes nothing.
void Descriptor::reset(int value)
{
    if (m_value >= 0)
        ::close(m_value);
    m_value = value;
}

// The lambda opens the name relative to the descriptor that atPath hands it. identify then either
// records the folder's identity or sets error and empties the folder.
Folder Folder::open(const std::string &path, std::error_code &error)
{
    Folder folder;
    folder.m_descriptor.reset(
        atPath(path, [](int at, const char *name) { return ::openat(at, name, kFolderFlags); }));
    folder.identify(error);
    return folder;
}

Folder Folder::openChild(const std::string &name, std::error_code &error) const
{
    Folder child;
    child.m_descriptor.reset(::openat(m_descriptor.get(), name.c_str(), kFolderFlags));
    child.identify(error);
    return child;
}

// Keeps the rule that a Folder is either open with a known identity, or closed with error set.
void Folder::identify(std::error_code &error)
{
    struct stat status;
    if (m_descriptor && ::fstat(m_descriptor.get(), &status) == 0) {
        m_identity = factsFrom(status).identity;
        return;
    }
    error = lastError();
    m_descriptor.reset();
}

std::vector<FolderEntry> Folder::list(std::error_code &error) const
{
    std::vector<FolderEntry> entries;
    // The listing consumes its own descriptor; this one stays for the lookups.
    const int copy = ::fcntl(m_descriptor.get(), F_DUPFD_CLOEXEC, 0);
    DIR *folder = copy >= 0 ? ::fdopendir(copy) : nullptr;
    // fdopendir takes ownership of copy only when it succeeds, so a failed copy is closed by hand.
    // The duplicate shares its file offset with m_descriptor, which is why the listing is rewound
    // to its start first.
    if (!folder) {
        error = lastError();
        if (copy >= 0)
            ::close(copy);
        return entries;
    }
    ::rewinddir(folder);
    for (;;) {
        // readdir returns null both at the end and on error; only a changed errno tells the two
        // apart. Entries read before an error are still returned, with error set.
        errno = 0;
        const dirent *entry = ::readdir(folder);
        if (!entry) {
            if (errno != 0)
                error = lastError();
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), listedType(*entry)});
    }
    ::closedir(folder);
    return entries;
}

std::optional<FileFacts> Folder::factsOf(const std::string &name, std::error_code &error) const
{
    struct stat status;
    // Flags 0 follows symbolic links, so a link gives the facts of its target.
    if (::fstatat(m_descriptor.get(), name.c_str(), &status, 0) != 0) {
        error = lastError();
        return std::nullopt;
    }
    return factsFrom(status);
}

std::error_code Folder::makeChild(const std::string &name) const
{
    // The 0777 mode is narrowed by the umask. A name that already exists fails with the system's
    // error.
    if (::mkdirat(m_descriptor.get(), name.c_str(), 0777) != 0)
        return lastError();
    return {};
}

Folder Folder::openOwnChild(const std::string &name, std::error_code &error) const
{
    Folder child;
    // O_NOFOLLOW makes the open fail when the name is a symbolic link, so the child is a folder
    // that really sits inside this one.
    child.m_descriptor.reset(::openat(m_descriptor.get(), name.c_str(), kFolderFlags | O_NOFOLLOW));
    child.identify(error);
    return child;
}

std::error_code makeFolder(const std::string &path)
{
    if (atPath(path, [](int at, const char *name) { return ::mkdirat(at, name, 0777); }) != 0)
        return lastError();
    return {};
}

std::optional<FileFacts> factsOfPath(const std::string &path, std::error_code &error)
{
    struct stat status;
    if (atPath(path, [&status](int at, const char *name) {
            return ::fstatat(at, name, &status, 0);
        }) != 0) {
        error = lastError();
        return std::nullopt;
    }
    return factsFrom(status);
}

ReadableFile ReadableFile::open(const std::string &path, std::error_code &error)
{
    ReadableFile file;
    file.m_descriptor.reset(
        atPath(path, [](int at, const char *name) { return ::openat(at, name, kReadFlags); }));
    // Type, size and identity come from the descriptor just opened, so they describe the very file
    // that will be read.
    describe(file.m_descriptor, file.m_facts, error);
    return file;
}

ReadableFile ReadableFile::openIn(const Folder &folder, const std::string &name,
                                  std::error_code &error)
{
    ReadableFile file;
    file.m_descriptor.reset(::openat(folder.m_descriptor.get(), name.c_str(), kReadFlags));
    describe(file.m_descriptor, file.m_facts, error);
    return file;
}

// Retries when a signal interrupts the read. It may return fewer bytes than asked, and 0 means
// either end of file or failure, so callers must test error to tell them apart.
std::size_t ReadableFile::read(char *buffer, std::size_t size, std::error_code &error)
{
    for (;;) {
        const ssize_t got = ::read(m_descriptor.get(), buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR) {
            error = lastError();
            return 0;
        }
    }
}

bool mayWrite(const std::string &path)
{
    return atPath(path, [](int at, const char *name) {
               // AT_EACCESS checks the effective user and group, not the real ones.
               return ::faccessat(at, name, W_OK, AT_EACCESS);
           }) == 0;
}

bool standardOutputIsTerminal()
{
    return ::isatty(STDOUT_FILENO) == 1;
}

std::optional<FileFacts> standardOutputFacts()
{
    struct stat status;
    // A closed standard output gives nothing, and the reason is not reported.
    if (::fstat(STDOUT_FILENO, &status) != 0)
        return std::nullopt;
    return factsFrom(status);
}

std::error_code writeStandardOutput(std::string_view bytes)
{
    return writeAll(STDOUT_FILENO, bytes);
}

} // namespace notepack::systemfiles
