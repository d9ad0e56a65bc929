// SPDX-License-Identifier: MIT
#include "channelpeer.h"
#include "filelist.h"
#include "guitest.h"
#include "instancechannel.h"
#include "winmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

// Each test gets a fresh temporary folder from init, used as runtime folder by the processes
// started; cleanup releases the main window and kills both processes.
class TestInstance : public QObject {
    Q_OBJECT

private:
    // Held by pointer so init can replace it per test with a new, empty folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    QProcess m_first;
    QProcess m_second;

    // Offscreen, with the test's folder as the runtime folder.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Offscreen, so these processes need no display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder->path());
        return environment;
    }
    // Starts the first Notepack and gives the path of its socket once it is there.
    QString startFirst(const std::function<void()> &inChild = {})
    {
        m_first.setProcessEnvironment(environment());
        // The modifier runs in the child before the program starts, here used to lower its limits.
        if (inChild)
            m_first.setChildProcessModifier(inChild);
        m_first.start(QStringLiteral(NOTEPACK_GUI), {});
        const QDir folder(m_folder->path());
        const auto sockets = [&folder] {
            // Sockets are neither files nor folders to QDir, so only the System filter lists them.
            return folder.entryList({QStringLiteral("*.socket")}, QDir::System);
        };
        // An empty path means no socket appeared within 10 seconds.
        if (!m_first.waitForStarted() ||
            !QTest::qWaitFor([&] { return !sockets().isEmpty(); }, 10000))
            return {};
        return folder.filePath(sockets().constFirst());
    }
    // Starts a second Notepack with a file; true when it has handed the file
    // over and ended, as it does when a first one takes it.
    bool secondHandsOver(const QProcessEnvironment &environment, int waitMs = 15000)
    {
        m_second.setProcessEnvironment(environment);
        m_second.start(QStringLiteral(NOTEPACK_GUI),
                       {guitest::writeFile(m_folder->filePath(QStringLiteral("a.txt")))});
        // True only for a normal exit with code 0 within waitMs; a second process still running
        // after the wait gives false.
        return m_second.waitForFinished(waitMs) && m_second.exitStatus() == QProcess::NormalExit &&
               m_second.exitCode() == 0;
    }
    QString socketPath() const { return m_folder->filePath(QStringLiteral("notepack.socket")); }
    FileList *list() const
    {
        return winMain::instance().findChild<FileList *>(QStringLiteral("ListBox1"));
    }
    // The local 8-bit form of the path, the form handOver takes.
    static std::string bytes(const QString &path) { return QFile::encodeName(path).toStdString(); }
    // A hand-over waits for the running Notepack's answer, which this
    // thread's event loop gives meanwhile.
    static bool handOver(const QString &socketPath, const std::vector<std::string> &documents)
    {
        // The blocking hand-over runs on another thread because a listener in this process is
        // served by this thread's event loop, which must keep running meanwhile.
        std::future<bool> taken = std::async(std::launch::async, [socketPath, documents] {
            return InstanceChannel(socketPath).handOver(documents);
        });
        // Polled without blocking, processing events 10 milliseconds at a time.
        while (taken.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return taken.get();
    }

private Q_SLOTS:
    void init() { m_folder = std::make_unique<QTemporaryDir>(); }
    void cleanup()
    {
        winMain::release();
        for (QProcess *notepack : {&m_first, &m_second}) {
            notepack->kill();
            notepack->waitForFinished();
        }
    }

    // No listener at the path, so the hand-over reports failure.
    void handOverFailsWhenNoNotepackRuns()
    {
        InstanceChannel channel(socketPath());
        QVERIFY(!channel.handOver({"/tmp/a.txt"}));
    }

    void documentsReachTheRunningWindow()
    {
        InstanceChannel running(socketPath());
        QVERIFY(running.listen());
        startup::takeDocumentsFrom(running);
        winMain::instance();

        const QString a = guitest::writeFile(m_folder->filePath(QStringLiteral("a.txt")));
        guitest::writeFile(m_folder->filePath(QStringLiteral("notes/b.txt")));
        guitest::writeFile(m_folder->filePath(QStringLiteral("notes/c.txt")));
        // A file and a folder: the folder adds its two files, giving three rows in the order a, b,
        // c.
        QVERIFY(
            handOver(socketPath(), {bytes(a), bytes(m_folder->filePath(QStringLiteral("notes")))}));

        QTRY_COMPARE(list()->rowCount(), 3);
        QCOMPARE(list()->path(0), a);
        QCOMPARE(list()->cell(1, 0), QStringLiteral("b.txt"));
        QCOMPARE(list()->cell(2, 0), QStringLiteral("c.txt"));
        QCOMPARE(list()->heading(), QStringLiteral("3 Files"));
        QVERIFY(winMain::instance().isVisible());
    }

    void leftOverSocketFileIsReplaced()
    {
        // A plain file already at the socket path must not stop listening, and a hand-over with no
        // documents still reaches the new listener.
        guitest::writeFile(socketPath(), "left over");
        InstanceChannel channel(socketPath());
        QVERIFY(channel.listen());
        QVERIFY(handOver(socketPath(), {}));
    }

    void secondListenerLeavesTheFirstAlone()
    {
        InstanceChannel first(socketPath());
        QVERIFY(first.listen());
        InstanceChannel second(socketPath());
        // A second listener on the same path is refused and the first still receives the
        // hand-over.
        QVERIFY(!second.listen());
        std::vector<std::string> received;
        connect(&first, &InstanceChannel::documentsReceived, this,
                [&received](const std::vector<std::string> &documents) { received = documents; });
        QVERIFY(handOver(socketPath(), {"/x/y.txt"}));
        QTRY_VERIFY(received == std::vector<std::string>({"/x/y.txt"}));
    }

    void secondStartHandsItsFilesOverAndEnds()
    {
        QVERIFY(!startFirst().isEmpty());
        QVERIFY(secondHandsOver(environment()));
        QCOMPARE(m_first.state(), QProcess::Running);
    }

    // With few descriptors, as a common default allows, a crowd of
    // connections that send nothing must not make the first Notepack give up
    // its channel: the next start still hands over instead of opening a
    // second window.
    void crowdOfIdleConnectionsNeverOpensASecondWindow()
    {
        // 2000 idle connections are more than the first process's 1024 descriptors.
        constexpr rlim_t kFirstsDescriptors = 1024;
        constexpr int kCrowd = 2000;
        rlimit own{};
        getrlimit(RLIMIT_NOFILE, &own);
        // This process needs room for the crowd plus 100 spare descriptors.
        if (own.rlim_max < kCrowd + 100)
            QSKIP("This process may not open enough descriptors for the crowd");
        // This process's soft limit is raised to its hard limit so it can hold the crowd.
        const rlimit raised{own.rlim_max, own.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &raised), 0);
        const QString socket = startFirst([] {
            const rlimit few{kFirstsDescriptors, kFirstsDescriptors};
            setrlimit(RLIMIT_NOFILE, &few);
        });
        QVERIFY(!socket.isEmpty());

        std::vector<int> crowd;
        for (int i = 0; i < kCrowd; ++i) {
            const int connection = channelpeer::connectRaw(QFile::encodeName(socket), 2000);
            // Connecting stops at the first failure; the size check below requires all 2000.
            if (connection < 0)
                break;
            crowd.push_back(connection);
        }
        // The hand-over is tried while the whole crowd is still connected.
        const bool handedOver = secondHandsOver(environment());
        for (int connection : crowd)
            close(connection);
        // Limits are restored before verifying, so a failure cannot leave them raised.
        setrlimit(RLIMIT_NOFILE, &own);
        QVERIFY(handedOver);
        QCOMPARE(crowd.size(), std::size_t(kCrowd));
        QVERIFY(QFile::exists(socket));
        QCOMPARE(m_first.state(), QProcess::Running);
    }

    // Without a runtime folder, the channel's folder is made in the
    // temporary folder, which all users share. Another user who made it
    // first gets nothing: the Notepack starting opens its own window.
    void channelFolderTakenByAnotherUserIsNotUsed()
    {
        if (geteuid() != 0)
            QSKIP("Only root can act as another user");
        const QByteArray shared = QFile::encodeName(m_folder->filePath(QStringLiteral("tmp")));
        QVERIFY(QDir().mkdir(QString::fromUtf8(shared)));
        // 0711 lets other users pass through the test folder; 01777 makes the shared folder
        // writable by all with the sticky bit, as a temporary folder is.
        QCOMPARE(chmod(QFile::encodeName(m_folder->path()).constData(), 0711), 0);
        QCOMPARE(chmod(shared.constData(), 01777), 0);
        const QProcessEnvironment saved = QProcessEnvironment::systemEnvironment();
        // The environment is changed only around defaultSocketPath, then each variable is
        // restored, or unset if it was absent.
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", shared);
        const QString path = InstanceChannel::defaultSocketPath();
        for (const char *name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
            if (saved.contains(QLatin1String(name)))
                qputenv(name, saved.value(QLatin1String(name)).toLocal8Bit());
            else
                qunsetenv(name);
        }
        QVERIFY(path.startsWith(QString::fromUtf8(shared) + QLatin1Char('/')));
        // The folder that this user's Notepack makes, made first by nobody.
        QVERIFY(QDir().rmdir(QFileInfo(path).path()));
        // The listener drops to nobody, then makes the folder and listens in it.
        channelpeer::ForeignListener squatter(
            QFile::encodeName(path),
            channelpeer::ForeignListener::Setup::BecomeNobodyThenMakeFolder);
        QVERIFY(squatter.listening());

        QProcessEnvironment environment = this->environment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("TMPDIR"), QString::fromUtf8(shared));
        // Within 3 seconds the second start must not hand over; it keeps running with its own
        // window, and the listener receives nothing.
        QVERIFY(!secondHandsOver(environment, 3000));
        QCOMPARE(m_second.state(), QProcess::Running);
        QCOMPARE(squatter.bytesReceived(), 0);
    }
};

NOTEPACK_GUI_TEST_MAIN(TestInstance)
#include "tst_instance.moc"
