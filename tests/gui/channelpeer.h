// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QCoreApplication>

#include <sys/types.h>

#include <chrono>
#include <future>

// What other local processes can do to Notepack's hand-over channel, for the
// tests that check it stands up to them.
namespace channelpeer {

constexpr uid_t kNobody = 65534;

// A connection as any local process makes it, without the checks of
// Notepack's own client; -1 when nothing listens within timeoutMs.
int connectRaw(const QByteArray &socketPath, int timeoutMs = 5000);

struct Exchange {
    qint64 bytesSent = 0;      // before the listener closed, or all
    QByteArray answer;         // what came back
    bool closedByPeer = false; // the listener closed the connection
    qint64 closedAfterMs = 0;  // from the connection to its closing
};
// Connects, sends bytes (then pads on with zeros until padTo bytes are sent,
// or the listener closes), and reads until the listener closes or waitMs
// goes by.
Exchange exchange(const QByteArray &socketPath, const QByteArray &bytes, qint64 padTo = 0,
                  int waitMs = 10000);

// A message of the channel as Notepack's own client writes it, with a tag,
// the length of what follows, and each path ended by a zero byte.
QByteArray handOverMessage(const QList<QByteArray> &paths);
QByteArray handOverHeader(quint64 payloadBytes);

// Runs work on another thread while this thread's event loop turns, so that
// a channel listening here can answer it.
template <typename Work>
auto whileServing(Work work)
{
    auto result = std::async(std::launch::async, std::move(work));
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

// A process of another user (nobody) that listens at a socket and answers
// every connection as Notepack does, counting the bytes it was sent. Only
// root can start one.
class ForeignListener {
public:
    enum class Setup {
        // Binds in the tests' own folder first, then listens as nobody.
        BindThenBecomeNobody,
        // Becomes nobody, then makes the socket's folder (in a folder open
        // to all) and listens there, as a user who came first would.
        BecomeNobodyThenMakeFolder,
    };

    ForeignListener(const QByteArray &socketPath, Setup setup);
    ~ForeignListener();
    ForeignListener(const ForeignListener &) = delete;
    ForeignListener &operator=(const ForeignListener &) = delete;

    bool listening() const { return m_listening; }
    // What all the connections so far have sent it.
    qint64 bytesReceived();

private:
    pid_t m_pid = -1;
    int m_reports = -1;
    bool m_listening = false;
    qint64 m_received = 0;
};

} // namespace channelpeer
