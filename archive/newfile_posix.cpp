// SPDX-License-Identifier: MIT
// Files made whole or not at all, on POSIX systems: written under a temporary
// name (or none, where Linux has unnamed files), flushed, then named, with
// terminating signals removing what is not finished.
#include "posixcalls.h"
#include "systemfiles.h"

#include <random>

#include <signal.h>

namespace notepack::systemfiles {

using namespace posix;

namespace {

ReplacementStepHook g_stepHook = nullptr;

// The temporary file that a terminating signal removes. Changed only while
// those signals are held, so that the handler never sees half a change.
volatile sig_atomic_t g_pendingFolder = -1;
char g_pendingName[NAME_MAX + 1];

void reach(ReplacementStep step)
{
    if (g_stepHook)
        g_stepHook(step);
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

} // namespace notepack::systemfiles
