// SPDX-License-Identifier: MIT
// Adding files to the main window's list: drops on the list and on the
// window, folders walked, and File > Add File.
#include "filelist.h"
#include "guitest.h"
#include "mainwindowharness.h"
#include "menubar1.h"
#include "winmain.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QTemporaryDir>

// Each test gets a fresh temporary folder and a fresh main-window harness in init, and loses both
// in cleanup.
class TestAddingFiles : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<guitest::MainWindowHarness> m_run;
    // Borrowed from the harness; these go stale once m_run is reset.
    winMain *m_window = nullptr;
    FileList *m_list = nullptr;

    QString write(const QString &relative, const QByteArray &bytes = "text")
    {
        // relative lies under the test's temporary folder. For example, "one/a.txt" gives
        // <folder>/one/a.txt, and the folder one is made as well.
        return guitest::writeFile(m_folder->filePath(relative), bytes);
    }
    QString folder(const QString &relative)
    {
        // The folder is made before its path is returned, because a drop of a path that names
        // nothing is refused.
        QDir().mkpath(m_folder->filePath(relative));
        return m_folder->filePath(relative);
    }
    QWidget *dropTarget(const QString &where) const
    {
        if (where == QLatin1String("list"))
            return m_list->viewport();
        // Any value other than "list" drops on the status label, a child of the window, so the
        // drop lands on the window outside the list.
        return m_window->findChild<QLabel *>(QStringLiteral("LabStatus"));
    }
    QStringList column(int column) const { return m_run->column(column); }
    QStringList paths() const { return m_run->paths(); }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_run = std::make_unique<guitest::MainWindowHarness>();
        m_window = m_run->window;
        m_list = m_run->list;
        QVERIFY(m_list);
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        // The harness goes first, so the window is released before the folder and its files are
        // removed.
        m_run.reset();
        m_folder.reset();
    }

    void dropsAddRows_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the list") << QStringLiteral("list");
        QTest::newRow("on the window") << QStringLiteral("window");
    }

    void dropsAddRows()
    {
        QFETCH(QString, where);
        // a.txt sits in a subfolder: the name column shows only the file name, while the third
        // column shows the whole path.
        const QString a = write(QStringLiteral("one/a.txt"));
        QVERIFY(guitest::dropUrls(dropTarget(where), guitest::fileUrls({a})));
        QCOMPARE(column(0), QStringList({QStringLiteral("a.txt")}));
        // The second column is empty for a file dropped on its own; in folderDropWalksTheTree it
        // repeats the name.
        QCOMPARE(column(1), QStringList({QString()}));
        QCOMPARE(column(2), QStringList({a}));
        QCOMPARE(m_list->heading(), QStringLiteral("1 File"));

        const QString b = write(QStringLiteral("b.txt"));
        const QString c = write(QStringLiteral("c.txt"));
        // The second drop appends c, a, b in the drop's own order after the earlier a. So a is
        // listed twice and the heading counts 4.
        QVERIFY(guitest::dropUrls(dropTarget(where), guitest::fileUrls({c, a, b})));
        QCOMPARE(paths(), QStringList({a, c, a, b}));
        QCOMPARE(m_list->heading(), QStringLiteral("4 Files"));
    }

    // The list and the window take the same drags: those carrying a local
    // file, folder or disk that is there.
    void listAndWindowTakeTheSameDrags_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("carried");
        QTest::addColumn<bool>("taken");
        // Every case runs on both targets, giving eight rows.
        for (const QString &where : {QStringLiteral("list"), QStringLiteral("window")}) {
            const QByteArray on = " on the " + where.toUtf8();
            QTest::newRow("a file" + on) << where << QStringLiteral("file") << true;
            QTest::newRow("a folder" + on) << where << QStringLiteral("folder") << true;
            QTest::newRow("a path that names nothing" + on)
                << where << QStringLiteral("missing") << false;
            QTest::newRow("a web address" + on) << where << QStringLiteral("web") << false;
        }
    }

    void listAndWindowTakeTheSameDrags()
    {
        QFETCH(QString, where);
        QFETCH(QString, carried);
        QFETCH(bool, taken);
        // All four urls are built for every row, but only the one named by carried is dropped.
        const QHash<QString, QUrl> urls = {
            {QStringLiteral("file"), QUrl::fromLocalFile(write(QStringLiteral("a.txt")))},
            {QStringLiteral("folder"), QUrl::fromLocalFile(folder(QStringLiteral("empty")))},
            {QStringLiteral("missing"),
             QUrl::fromLocalFile(m_folder->filePath(QStringLiteral("missing.txt")))},
            {QStringLiteral("web"), QUrl(QStringLiteral("https://example.org/a.txt"))},
        };
        QCOMPARE(guitest::dropUrls(dropTarget(where), {urls.value(carried)}), taken);
        // Only a file adds a row: the empty folder is taken, but it has nothing to list.
        QCOMPARE(m_list->rowCount(), carried == QLatin1String("file") ? 1 : 0);
    }

    // Runs once per drop target, with the same rows as dropsAddRows.
    void folderDropWalksTheTree_data() { dropsAddRows_data(); }

    void folderDropWalksTheTree()
    {
        QFETCH(QString, where);
        write(QStringLiteral("tree/b.txt"));
        write(QStringLiteral("tree/a.txt"));
        // .DS_Store and .hidden/.unseen are expected to stay out while .hidden/seen.txt is listed.
        // So hidden folders are walked, but hidden files are skipped.
        write(QStringLiteral("tree/.DS_Store"));
        write(QStringLiteral("tree/.hidden/seen.txt"));
        write(QStringLiteral("tree/.hidden/.unseen"));
        write(QStringLiteral("tree/c sub/c.txt"));
        QVERIFY(
            guitest::dropUrls(dropTarget(where), guitest::fileUrls({m_folder->filePath("tree")})));

        const QString tree = m_folder->filePath(QStringLiteral("tree")) + QLatin1Char('/');
        // Entries come in name order, with each folder walked where it falls. .hidden sorts before
        // a.txt and b.txt, and "c sub" sorts after them.
        QCOMPARE(column(0), QStringList({"seen.txt", "a.txt", "b.txt", "c.txt"}));
        QCOMPARE(column(1), column(0));
        // For walked files, the third column holds the containing folder with a trailing slash,
        // not the file's own path.
        QCOMPARE(column(2), QStringList({tree + ".hidden/", tree, tree, tree + "c sub/"}));
        QCOMPARE(m_list->heading(), QStringLiteral("4 Files"));
    }

    void emptyFolderStillRefreshesTheHeading()
    {
        QVERIFY(guitest::dropUrls(m_list->viewport(),
                                  guitest::fileUrls({folder(QStringLiteral("empty"))})));
        QCOMPARE(m_list->rowCount(), 0);
        // The heading is rewritten even when a drop adds nothing, and zero takes the plural.
        QCOMPARE(m_list->heading(), QStringLiteral("0 Files"));
    }

    void sameFileTwiceGivesTwoRows()
    {
        const QString a = write(QStringLiteral("a.txt"));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({a})));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({a})));
        // No duplicate check applies: the same file dropped twice is listed twice.
        QCOMPARE(paths(), QStringList({a, a}));
        QCOMPARE(column(1), QStringList({QString(), QString()}));
        QCOMPARE(m_list->heading(), QStringLiteral("2 Files"));
    }

    void droppedFileAndWalkedFileLeadToTheSamePath()
    {
        const QString a = write(QStringLiteral("dir/a.txt"));
        QVERIFY(guitest::dropUrls(m_list->viewport(),
                                  guitest::fileUrls({a, m_folder->filePath("dir")})));
        // The same file, dropped directly and reached by walking, gets the same name and path but
        // a different second column.
        QCOMPARE(m_list->cell(0, 0), m_list->cell(1, 0));
        QVERIFY(m_list->cell(0, 1) != m_list->cell(1, 1));
        QCOMPARE(m_list->path(0), m_list->path(1));
    }

    void dropStopsAtTheFirstItemThatIsNoFile()
    {
        const QString a = write(QStringLiteral("a.txt"));
        const QString b = write(QStringLiteral("b.txt"));
        QList<QUrl> urls = guitest::fileUrls({a});
        // The web address sits between two local files. The drop is still accepted, but only a,
        // which comes before it, is added; b after it is not.
        urls << QUrl(QStringLiteral("https://example.org/c.txt")) << QUrl::fromLocalFile(b);
        QVERIFY(guitest::dropUrls(m_list->viewport(), urls));
        QCOMPARE(paths(), QStringList({a}));
        // A drop made only of a web address is refused as a whole.
        QVERIFY(
            !guitest::dropUrls(m_list->viewport(), {QUrl(QStringLiteral("https://example.org/"))}));
    }

    void missingAndUnreadableEntriesAddNothing()
    {
        const QString a = write(QStringLiteral("a.txt"));
        write(QStringLiteral("dir/b.txt"));
        // One link points to a name that does not exist, and the other leads from dir back to dir
        // itself.
        QVERIFY(QFile::link(m_folder->filePath("gone"), m_folder->filePath("dir/dangling")));
        QVERIFY(QFile::link(m_folder->filePath("dir"), m_folder->filePath("dir/loop")));
        QVERIFY(guitest::dropUrls(
            m_list->viewport(),
            guitest::fileUrls({m_folder->filePath("missing.txt"), m_folder->filePath("dir"), a})));
        // The missing path and both links are passed over without a message. b.txt, from the walk
        // of dir, comes before a.txt, in the drop's order.
        QCOMPARE(column(0), QStringList({"b.txt", "a.txt"}));
        QVERIFY(m_run->dialogs.messages.isEmpty());
    }

    void folderDropListsNamesInTheUsersOrder()
    {
        // Mixed case, accents and numbers. The expected order ignores case, files accented letters
        // with their base letter, and puts note 2 before note 10 by number. Byte order would put
        // Zoo first.
        for (const char *name : {"Zoo", "\u00C9mile", "\u00E9clair", "note 10", "note 2"})
            write(QStringLiteral("names/") + QString::fromUtf8(name));
        QVERIFY(guitest::dropUrls(m_list->viewport(),
                                  guitest::fileUrls({m_folder->filePath("names")})));
        QCOMPARE(column(0), QStringList({"\u00E9clair", "\u00C9mile", "note 2", "note 10", "Zoo"}));
    }

    void addFileDialogAddsTheChosenFile()
    {
        const QString chosen = write(QStringLiteral("picked/notes.txt"));
        // The answer is queued before the menu item fires, because the dialog is answered within
        // the trigger call.
        m_run->dialogs.answerNextFileDialog(chosen);
        MenuBar1::instance().item(QStringLiteral("FileNewAttachment"))->trigger();

        QCOMPARE(m_run->dialogs.fileRequests.size(), 1);
        const FileDialogRequest &request = m_run->dialogs.fileRequests.constFirst();
        QCOMPARE(request.mode, FileDialogRequest::Mode::Open);
        QCOMPARE(request.title, QStringLiteral("Select File"));
        QCOMPARE(request.prompt, QStringLiteral("Select a File to attach"));
        QCOMPARE(request.actionButton, QStringLiteral("Select"));
        QVERIFY(request.filterName.isEmpty());
        QVERIFY(request.initialPath.isEmpty());
        QCOMPARE(column(0), QStringList({"notes.txt"}));
        QCOMPARE(column(1), QStringList({QString()}));
        QCOMPARE(column(2), QStringList({chosen}));
        QCOMPARE(m_list->heading(), QStringLiteral("1 File"));
    }

    void cancelledAddFileDialogChangesNothing()
    {
        // nullopt plays the user cancelling the dialog.
        m_run->dialogs.answerNextFileDialog(std::nullopt);
        MenuBar1::instance().item(QStringLiteral("FileNewAttachment"))->trigger();
        QCOMPARE(m_run->dialogs.fileRequests.size(), 1);
        QCOMPARE(m_list->rowCount(), 0);
        // The lower-case "0 files" differs from the "0 Files" that a drop writes, so the heading
        // is expected to be left as it was.
        QCOMPARE(m_list->heading(), QStringLiteral("0 files"));
    }
};

NOTEPACK_GUI_TEST_MAIN(TestAddingFiles)
#include "tst_addingfiles.moc"
