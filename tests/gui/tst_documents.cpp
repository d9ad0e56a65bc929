// SPDX-License-Identifier: MIT
// The real program on a real (virtual) display: a document named at launch
// whose name is not UTF-8, and one handed over by a second start, are both
// listed and packed. Runs under xvfb-run and drives the window with xdotool.
#include "guitest.h"
#include "mainwindowharness.h"

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

constexpr int kWaitMs = 20000;

// Runs xdotool with arguments; its output, or nothing when it failed.
std::optional<QByteArray> xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kWaitMs)) {
        tool.kill();
        tool.waitForFinished();
        return std::nullopt;
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput().trimmed();
}

// The id of the visible window with that title, once there is one.
QString windowNamed(const QString &title)
{
    const std::optional<QByteArray> found = xdotool(
        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
         QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')});
    return found ? QString::fromLatin1(found->split('\n').constFirst()) : QString();
}

} // namespace

class TestDocuments : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QProcess m_first;

    // Starts Notepack in the test's folder with arguments given to the
    // shell, which can name bytes that are not UTF-8.
    void startNotepack(QProcess &notepack, const QString &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           m_folder.filePath(QStringLiteral("run")));
        notepack.setProcessEnvironment(environment);
        notepack.setWorkingDirectory(m_folder.path());
        notepack.start(QStringLiteral("/bin/sh"),
                       {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + arguments,
                        QStringLiteral(NOTEPACK_GUI)});
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("Needs an X display: run it under xvfb-run");
        QVERIFY(QDir().mkdir(m_folder.filePath(QStringLiteral("run"))));
        QVERIFY(QFile::setPermissions(m_folder.filePath(QStringLiteral("run")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void cleanupTestCase()
    {
        m_first.kill();
        m_first.waitForFinished();
        // By bytes: QTemporaryDir cannot remove a name that is not UTF-8.
        std::error_code ignored;
        std::filesystem::remove_all(QFile::encodeName(m_folder.path()).toStdString(), ignored);
    }

    void documentsAtLaunchAndHandedOverArePacked()
    {
        // "café" in Windows-1252, as an older system wrote it.
        const QByteArray folder = QFile::encodeName(m_folder.path());
        std::ofstream(folder.toStdString() + "/caf\xE9.txt") << "first memo";
        guitest::writeFile(m_folder.filePath(QStringLiteral("notes/ok.txt")), "second memo");

        startNotepack(m_first, QStringLiteral("\"$(printf 'caf\\351.txt')\""));
        const QString window = windowNamed(QStringLiteral("Notepack"));
        QVERIFY2(!window.isEmpty(), "the window did not come up");

        QProcess second;
        startNotepack(second, QStringLiteral("notes/ok.txt"));
        QVERIFY(second.waitForFinished(kWaitMs));
        QCOMPARE(second.exitCode(), 0);

        // A click in the list gives the window the keyboard; Return presses Convert.
        QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                         QStringLiteral("60"), QStringLiteral("70"), QStringLiteral("click"),
                         QStringLiteral("1")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        const QString dialog = windowNamed(QStringLiteral("Save mpa file"));
        QVERIFY2(!dialog.isEmpty(), "the save dialog did not come up");
        const QString archive = m_folder.filePath(QStringLiteral("packed.mpa"));
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
        QVERIFY(xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), archive}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));

        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(archive).size() > 0, kWaitMs);
        QCOMPARE(guitest::MainWindowHarness::read(archive),
                 guitest::MainWindowHarness::archiveOf({"first memo", "second memo"}));
    }
};

NOTEPACK_GUI_TEST_MAIN(TestDocuments)
#include "tst_documents.moc"
