// SPDX-License-Identifier: MIT
#include "instancechannel.h"

#include "channelconnection.h"
#include "channelmessage.h"

#include <QFile>
#include <QSocketNotifier>

#include <algorithm>

namespace {

constexpr int kConnectTimeoutMs = 2000;
// Taken at one go, so that a crowd of connections cannot hold the window up.
constexpr int kMostAcceptedAtOnce = 64;
constexpr int kResumeAcceptingMs = 100;

} // namespace

InstanceChannel::InstanceChannel(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(QFile::encodeName(socketPath).toStdString())
{
    m_resumeAccepting.setSingleShot(true);
    connect(&m_resumeAccepting, &QTimer::timeout, this, [this] {
        m_listenerNotifier->setEnabled(true);
        acceptWaiting();
    });
}

InstanceChannel::~InstanceChannel()
{
    // The notifiers go before the sockets that they watch are closed.
    delete m_listenerNotifier;
    qDeleteAll(m_connections);
}

QString InstanceChannel::defaultSocketPath()
{
    const std::string folder = UserSocket::privateFolder();
    if (folder.empty())
        return {};
    return QFile::decodeName(
        QByteArray::fromStdString(folder + "/io.github.notepack.Notepack.socket"));
}

bool InstanceChannel::handOver(const std::vector<std::string> &documents)
{
    UserSocket socket = UserSocket::connectTo(m_socketPath, kConnectTimeoutMs);
    if (!socket.isOpen() ||
        !socket.writeAll(ChannelMessage::encode(documents), ChannelConnection::kTimeoutMs))
        return false;
    // Taken only when the running Notepack says so: a Notepack that read
    // nothing, or that ended meanwhile, must not leave the documents unshown.
    std::string answer;
    while (answer.size() < ChannelMessage::kAcknowledgement.size() &&
           socket.waitReadable(ChannelConnection::kTimeoutMs)) {
        if (socket.readSome(answer, ChannelMessage::kAcknowledgement.size()) ==
            UserSocket::ReadResult::Ended)
            break;
    }
    return answer == ChannelMessage::kAcknowledgement;
}

bool InstanceChannel::listen()
{
    m_listener = UserSocket::listenAt(m_socketPath);
    if (!m_listener.isOpen())
        return false;
    m_listenerNotifier = new QSocketNotifier(m_listener.descriptor(), QSocketNotifier::Read, this);
    connect(m_listenerNotifier, &QSocketNotifier::activated, this, &InstanceChannel::acceptWaiting);
    return true;
}

void InstanceChannel::acceptWaiting()
{
    for (int accepted = 0; accepted < kMostAcceptedAtOnce; ++accepted) {
        UserSocket socket;
        switch (m_listener.accept(socket)) {
        case UserSocket::AcceptResult::Accepted:
            take(std::move(socket));
            break;
        case UserSocket::AcceptResult::NoneWaiting:
            return;
        case UserSocket::AcceptResult::OutOfDescriptors:
            // Making room is better than making the newcomer wait.
            if (m_connections.empty()) {
                pauseAccepting();
                return;
            }
            m_connections.front()->end();
            break;
        case UserSocket::AcceptResult::Failed:
            pauseAccepting();
            return;
        }
    }
}

void InstanceChannel::take(UserSocket socket)
{
    if (!socket.peerIsThisUser())
        return; // closed as it goes out of scope
    if (static_cast<int>(m_connections.size()) >= kMostConnections)
        m_connections.front()->end();
    auto *connection = new ChannelConnection(std::move(socket), this);
    m_connections.push_back(connection);
    connect(connection, &ChannelConnection::finished, this, &InstanceChannel::forget);
    connect(connection, &ChannelConnection::documentsReceived, this,
            &InstanceChannel::documentsReceived);
    connection->readArrived();
}

void InstanceChannel::forget(ChannelConnection *connection)
{
    const auto found = std::ranges::find(m_connections, connection);
    if (found == m_connections.end())
        return;
    m_connections.erase(found);
    connection->disconnect(this);
    connection->deleteLater();
}

// The listening socket is never closed: what went wrong is tried again soon.
void InstanceChannel::pauseAccepting()
{
    m_listenerNotifier->setEnabled(false);
    m_resumeAccepting.start(kResumeAcceptingMs);
}
