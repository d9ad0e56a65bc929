// SPDX-License-Identifier: MIT
#include "filelist.h"
#include "guitest.h"
#include "menubar1.h"
#include "scripteddialogs.h"
#include "winmain.h"

#include <QDir>
#include <QFileOpenEvent>
#include <QTemporaryDir>

#include <stdexcept>

// init makes only the scripted dialogs; each test brings up the main window itself. cleanup
// releases whatever window exists before the dialogs go.
class TestApp : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedDialogs> m_dialogs;

    QString write(const QString &relative)
    {
        const QString path = m_folder->filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // Opening for writing creates an empty file, which is closed when file goes out of scope.
        file.open(QIODevice::WriteOnly);
        return path;
    }
    FileList *list() const
    {
        return winMain::instance().findChild<FileList *>(QStringLiteral("ListBox1"));
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }

    void cleanup()
    {
        winMain::release();
        m_dialogs.reset();
    }

    void documentsGivenAtLaunchArriveInOrder()
    {
        startup::_MakeDefaultView();
        const QString a = write(QStringLiteral("a.txt"));
        write(QStringLiteral("folder/x.txt"));
        write(QStringLiteral("folder/y.txt"));
        const QString b = write(QStringLiteral("b.txt"));

        QStringList headings;
        // Every header change records the heading at that moment, which shows how many steps the
        // hand-over took.
        connect(list()->model(), &QAbstractItemModel::headerDataChanged, this,
                [&headings, this] { headings.append(list()->heading()); });
        // Given b, then a folder, then a. The rows keep that order, with the folder's two files in
        // the middle.
        startup::handOverDocuments(
            {QFile::encodeName(b).toStdString(),
             QFile::encodeName(m_folder->filePath(QStringLiteral("folder"))).toStdString(),
             QFile::encodeName(a).toStdString()});
        // The hand-over is awaited with QTRY_COMPARE, which turns the event loop and retries until
        // the rows arrive or it times out.
        QTRY_COMPARE(list()->rowCount(), 4);

        QCOMPARE(list()->path(0), b);
        QCOMPARE(list()->cell(1, 0), QStringLiteral("x.txt"));
        QCOMPARE(list()->cell(2, 0), QStringLiteral("y.txt"));
        QCOMPARE(list()->path(3), a);
        // Three headings for three documents: the folder's two files arrive in one step, so "2
        // Files" is never seen.
        QCOMPARE(headings, QStringList({"1 File", "3 Files", "4 Files"}));
    }

    void documentCreatesTheMainWindowWhenThereIsNone()
    {
        // The window of every earlier test was released in cleanup, so none exists here.
        QVERIFY(!winMain::existing());
        const QString a = write(QStringLiteral("a.txt"));
        QFileOpenEvent open(a);
        // The open event goes to the application object, where the platform sends it for a file
        // opened from outside.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &open);
        QVERIFY(winMain::existing());
        QCOMPARE(list()->path(0), a);
        QCOMPARE(list()->heading(), QStringLiteral("1 File"));
    }

    void documentDuringARunIsAddedAtOnce()
    {
        winMain &window = winMain::instance();
        // Even with the window busy, the document is expected in the list at once.
        window.busy();
        App::instance().OpenDocument(write(QStringLiteral("a.txt")));
        QCOMPARE(list()->rowCount(), 1);
    }

    void errorInAnEventHandlerIsReportedOnceAndTheProgramGoesOn()
    {
        guitest::FaultyWidget faulty;
        faulty.resize(50, 50);
        faulty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&faulty));
        // The handler throws, and the click must still come back here with exactly one message
        // shown.
        QTest::mouseClick(&faulty, Qt::LeftButton);
        QCOMPARE(m_dialogs->messages, QStringList({"An unhandled Exeption has occured"}));

        QTest::mouseClick(&faulty, Qt::LeftButton);
        // A second fault is reported again, so there is one message per fault, not one per
        // program.
        QCOMPARE(m_dialogs->messages.size(), 2);
    }

    void errorInACommandIsReportedOnceAndTheProgramGoesOn()
    {
        winMain &window = winMain::instance();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Registers a throwing handler under EditCopy, which the dispatch below then runs.
        App::instance().handlers().add(QStringLiteral("EditCopy"), []() -> bool {
            throw std::logic_error("fault in a command");
        });
        MenuBar1::instance().dispatch(QStringLiteral("EditCopy"));
        QCOMPARE(m_dialogs->messages, QStringList({"An unhandled Exeption has occured"}));

        // The program goes on: the next command works.
        m_dialogs->answerNextFileDialog(write(QStringLiteral("a.txt")));
        MenuBar1::instance().item(QStringLiteral("FileNewAttachment"))->trigger();
        QCOMPARE(list()->rowCount(), 1);
        QCOMPARE(m_dialogs->messages.size(), 1);
    }
};

NOTEPACK_GUI_TEST_MAIN(TestApp)
#include "tst_app.moc"
