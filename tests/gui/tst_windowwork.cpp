// SPDX-License-Identifier: MIT
// The window's work, adding rows and converting, one after the other: a
// Convert press while rows are still coming waits for the last of them, and
// a run that meets an unhandled error stops, writes nothing and says so.
#include "guitest.h"
#include "mainwindowharness.h"

#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// 20 folders of 1,000 files each, 20,000 in all, written once for the whole test case.
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 1000;
constexpr int kFiles = kFolders * kFilesPerFolder;
// Negative values are markers, not delays: -1 presses right after dropUrls returns.
constexpr int kPressAfterTheDrop = -1;
// While the walk still goes on, whether it yields before its end or not.
constexpr int kPressWhenTheFirstRowsShow = -2;

// A snapshot of what the window shows at one moment: button caption, status, list heading and
// whether the list takes input.
struct Look {
    QString button;
    QString status;
    QString heading;
    bool listEnabled = true;
};

} // namespace

class TestWindowWork : public QObject {
    Q_OBJECT

private:
    // Built once in initTestCase and shared by every test. The per-test folder is m_folder.
    QTemporaryDir m_tree;
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<guitest::MainWindowHarness> m_run;

    QString file(const QString &name) const { return m_folder->filePath(name); }
    void pressConvert() { QTest::mouseClick(m_run->button(), Qt::LeftButton); }
    Look look() const
    {
        return {m_run->button()->text(), m_run->status()->text(), m_run->list->heading(),
                m_run->list->isEnabled()};
    }
    // Each file's text is its own path, so a row out of place shows.
    QByteArray archiveOfTheList() const
    {
        std::vector<std::string> memos;
        for (const QString &path : m_run->paths())
            memos.push_back(guitest::MainWindowHarness::read(path).toStdString());
        return guitest::MainWindowHarness::archiveOf(memos);
    }
    // Runs action once, when the first rows reach the list.
    void whenTheFirstRowsShow(const std::function<void()> &action)
    {
        // The shared connection lets the lambda disconnect itself on its first call, so action
        // runs once even though rowsInserted fires for many batches.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(m_run->list->model(), &QAbstractItemModel::rowsInserted, this,
                              [connection, action] {
                                  disconnect(*connection);
                                  action();
                              });
    }
    // Appends times identical rows straight to the list, with no drop. Each is shown as "a.txt"
    // and refers to path in its local 8-bit encoding.
    void listSameFile(const QString &path, int times)
    {
        const std::vector<notepack::FileRow> rows(
            static_cast<std::size_t>(times), {"a.txt", {}, QFile::encodeName(path).toStdString()});
        m_run->list->appendRows(rows);
    }

private Q_SLOTS:
    void initTestCase()
    {
        for (int folder = 0; folder < kFolders; ++folder) {
            for (int note = 0; note < kFilesPerFolder; ++note) {
                // Zero-padded names such as f03/n0042.txt for folder 3 and note 42, so name order
                // matches number order.
                const QString path = m_tree.filePath(QStringLiteral("f%1/n%2.txt")
                                                         .arg(folder, 2, 10, QLatin1Char('0'))
                                                         .arg(note, 4, 10, QLatin1Char('0')));
                guitest::writeFile(path, path.toUtf8());
            }
        }
    }

    // Each test starts with a fresh output folder and window. The window must be active before the
    // tests send it input.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_run = std::make_unique<guitest::MainWindowHarness>();
        QVERIFY(QTest::qWaitForWindowActive(m_run->window));
    }

    void cleanup() { m_run.reset(); }

    void convertPressedWhileAddingWritesTheWholeList_data()
    {
        // Milliseconds after the drop starts, or one of the two negative markers. 0 fires at the
        // first turn of the event loop, which is the walk's first yield.
        QTest::addColumn<int>("pressAfterMs");
        QTest::newRow("when the first rows show") << kPressWhenTheFirstRowsShow;
        QTest::newRow("at the first yield") << 0;
        QTest::newRow("after 20 ms") << 20;
        QTest::newRow("after 60 ms") << 60;
        QTest::newRow("after 120 ms") << 120;
        QTest::newRow("after the drop") << kPressAfterTheDrop;
    }

    void convertPressedWhileAddingWritesTheWholeList()
    {
        QFETCH(int, pressAfterMs);
        const QString archive = file(QStringLiteral("archive.mpa"));
        // The save dialog is answered with the archive path. The hook below records what the
        // window shows while it is up.
        m_run->dialogs.answerNextFileDialog(archive);
        Look whenAsked;
        int maximumWhenAsked = -1;
        m_run->dialogs.whileNextFileDialogIsUp([&] {
            whenAsked = look();
            maximumWhenAsked = m_run->bar()->maximum();
        });
        bool pressed = false;
        Look beforePress;
        Look afterPress;
        const auto press = [&] {
            pressed = true;
            beforePress = look();
            pressConvert();
            afterPress = look();
        };
        // Set up before the drop, so a timer counts from the drop's start. For kPressAfterTheDrop
        // nothing is scheduled here.
        if (pressAfterMs == kPressWhenTheFirstRowsShow)
            whenTheFirstRowsShow(press);
        else if (pressAfterMs != kPressAfterTheDrop)
            QTimer::singleShot(pressAfterMs, this, press);
        // The whole tree is dropped as one folder URL, and the window walks it for the 20,000
        // files.
        QVERIFY(guitest::dropUrls(m_run->list->viewport(), guitest::fileUrls({m_tree.path()})));
        if (pressAfterMs == kPressAfterTheDrop)
            press();
        // Waits up to 120 s. pressed is part of the condition so that a pending timer cannot be
        // skipped.
        QTRY_VERIFY_WITH_TIMEOUT(pressed && m_run->idleAfterSuccess() && QFile::exists(archive),
                                 120000);

        // With kFiles = 20,000 this reads "20000 Files".
        const QString allRows = QStringLiteral("%1 Files").arg(kFiles);
        QCOMPARE(m_run->list->rowCount(), kFiles);
        QCOMPARE(m_run->list->heading(), allRows);
        QCOMPARE(guitest::MainWindowHarness::read(archive), archiveOfTheList());
        // The save dialog comes once the list is whole, with all its rows counted.
        QCOMPARE(m_run->dialogs.fileRequests.size(), 1);
        QCOMPARE(whenAsked.heading, allRows);
        QCOMPARE(maximumWhenAsked, kFiles);
        QCOMPARE(whenAsked.status, QStringLiteral("Merging..."));
        // This case tests nothing unless the press really came before the last row.
        if (pressAfterMs == kPressWhenTheFirstRowsShow)
            QVERIFY2(beforePress.heading != allRows, "the press came after the rows");
        // A press while rows are still coming shows at once that the
        // conversion is under way.
        if (beforePress.heading != allRows) {
            QCOMPARE(afterPress.button, QStringLiteral("Cancel"));
            QCOMPARE(afterPress.status, QStringLiteral("Merging..."));
            QVERIFY(!afterPress.listEnabled);
        }
    }

    void cancelWhileAddingDropsTheHeldConversion()
    {
        bool held = false;
        // The first press holds the conversion until the rows are all in and shows Cancel. The
        // second, made at once, drops it.
        whenTheFirstRowsShow([this, &held] {
            pressConvert();
            held = look().button == QLatin1String("Cancel");
            pressConvert();
        });
        QVERIFY(guitest::dropUrls(m_run->list->viewport(), guitest::fileUrls({m_tree.path()})));
        // Rows keep coming after the cancel. After the wait all 20,000 must be listed, and no save
        // dialog asked for.
        QTest::qWait(50);
        QVERIFY(held);
        QCOMPARE(m_run->list->rowCount(), kFiles);
        QCOMPARE(m_run->list->heading(), QStringLiteral("%1 Files").arg(kFiles));
        QVERIFY(m_run->dialogs.fileRequests.isEmpty());
        QCOMPARE(m_run->button()->text(), QStringLiteral("Convert"));
        QVERIFY(m_run->list->isEnabled());
        QVERIFY(m_run->status()->text() != QLatin1String("done"));
    }

    void unhandledErrorStopsTheRun_data()
    {
        QTest::addColumn<bool>("inTheSaveDialog");
        QTest::newRow("in a handler while the run yields") << false;
        QTest::newRow("in the save dialog") << true;
    }

    void unhandledErrorStopsTheRun()
    {
        QFETCH(bool, inTheSaveDialog);
        // An existing archive with known content, to show that a failed run leaves it untouched.
        // writeFile returns the path it wrote.
        const QString archive = guitest::writeFile(file(QStringLiteral("archive.mpa")), "keep me");
        // 30,000 rows of the same 1,000-byte file, so the run yields to the event loop before it
        // ends.
        listSameFile(guitest::writeFile(file(QStringLiteral("a.txt")), QByteArray(1000, 'a')),
                     30000);
        guitest::FaultyWidget faulty;
        // Shown and exposed so that a click reaches it. The main window is then made active again
        // for the Convert press.
        faulty.resize(50, 50);
        faulty.show();
        QVERIFY(QTest::qWaitForWindowExposed(&faulty));
        m_run->window->activateWindow();

        bool clickedDuringTheRun = false;
        m_run->dialogs.answerNextFileDialog(archive);
        m_run->dialogs.whileNextFileDialogIsUp([&] {
            // The throw leaves from inside the save dialog's hook.
            if (inTheSaveDialog)
                throw std::runtime_error("fault in the save dialog");
            // At the run's first yield.
            QTimer::singleShot(0, this, [&] {
                clickedDuringTheRun = m_run->bar()->value() > 0;
                QTest::mouseClick(&faulty, Qt::LeftButton);
            });
        });
        pressConvert();
        // The caption goes back to Convert once the run has ended.
        QTRY_COMPARE(m_run->button()->text(), QStringLiteral("Convert"));

        QVERIFY(inTheSaveDialog || clickedDuringTheRun);
        QCOMPARE(m_run->dialogs.messages, QStringList({"An unhandled Exeption has occured"}));
        QCOMPARE(m_run->status()->text(), QStringLiteral("not written"));
        QVERIFY(m_run->list->isEnabled());
        // After the failure the bar is back at 0.
        QCOMPARE(m_run->bar()->value(), 0);
        QCOMPARE(guitest::MainWindowHarness::read(archive), QByteArray("keep me"));
        // No other file, partial or temporary, is left in the folder.
        QCOMPARE(guitest::MainWindowHarness::entries(m_folder->path()),
                 QStringList({"a.txt", "archive.mpa"}));

        // The next run works.
        m_run->dialogs.answerNextFileDialog(archive);
        pressConvert();
        QTRY_VERIFY(m_run->idleAfterSuccess());
        // 88 bytes plus 1,051 for each 1,000-byte memo: 88 + 30,000 × 1,051 = 31,530,088 bytes.
        QCOMPARE(guitest::MainWindowHarness::read(archive).size(), 88 + 30000 * (51 + 1000));
        // The successful run adds no message. Only the failure's message is there.
        QCOMPARE(m_run->dialogs.messages.size(), 1);
    }
};

NOTEPACK_GUI_TEST_MAIN(TestWindowWork)
#include "tst_windowwork.moc"
