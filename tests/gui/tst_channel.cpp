// SPDX-License-Identifier: MIT
// The hand-over channel against other users and misbehaving peers: a Notepack
// hands its documents only to a Notepack of the same user, the running one
// takes them only from the same user, and nothing a peer sends (garbage, too
// much, too little) is kept or stops the channel. The cases with another user
// need root, who can act as nobody.
#include "channelmessage.h"
#include "channelpeer.h"
#include "childprocess.h"
#include "guitest.h"
#include "instancechannel.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using channelpeer::kNobody;

// Each value names what another user, or a careless one, did to the channel before a hand-over;
// None is the plain case, where only the user's own Notepack listens on a socket in the user's own
// folder.
enum class Intruder {
    None,
    FolderOpenToOthers,
    FolderOfAnotherUser,
    SocketOfAnotherUser,
    ListenerOfAnotherUser
};

// Only None and FolderOpenToOthers can be set up by the test's own user, with a chmod of its own
// folder; the others need chown to kNobody or a listener running as kNobody, so those rows are
// skipped unless the effective user is root.
bool needsRoot(Intruder intruder)
{
    return intruder != Intruder::None && intruder != Intruder::FolderOpenToOthers;
}

} // namespace

// Lets QTest data columns carry Intruder values, as addColumn<Intruder> and QFETCH need.
Q_DECLARE_METATYPE(Intruder)

class TestChannel : public QObject {
    Q_OBJECT

private:
    // Made anew in init and removed in cleanup, so each test function's socket lies in a fresh
    // folder with its default permissions.
    std::unique_ptr<QTemporaryDir> m_folder;

    // Gives the socket path as local 8-bit bytes, the form chmod, chown and the channelpeer
    // helpers take; QFile::decodeName turns it back into the QString that InstanceChannel takes.
    QByteArray socketPath() const
    {
        return QFile::encodeName(m_folder->filePath(QStringLiteral("notepack.socket")));
    }
    // Sends the documents through a second InstanceChannel, as a newly started Notepack would, and
    // returns whether handOver reported success; the call runs inside channelpeer::whileServing,
    // because the running channel it talks to belongs to the same test.
    static bool handOver(const QByteArray &socketPath, const std::vector<std::string> &documents)
    {
        return channelpeer::whileServing(
            [&] { return InstanceChannel(QFile::decodeName(socketPath)).handOver(documents); });
    }
    // Turns the event loop a while, so that whatever a peer sent is taken.
    static void serveAWhile() { QTest::qWait(100); }

private Q_SLOTS:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { m_folder.reset(); }

    // Each row gives the bytes a peer sends and the state the parser must end in; states go into
    // an int column and are cast back for the comparison.
    void messagesAreCheckedAsTheyArrive_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("state");
        const int incomplete = int(ChannelMessage::State::Incomplete);
        const int complete = int(ChannelMessage::State::Complete);
        const int invalid = int(ChannelMessage::State::Invalid);
        // The byte 0xE9 stands alone here, so the path is not UTF-8; the row checks that paths are
        // taken as bytes and come through unchanged.
        const QByteArray twoPaths = channelpeer::handOverMessage({"/a/caf\xE9.txt", "/b"});
        QTest::newRow("two paths, one not UTF-8") << twoPaths << complete;
        QTest::newRow("no paths") << channelpeer::handOverMessage({}) << complete;
        // A cut-off message is only Incomplete, not Invalid: the parser waits for the rest.
        QTest::newRow("half of it") << twoPaths.left(twoPaths.size() / 2) << incomplete;
        QTest::newRow("garbage, one byte") << QByteArray("G") << invalid;
        // A single byte past the announced length makes the whole message Invalid, so a message
        // must be exactly as long as its header says.
        QTest::newRow("more than the message") << twoPaths + "x" << invalid;
        QTest::newRow("a relative path") << channelpeer::handOverMessage({"a.txt"}) << invalid;
        // The header announces 2 payload bytes and exactly 2 arrive, but the last path has no zero
        // after it.
        QTest::newRow("no zero after the last path")
            << channelpeer::handOverHeader(2) + QByteArray("/a") << invalid;
        // A header announcing exactly kMostPayloadBytes is accepted and waits for its payload; one
        // byte more, or 1.5 GB, is refused from the header alone, before any payload comes.
        QTest::newRow("header of the longest message")
            << channelpeer::handOverHeader(ChannelMessage::kMostPayloadBytes) << incomplete;
        QTest::newRow("header of one byte more")
            << channelpeer::handOverHeader(ChannelMessage::kMostPayloadBytes + 1) << invalid;
        QTest::newRow("header of 1.5 GB") << channelpeer::handOverHeader(1'500'000'000) << invalid;
    }

    // Both parsers must reach the same state, so the outcome cannot depend on how the bytes are
    // split across reads.
    void messagesAreCheckedAsTheyArrive()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, state);
        // Fed a byte at a time, as a slow sender sends it, and at once.
        ChannelMessage bytewise;
        ChannelMessage whole;
        for (char byte : bytes)
            bytewise.feed(std::string_view(&byte, 1));
        whole.feed(bytes.toStdString());
        QCOMPARE(int(bytewise.state()), state);
        QCOMPARE(int(whole.state()), state);
        // Only this row also checks the decoded paths, byte for byte.
        if (QTest::currentDataTag() == QByteArrayLiteral("two paths, one not UTF-8"))
            QVERIFY(whole.documents() == std::vector<std::string>({"/a/caf\xE9.txt", "/b"}));
    }

    void documentsGoOnlyToTheUsersOwnNotepack_data()
    {
        QTest::addColumn<Intruder>("intruder");
        QTest::addColumn<bool>("handedOver");
        QTest::newRow("the user's own") << Intruder::None << true;
        QTest::newRow("folder open to others") << Intruder::FolderOpenToOthers << false;
        QTest::newRow("folder of another user") << Intruder::FolderOfAnotherUser << false;
        QTest::newRow("socket of another user") << Intruder::SocketOfAnotherUser << false;
        QTest::newRow("listener of another user") << Intruder::ListenerOfAnotherUser << false;
    }

    void documentsGoOnlyToTheUsersOwnNotepack()
    {
        QFETCH(Intruder, intruder);
        QFETCH(bool, handedOver);
        // Rows needing another user are skipped for anyone but root, since chown to kNobody and
        // running as kNobody need it.
        if (needsRoot(intruder) && geteuid() != 0)
            QSKIP("Only root can act as another user");
        const QByteArray folder = QFile::encodeName(m_folder->path());
        std::unique_ptr<channelpeer::ForeignListener> foreign;
        // Made for every row, but it listens only when no foreign listener already holds the
        // socket path.
        InstanceChannel running(QFile::decodeName(socketPath()));
        std::vector<std::string> received;
        connect(&running, &InstanceChannel::documentsReceived, this,
                [&received](const std::vector<std::string> &documents) { received = documents; });
        // The foreign listener takes the socket path in place of the running channel; its setup
        // binds the socket and then becomes nobody, so the peer on the other end belongs to
        // another user.
        if (intruder == Intruder::ListenerOfAnotherUser) {
            foreign = std::make_unique<channelpeer::ForeignListener>(
                socketPath(), channelpeer::ForeignListener::Setup::BindThenBecomeNobody);
            QVERIFY(foreign->listening());
        } else {
            QVERIFY(running.listen());
        }
        // What another user, or a careless one, did after the socket was made.
        if (intruder == Intruder::FolderOpenToOthers)
            QCOMPARE(chmod(folder.constData(), 0755), 0);
        if (intruder == Intruder::FolderOfAnotherUser)
            QCOMPARE(chown(folder.constData(), kNobody, kNobody), 0);
        if (intruder == Intruder::SocketOfAnotherUser)
            QCOMPARE(chown(socketPath().constData(), kNobody, kNobody), 0);

        // The sender's own result: false means it refused, here before writing anything to an
        // untrusted peer.
        QCOMPARE(handOver(socketPath(), {"/x/caf\xE9.txt"}), handedOver);
        serveAWhile();
        QCOMPARE(received.empty(), !handedOver);
        // Not a single byte may reach the foreign listener, so the refusal came before the message
        // was written.
        if (foreign)
            QCOMPARE(foreign->bytesReceived(), 0);
        // The running Notepack does not listen where it is not safe either.
        if (intruder == Intruder::FolderOpenToOthers || intruder == Intruder::FolderOfAnotherUser) {
            // The socket file is removed first, so listen has to make a new one in the unsafe
            // folder and its refusal reflects that folder.
            QFile::remove(QFile::decodeName(socketPath()));
            QVERIFY(!InstanceChannel(QFile::decodeName(socketPath())).listen());
        }
    }

    // The opposite direction: the listener is the user's own, and the peer sending to it is
    // nobody.
    void listenerRefusesPeersOfAnotherUser()
    {
        if (geteuid() != 0)
            QSKIP("Only root can act as another user");
        InstanceChannel running(QFile::decodeName(socketPath()));
        bool received = false;
        connect(&running, &InstanceChannel::documentsReceived, this,
                [&received] { received = true; });
        QVERIFY(running.listen());
        // Reachable by all now, as a mistake or an attack could make it.
        QCOMPARE(chmod(QFile::encodeName(m_folder->path()).constData(), 0711), 0);
        QCOMPARE(chmod(socketPath().constData(), 0666), 0);

        const QByteArray path = socketPath();
        const QByteArray message = channelpeer::handOverMessage({"/x/a.txt"});
        // As nobody, in a child process: connected, then closed unanswered.
        const bool refused = channelpeer::whileServing([path, message] {
            return runUnprivileged([&] {
                const channelpeer::Exchange exchange =
                    channelpeer::exchange(path, message, 0, 5000);
                return exchange.closedByPeer && exchange.answer.isEmpty();
            });
        });
        serveAWhile();
        QVERIFY(refused);
        QVERIFY(!received);
    }

    // padTo is the total the sender goes on sending, 0 for the bytes alone; waitsForIt marks rows
    // where the listener must leave time before dropping a sender that stopped.
    void listenerDropsWhatIsNotAHandOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("padTo");
        QTest::addColumn<bool>("waitsForIt");
        QTest::newRow("garbage") << QByteArray("GET / HTTP/1.0\r\n\r\n") << qint64(0) << false;
        // The header announces 1.5 GB and the sender keeps sending that much; the listener must
        // close at the header, not read up to any limit.
        QTest::newRow("1.5 GB announced and sent")
            << channelpeer::handOverHeader(1'500'000'000) << qint64(1'500'000'000) << false;
        // Nothing, or 20 bytes of a valid message followed by silence: the connection may only be
        // dropped after the listener's wait, checked below as at least 4000 ms.
        QTest::newRow("nothing") << QByteArray() << qint64(0) << true;
        QTest::newRow("half a message, then nothing")
            << channelpeer::handOverMessage({"/x/a.txt"}).left(20) << qint64(0) << true;
    }

    void listenerDropsWhatIsNotAHandOver()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, padTo);
        QFETCH(bool, waitsForIt);
        InstanceChannel running(QFile::decodeName(socketPath()));
        std::vector<std::string> received;
        connect(&running, &InstanceChannel::documentsReceived, this,
                [&received](const std::vector<std::string> &documents) { received = documents; });
        QVERIFY(running.listen());

        const QByteArray path = socketPath();
        const channelpeer::Exchange exchange = channelpeer::whileServing(
            [path, bytes, padTo] { return channelpeer::exchange(path, bytes, padTo); });
        // Every row ends with the listener closing without an answer.
        QVERIFY(exchange.closedByPeer);
        QVERIFY(exchange.answer.isEmpty());
        // Refused when the header came, not kept up to the cap.
        QVERIFY2(exchange.bytesSent < 16 * 1024 * 1024,
                 qPrintable(QString::number(exchange.bytesSent)));
        // A slow sender has its time; a silent one is dropped then.
        if (waitsForIt)
            QVERIFY2(exchange.closedAfterMs >= 4000,
                     qPrintable(QString::number(exchange.closedAfterMs)));
        // Nothing from a dropped sender reaches documentsReceived.
        QVERIFY(received.empty());

        // The channel goes on as before.
        QVERIFY(handOver(path, {"/x/b.txt"}));
        // QTRY_VERIFY turns the event loop until the running channel has delivered the documents.
        QTRY_VERIFY(received == std::vector<std::string>({"/x/b.txt"}));
    }

    // Opens three times kMostConnections raw connections that send nothing, turning the event loop
    // after each so the listener accepts them as they arrive.
    void crowdOfConnectionsDoesNotShutTheChannel()
    {
        InstanceChannel running(QFile::decodeName(socketPath()));
        std::vector<std::string> received;
        connect(&running, &InstanceChannel::documentsReceived, this,
                [&received](const std::vector<std::string> &documents) { received = documents; });
        QVERIFY(running.listen());
        std::vector<int> crowd;
        for (int i = 0; i < 3 * InstanceChannel::kMostConnections; ++i) {
            const int connection = channelpeer::connectRaw(socketPath());
            QVERIFY(connection >= 0);
            crowd.push_back(connection);
            QCoreApplication::processEvents();
        }
        // Newcomers are served; the oldest of the crowd made room for them.
        QVERIFY(handOver(socketPath(), {"/x/a.txt"}));
        QTRY_VERIFY(received == std::vector<std::string>({"/x/a.txt"}));
        // The crowd's descriptors are closed only after the check, so they stay open throughout
        // it.
        for (int connection : crowd)
            close(connection);
    }
};

NOTEPACK_GUI_TEST_MAIN(TestChannel)
#include "tst_channel.moc"
