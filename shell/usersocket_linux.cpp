// SPDX-License-Identifier: MIT
// UserSocket on Linux: local sockets in a private folder, peers checked
// through SO_PEERCRED.
#include "usersocket.h"

#include <utility>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kConnectRetry = std::chrono::milliseconds(10);

bool addressFor(const std::string &path, sockaddr_un &address)
{
    // Zeroing first keeps a terminating NUL in sun_path, so an empty path, or one as long as
    // sun_path or longer, is refused.
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

int newSocket()
{
    // Non-blocking, so connect, accept and recv return at once instead of holding up the event
    // loop; close-on-exec keeps child processes from inheriting it.
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

int millisecondsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Clamped at zero because poll waits forever on a negative timeout; a passed deadline gives
    // one last check that returns at once.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Whether connect() found a process listening; EAGAIN means one does but
// its queue of connections is full.
bool connectsTo(int descriptor, const sockaddr_un &address)
{
    // A refused connection means the file is left over from a listener that is gone.
    return ::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
               0 ||
           errno == EAGAIN;
}

bool pollFor(int descriptor, short events, int timeoutMs)
{
    pollfd entry{descriptor, events, 0};
    int ready = 0;
    do {
        ready = ::poll(&entry, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

} // namespace

UserSocket::UserSocket(int descriptor, std::string listeningPath)
    : m_descriptor(descriptor)
    , m_listeningPath(std::move(listeningPath))
{
    // The file's inode is kept so that close removes the path only while it is still this socket's
    // file, not one another process put there since.
    struct stat status {};
    if (!m_listeningPath.empty() && ::lstat(m_listeningPath.c_str(), &status) == 0)
        m_listeningInode = status.st_ino;
}

std::string UserSocket::privateFolder()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    // A relative or unset XDG_RUNTIME_DIR falls through to the temporary folder; a set one that is
    // not private gives empty, with no fall-back.
    if (runtime && runtime[0] == '/')
        return isPrivateFolder(runtime) ? std::string(runtime) : std::string();
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        temporary = "/tmp";
    const std::string folder = (temporary / ("notepack-" + std::to_string(::geteuid()))).string();
    // A folder that another user made first is not taken over, nor used.
    ::mkdir(folder.c_str(), S_IRWXU);
    // mkdir's result is ignored: an existing folder is fine, and this check decides either way,
    // for example for /tmp/notepack-1000.
    return isPrivateFolder(folder) ? folder : std::string();
}

bool UserSocket::isPrivateFolder(const std::string &path)
{
    struct stat status {};
    // lstat does not follow links, so a link to a folder fails S_ISDIR; group and others must have
    // no permission bit at all.
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

UserSocket UserSocket::connectTo(const std::string &path, int timeoutMs)
{
    sockaddr_un address;
    struct stat status {};
    // Folder and file are checked before any socket is made; lstat makes a link, or a file of
    // another user, fail here.
    if (!addressFor(path, address) ||
        !isPrivateFolder(std::filesystem::path(path).parent_path().string()) ||
        ::lstat(path.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != ::geteuid())
        return {};
    UserSocket socket(newSocket());
    if (!socket.isOpen())
        return {};
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Being non-blocking, a full queue gives EAGAIN rather than a wait; connect is retried every
    // kConnectRetry until the deadline.
    while (::connect(socket.m_descriptor, reinterpret_cast<const sockaddr *>(&address),
                     sizeof address) != 0) {
        // A full queue of connections empties as the listener takes them.
        if ((errno != EAGAIN && errno != EINTR) || Clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(kConnectRetry);
    }
    // The file's owner is not enough: SO_PEERCRED confirms the user of the process that listens.
    return socket.peerIsThisUser() ? std::move(socket) : UserSocket();
}

UserSocket UserSocket::listenAt(const std::string &path)
{
    sockaddr_un address;
    if (!addressFor(path, address) ||
        !isPrivateFolder(std::filesystem::path(path).parent_path().string()))
        return {};
    struct stat status {};
    // An existing file is probed: if a connection goes through, another process listens and this
    // call gives up; otherwise the stale file is removed, as bind fails on a path that exists.
    if (::lstat(path.c_str(), &status) == 0) {
        const UserSocket probe(newSocket());
        if (!probe.isOpen() || connectsTo(probe.m_descriptor, address))
            return {};
        ::unlink(path.c_str());
    }
    const int descriptor = newSocket();
    if (descriptor < 0)
        return {};
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return {};
    }
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    // Wrapped before listen so that, if listen fails, returning destroys it, closing the
    // descriptor and removing the file just bound.
    UserSocket socket(descriptor, path);
    if (::listen(descriptor, SOMAXCONN) != 0)
        return {};
    return socket;
}

UserSocket::AcceptResult UserSocket::accept(UserSocket &connection)
{
    for (;;) {
        const int descriptor =
            ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            connection = UserSocket(descriptor);
            return AcceptResult::Accepted;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue; // that one is gone; the next may be waiting
        case EAGAIN:
            return AcceptResult::NoneWaiting;
        // Kept apart from Failed so that the caller can end a connection to free a descriptor and
        // try again.
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            return AcceptResult::OutOfDescriptors;
        default:
            return AcceptResult::Failed;
        }
    }
}

bool UserSocket::peerIsThisUser() const
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The credentials are the peer's as of its connect or listen; a short answer is refused by the
    // size check.
    return ::getsockopt(m_descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           size == sizeof credentials && credentials.uid == ::geteuid();
}

UserSocket::ReadResult UserSocket::readSome(std::string &appendTo, std::size_t most)
{
    const std::size_t start = appendTo.size();
    // Grows appendTo by most, reads into the new room and trims to what came: "ab", most 4 and 3
    // bytes read leave 5 bytes.
    appendTo.resize(start + most);
    ssize_t got = 0;
    do {
        got = ::recv(m_descriptor, appendTo.data() + start, most, 0);
    } while (got < 0 && errno == EINTR);
    appendTo.resize(start + static_cast<std::size_t>(got > 0 ? got : 0));
    if (got > 0)
        return ReadResult::Read;
    // recv giving zero means the peer closed; any error but EAGAIN counts as Ended too.
    return got < 0 && errno == EAGAIN ? ReadResult::NothingYet : ReadResult::Ended;
}

bool UserSocket::writeAll(std::string_view bytes, int timeoutMs)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns writing to a closed peer into an EPIPE error, not a SIGPIPE that ends
        // the process.
        const ssize_t sent = ::send(m_descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if ((sent < 0 && errno != EAGAIN) ||
            !pollFor(m_descriptor, POLLOUT, millisecondsLeft(deadline)))
            return false;
    }
    return true;
}

bool UserSocket::waitReadable(int timeoutMs) const
{
    return pollFor(m_descriptor, POLLIN, timeoutMs);
}

void UserSocket::close()
{
    if (m_descriptor < 0)
        return;
    struct stat status {};
    // Removes the file only while its inode matches the one recorded when this socket made it.
    if (!m_listeningPath.empty() && ::lstat(m_listeningPath.c_str(), &status) == 0 &&
        status.st_ino == m_listeningInode)
        ::unlink(m_listeningPath.c_str());
    ::close(m_descriptor);
    m_descriptor = -1;
    m_listeningPath.clear();
}
