// SPDX-License-Identifier: MIT
// systemfiles.h on POSIX systems, with Linux's unnamed files where there are.
#include "systemfiles.h"

#include <cerrno>
#include <climits>
#include <random>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace notepack::systemfiles {
namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Enough to pass through a folder on the way to a name in it.
#ifdef O_PATH
constexpr int kPassageFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kPassageFlags = kFolderFlags;
#endif

ReplacementStepHook g_stepHook = nullptr;

// The temporary file that a terminating signal removes. Changed only while
// those signals are held, so that the handler never sees half a change.
volatile sig_atomic_t g_pendingFolder = -1;
char g_pendingName[NAME_MAX + 1];

std::error_code lastError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

void reach(ReplacementStep step)
{
    if (g_stepHook)
        g_stepHook(step);
}

void closeKeepingErrno(int descriptor)
{
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
}

FileFacts factsFrom(const struct stat &status)
{
    FileFacts facts;
    facts.type = S_ISREG(status.st_mode)   ? EntryType::File
                 : S_ISDIR(status.st_mode) ? EntryType::Folder
                                           : EntryType::Other;
    facts.size = static_cast<std::uint64_t>(status.st_size);
    facts.identity = {static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
    facts.permissions = status.st_mode & 07777;
    facts.owner = status.st_uid;
    facts.group = status.st_gid;
    return facts;
}

// operation(folder, name) on a path of any length. A path longer than the
// system takes is reached through its folders, as much of it at a time as
// the system takes.
template <typename Operation>
int atPath(const std::string &path, Operation operation)
{
    if (path.size() < PATH_MAX)
        return operation(AT_FDCWD, path.c_str());
    int base = path.front() == '/' ? ::open("/", kPassageFlags) : AT_FDCWD;
    std::string_view rest = path;
    for (;;) {
        if (base == -1)
            return -1;
        rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
        if (rest.size() < PATH_MAX)
            break;
        const std::size_t cut = rest.rfind('/', PATH_MAX - 1);
        const int next =
            cut == std::string_view::npos
                ? (errno = ENAMETOOLONG, -1)
                : ::openat(base, std::string(rest.substr(0, cut)).c_str(), kPassageFlags);
        if (base != AT_FDCWD)
            closeKeepingErrno(base);
        base = next;
        rest.remove_prefix(cut == std::string_view::npos ? 0 : cut);
    }
    const int result = operation(base, std::string(rest).c_str());
    if (base != AT_FDCWD)
        closeKeepingErrno(base);
    return result;
}

std::error_code writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t done = ::write(descriptor, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return lastError();
        bytes.remove_prefix(static_cast<std::size_t>(done));
    }
    return {};
}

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
    if (!descriptor || ::fstat(descriptor.get(), &status) != 0) {
        error = lastError();
        descriptor.reset();
        return;
    }
    facts = factsFrom(status);
}

// Holds the terminating signals while the temporary file's name changes.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &m_before);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t m_before;
};

void setPendingRemoval(int folder, const std::string &name)
{
    name.copy(g_pendingName, NAME_MAX);
    g_pendingName[std::min<std::size_t>(name.size(), NAME_MAX)] = '\0';
    g_pendingFolder = folder;
}

void removePendingAndEnd(int signal)
{
    if (g_pendingFolder >= 0)
        ::unlinkat(g_pendingFolder, g_pendingName, 0);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigaction(signal, &byDefault, nullptr);
    // Delivered, with the default action, once this handler returns.
    raise(signal);
}

// Linking a file that has no name needs its descriptor as a path.
bool unnamedFilesCanBeLinked()
{
    static const bool canLink = ::access("/proc/self/fd", X_OK) == 0;
    return canLink;
}

} // namespace

void Descriptor::reset(int value)
{
    if (m_value >= 0)
        ::close(m_value);
    m_value = value;
}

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
    if (!folder) {
        error = lastError();
        if (copy >= 0)
            ::close(copy);
        return entries;
    }
    ::rewinddir(folder);
    for (;;) {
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
    if (::fstatat(m_descriptor.get(), name.c_str(), &status, 0) != 0) {
        error = lastError();
        return std::nullopt;
    }
    return factsFrom(status);
}

std::error_code Folder::makeChild(const std::string &name) const
{
    if (::mkdirat(m_descriptor.get(), name.c_str(), 0777) != 0)
        return lastError();
    return {};
}

Folder Folder::openOwnChild(const std::string &name, std::error_code &error) const
{
    Folder child;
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

CreatedFile CreatedFile::create(const Folder &folder, const std::string &name,
                                std::error_code &error)
{
    CreatedFile file;
    // O_EXCL fails on any entry of the name, a link included, followed or not.
    file.m_descriptor.reset(
        ::openat(folder.m_descriptor.get(), name.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.m_descriptor) {
        error = lastError();
        return file;
    }
    file.m_folder = &folder;
    file.m_name = name;
    return file;
}

std::error_code CreatedFile::write(std::string_view bytes)
{
    return writeAll(m_descriptor.get(), bytes);
}

void CreatedFile::remove()
{
    if (!m_descriptor)
        return;
    m_descriptor.reset();
    ::unlinkat(m_folder->m_descriptor.get(), m_name.c_str(), 0);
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
    const int at = folder.m_descriptor.get();
    const auto mode = static_cast<mode_t>(permissions & 07777);
#ifdef O_TMPFILE
    if (unnamedFilesCanBeLinked()) {
        m_descriptor.reset(::openat(at, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        // Where the file system has no unnamed files, a named one is made below.
        if (!m_descriptor && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return lastError();
    }
#endif
    std::random_device seed;
    for (int attempt = 0; !m_descriptor && attempt < 100; ++attempt) {
        const std::string name = temporaryNameFor(finalName, seed());
        const SignalsHeld held;
        m_descriptor.reset(::openat(at, name.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                                    mode));
        if (m_descriptor) {
            m_temporaryName = name;
            setPendingRemoval(at, name);
        } else if (errno != EEXIST) {
            return lastError();
        }
    }
    if (!m_descriptor)
        return lastError();
    if (replaced) {
        // The owner first, as changing it may clear set-user-ID bits.
        if ((replaced->owner != ::geteuid() || replaced->group != ::getegid()) &&
            ::fchown(m_descriptor.get(), replaced->owner, replaced->group) != 0) {
            // Not allowed: the file is its writer's, as any new file would be.
        }
        if (::fchmod(m_descriptor.get(), mode) != 0)
            return lastError();
    }
    reach(ReplacementStep::Created);
    return {};
}

std::error_code NewFile::write(std::string_view bytes)
{
    if (const std::error_code error = writeAll(m_descriptor.get(), bytes))
        return error;
    reach(ReplacementStep::Written);
    return {};
}

std::error_code NewFile::commit()
{
    if (::fsync(m_descriptor.get()) != 0)
        return lastError();
    reach(ReplacementStep::Synced);
    if (const std::error_code error = giveFinalName())
        return error;
    reach(ReplacementStep::Named);
    m_committed = true;
    // Some file systems cannot flush a folder; they need not.
    if (::fsync(m_folder->m_descriptor.get()) != 0 && errno != EINVAL)
        return lastError();
    reach(ReplacementStep::FolderSynced);
    return {};
}

std::error_code NewFile::giveFinalName()
{
    const int at = m_folder->m_descriptor.get();
    if (m_temporaryName.empty()) {
        const std::string self = "/proc/self/fd/" + std::to_string(m_descriptor.get());
        const auto linkAs = [&](const std::string &name) {
            return ::linkat(AT_FDCWD, self.c_str(), at, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        };
        // Nothing to replace: the name is taken in one step, or not at all
        // if a file of that name has come meanwhile.
        if (!m_replacing && linkAs(m_finalName))
            return {};
        if (!m_replacing && errno != EEXIST)
            return lastError();
        std::random_device seed;
        for (int attempt = 0; m_temporaryName.empty() && attempt < 100; ++attempt) {
            const std::string name = temporaryNameFor(m_finalName, seed());
            const SignalsHeld held;
            if (linkAs(name)) {
                m_temporaryName = name;
                setPendingRemoval(at, name);
            } else if (errno != EEXIST) {
                return lastError();
            }
        }
        if (m_temporaryName.empty())
            return lastError();
    }
    const SignalsHeld held;
    if (::renameat(at, m_temporaryName.c_str(), at, m_finalName.c_str()) != 0)
        return lastError();
    m_temporaryName.clear();
    g_pendingFolder = -1;
    return {};
}

void NewFile::removeTemporary()
{
    if (m_temporaryName.empty())
        return;
    const SignalsHeld held;
    ::unlinkat(m_folder->m_descriptor.get(), m_temporaryName.c_str(), 0);
    m_temporaryName.clear();
    g_pendingFolder = -1;
}

void setReplacementStepHook(ReplacementStepHook hook)
{
    g_stepHook = hook;
}

void removeTemporaryFilesOnSignals()
{
    struct sigaction action = {};
    action.sa_handler = removePendingAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before = {};
        // A signal ignored by whoever started the program (nohup) stays so.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

void ignoreBrokenPipesAndSizeLimits()
{
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGXFSZ, SIG_IGN);
}

bool mayWrite(const std::string &path)
{
    return atPath(path, [](int at, const char *name) {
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
    if (::fstat(STDOUT_FILENO, &status) != 0)
        return std::nullopt;
    return factsFrom(status);
}

std::error_code writeStandardOutput(std::string_view bytes)
{
    return writeAll(STDOUT_FILENO, bytes);
}

} // namespace notepack::systemfiles
