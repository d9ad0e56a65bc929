// SPDX-License-Identifier: MIT
#pragma once

#include "usersocket.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

class ChannelConnection;
class QSocketNotifier;

// Lets a Notepack that is starting hand its documents to one that is already
// running, so that opening files with Notepack adds them to the open window
// instead of opening a second one. The channel is a local socket that only
// the user can reach (UserSocket), and it carries the paths' bytes, so a name
// that is not UTF-8 arrives as it was. The running Notepack takes one message
// a connection, answers it, and keeps listening whatever its peers do.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // Connections open at once; a new one beyond them ends the oldest.
    static constexpr int kMostConnections = 64;

    explicit InstanceChannel(QString socketPath, QObject *parent = nullptr);
    ~InstanceChannel() override;

    // In the user's private runtime folder; empty when the user has none.
    static QString defaultSocketPath();

    // Sends absolute paths to the running Notepack; true once it has taken
    // them, false when none of this user runs or it does not answer.
    bool handOver(const std::vector<std::string> &documents);
    // Starts taking documents from Notepacks started later.
    bool listen();

Q_SIGNALS:
    void documentsReceived(const std::vector<std::string> &documents);

private:
    void acceptWaiting();
    void take(UserSocket socket);
    void forget(ChannelConnection *connection);
    void pauseAccepting();

    std::string m_socketPath;
    UserSocket m_listener;
    QSocketNotifier *m_listenerNotifier = nullptr;
    QTimer m_resumeAccepting;
    std::deque<ChannelConnection *> m_connections; // oldest first
};
