// SPDX-License-Identifier: MIT
#include "channelconnection.h"

#include <QSocketNotifier>

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// The answer is a few bytes into an empty socket: it never has to wait long.
constexpr int kAnswerTimeoutMs = 1000;

} // namespace

ChannelConnection::ChannelConnection(UserSocket socket, QObject *parent)
    : QObject(parent)
    , m_socket(std::move(socket))
{
    m_notifier = new QSocketNotifier(m_socket.descriptor(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ChannelConnection::readArrived);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &ChannelConnection::end);
    // The whole message must arrive within kTimeoutMs of the connection being made; otherwise the
    // timer calls end and the sender gets no answer.
    m_deadline.start(kTimeoutMs);
}

ChannelConnection::~ChannelConnection()
{
    // The notifier goes before the socket that it watches is closed.
    delete m_notifier;
}

void ChannelConnection::readArrived()
{
    if (m_finished)
        return;
    std::string arrived;
    for (;;) {
        arrived.clear();
        // Each pass reads at most kReadChunk bytes; the loop goes on until nothing more is ready,
        // so one notifier activation can take a message larger than a chunk.
        const UserSocket::ReadResult result = m_socket.readSome(arrived, kReadChunk);
        if (result == UserSocket::ReadResult::NothingYet)
            return;
        // A socket that ends before the message is complete counts as an invalid message.
        const ChannelMessage::State state = result == UserSocket::ReadResult::Ended
                                                ? ChannelMessage::State::Invalid
                                                : m_message.feed(arrived);
        if (state == ChannelMessage::State::Complete) {
            // The answer is written before the documents are handed on, within kAnswerTimeoutMs.
            m_socket.writeAll(ChannelMessage::kAcknowledgement, kAnswerTimeoutMs);
            Q_EMIT documentsReceived(m_message.documents());
            end();
            return;
        }
        if (state == ChannelMessage::State::Invalid) {
            end();
            return;
        }
    }
}

void ChannelConnection::end()
{
    // Both the deadline and a read can call end; m_finished makes the second call do nothing, so
    // finished is emitted once.
    if (m_finished)
        return;
    m_finished = true;
    m_deadline.stop();
    // The notifier is disabled before the socket closes, so it cannot fire on a closed descriptor.
    m_notifier->setEnabled(false);
    m_socket.close();
    Q_EMIT finished(this);
}
