// SPDX-License-Identifier: MIT
#pragma once

#include "channelmessage.h"
#include "usersocket.h"

#include <QObject>
#include <QTimer>

#include <string>
#include <vector>

class QSocketNotifier;

// One connection to the running Notepack's channel: reads one message as it
// arrives, answers it, and ends. A connection that sends anything else, or
// not a whole message in time, ends without an answer.
class ChannelConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 5000;

    ChannelConnection(UserSocket socket, QObject *parent = nullptr);
    ~ChannelConnection() override;

    // Reads what has arrived; the sender may have written it all already.
    void readArrived();
    // Closes the connection without an answer.
    void end();

Q_SIGNALS:
    void documentsReceived(const std::vector<std::string> &documents);
    // Emitted once; the connection is closed by then.
    void finished(ChannelConnection *connection);

private:
    UserSocket m_socket;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_deadline;
    ChannelMessage m_message;
    bool m_finished = false;
};
