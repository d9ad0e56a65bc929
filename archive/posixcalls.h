// SPDX-License-Identifier: MIT
// The POSIX calls that systemfiles_posix.cpp and newfile_posix.cpp share.
#pragma once

#include "systemfiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace notepack::systemfiles::posix {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Enough to pass through a folder on the way to a name in it.
#ifdef O_PATH
constexpr int kPassageFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kPassageFlags = kFolderFlags;
#endif

inline std::error_code lastError()
{
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

inline void closeKeepingErrno(int descriptor)
{
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
}

inline FileFacts factsFrom(const struct stat &status)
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

inline std::error_code writeAll(int descriptor, std::string_view bytes)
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

} // namespace notepack::systemfiles::posix
