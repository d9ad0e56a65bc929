// SPDX-License-Identifier: MIT
#include "channelpeer.h"

#include <QElapsedTimer>
#include <QList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace channelpeer {
namespace {

// The group ID that becomeNobody sets together with kNobody.
constexpr gid_t kNoGroup = 65534;

// Zeroing the address leaves sun_path NUL-terminated. The path must be strictly shorter than
// sun_path so that room for that terminator remains; otherwise this returns false.
bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// Supplementary groups and the group ID are dropped before the user ID, because once setuid has
// run the process may no longer change its groups. Evaluation stops at the first call that fails.
bool becomeNobody()
{
    return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0;
}

// In the forked child: only calls that are safe there, and no allocation.
[[noreturn]] void listenAndAnswer(const sockaddr_un &address, const char *folder,
                                  ForeignListener::Setup setup, int reports)
{
    // With BecomeNobodyThenMakeFolder the folder is created after privileges are dropped, and a
    // folder that already exists is accepted. Otherwise the socket is bound with the current IDs
    // and privileges are dropped afterwards. Any failure exits without a report, so the parent
    // sees m_listening false.
    const bool nobodyFirst = setup == ForeignListener::Setup::BecomeNobodyThenMakeFolder;
    if (nobodyFirst && (!becomeNobody() || (mkdir(folder, S_IRWXU) != 0 && errno != EEXIST)))
        _exit(1);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0 ||
        bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        _exit(1);
    if (!nobodyFirst && !becomeNobody())
        _exit(1);
    if (listen(listener, 16) != 0)
        _exit(1);
    // The first report, with a value of 0, is what the parent waits for as its sign that the child
    // is listening.
    long long received = 0;
    (void)!write(reports, &received, sizeof received);
    // Static, so that the 64 KiB buffer needs no allocation and does not sit on the child's stack.
    static char buffer[65536];
    // Loops forever. Only the SIGKILL sent by the destructor ends the child.
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        ssize_t got = 0;
        // Each report carries the running total rather than the size of one read, so the parent
        // needs only the latest report.
        while ((got = read(connection, buffer, sizeof buffer)) > 0) {
            received += got;
            (void)!write(reports, &received, sizeof received);
            // A whole message as far as this listener cares: answer it.
            (void)!write(connection, "taken\n", 6);
        }
        close(connection);
    }
}

} // namespace

// Connects without blocking, retrying every millisecond while connect fails with EAGAIN, as it
// does when the listener's backlog is full. Any other error, or more than timeoutMs elapsed,
// closes the socket and returns -1.
int connectRaw(const QByteArray &socketPath, int timeoutMs)
{
    sockaddr_un address;
    if (!addressOf(socketPath, address))
        return -1;
    QElapsedTimer clock;
    clock.start();
    const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    while (connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (errno != EAGAIN || clock.elapsed() > timeoutMs) {
            close(descriptor);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return descriptor;
}

// Sends bytes, then zero bytes in pieces of up to 1 MiB until bytesSent reaches padTo. It then
// reads the answer until waitMs have passed since the start or the peer closes. For example, padTo
// of 2.5 MiB gives pieces of 1 MiB, 1 MiB and the rest.
Exchange exchange(const QByteArray &socketPath, const QByteArray &bytes, qint64 padTo, int waitMs)
{
    Exchange result;
    const int descriptor = connectRaw(socketPath);
    if (descriptor < 0)
        return result;
    QElapsedTimer clock;
    clock.start();
    const QByteArray padding(1 << 20, '\0');
    const auto sendAll = [&](const QByteArray &piece) {
        qint64 done = 0;
        while (done < piece.size()) {
            pollfd entry{descriptor, POLLOUT, 0};
            // If the socket cannot be written within waitMs, or reports an error or hang-up, the
            // piece fails and no further padding is sent.
            if (poll(&entry, 1, waitMs) <= 0 || (entry.revents & (POLLERR | POLLHUP)))
                return false;
            const ssize_t sent = send(descriptor, piece.constData() + done,
                                      static_cast<std::size_t>(piece.size() - done), MSG_NOSIGNAL);
            // EAGAIN counts as nothing sent, and the loop polls again.
            if (sent < 0 && errno != EAGAIN)
                return false;
            done += std::max<ssize_t>(sent, 0);
            result.bytesSent += std::max<ssize_t>(sent, 0);
        }
        return true;
    };
    bool open = sendAll(bytes);
    while (open && result.bytesSent < padTo)
        open = sendAll(padding.left(
            static_cast<qsizetype>(std::min<qint64>(padding.size(), padTo - result.bytesSent))));
    // The clock started before sending, so a slow send leaves less time for reading.
    while (clock.elapsed() < waitMs) {
        pollfd entry{descriptor, POLLIN, 0};
        if (poll(&entry, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = recv(descriptor, buffer, sizeof buffer, 0);
        if (got > 0) {
            result.answer.append(buffer, got);
        } else if (got == 0 || errno != EAGAIN) {
            result.closedByPeer = true;
            break;
        }
    }
    result.closedAfterMs = clock.elapsed();
    close(descriptor);
    return result;
}

// A text line followed by the payload length as 8 bytes, least significant first. A length of 5
// gives 05 followed by seven 00 bytes.
QByteArray handOverHeader(quint64 payloadBytes)
{
    QByteArray header("notepack open 1\n");
    for (int i = 0; i < 8; ++i)
        header.append(static_cast<char>((payloadBytes >> (8 * i)) & 0xFF));
    return header;
}

// Each path ends in a NUL byte that the length counts, so {"/a", "/bc"} makes a 7-byte payload.
QByteArray handOverMessage(const QList<QByteArray> &paths)
{
    QByteArray payload;
    for (const QByteArray &path : paths)
        payload += path + '\0';
    return handOverHeader(static_cast<quint64>(payload.size())) + payload;
}

// Forks only when running as root with a usable address and pipe; otherwise it returns without
// starting a child. The folder is the socket path up to its last slash. The child reports on the
// pipe's write end, and the parent waits up to 5 seconds for the first report.
ForeignListener::ForeignListener(const QByteArray &socketPath, Setup setup)
{
    sockaddr_un address;
    int pipeEnds[2];
    if (geteuid() != 0 || !addressOf(socketPath, address) || pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    const QByteArray folder = socketPath.left(socketPath.lastIndexOf('/'));
    m_pid = fork();
    if (m_pid == 0)
        listenAndAnswer(address, folder.constData(), setup, pipeEnds[1]);
    close(pipeEnds[1]);
    m_reports = pipeEnds[0];
    // The first report says it listens.
    pollfd entry{m_reports, POLLIN, 0};
    long long received = 0;
    m_listening = m_pid > 0 && poll(&entry, 1, 5000) > 0 &&
                  read(m_reports, &received, sizeof received) == sizeof received;
    // A non-blocking read end lets bytesReceived drain the reports without waiting.
    fcntl(m_reports, F_SETFL, O_NONBLOCK);
}

// Kills the child and reaps it, then closes the report pipe.
ForeignListener::~ForeignListener()
{
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_reports >= 0)
        close(m_reports);
}

// Drains every pending report and keeps the last one, which is the cumulative total. With none
// pending it returns the total seen before.
qint64 ForeignListener::bytesReceived()
{
    long long received = 0;
    while (read(m_reports, &received, sizeof received) == sizeof received)
        m_received = received;
    return m_received;
}

} // namespace channelpeer
