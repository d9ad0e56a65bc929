// SPDX-License-Identifier: MIT
#include "filelist.h"
#include "guitest.h"
#include "mainwindowharness.h"
#include "menubar1.h"
#include "scripteddialogs.h"
#include "winmain.h"

#include "archiveformat.h"
#include "windows1252.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// What the window showed each time its status line was painted.
struct Shown {
    // Text of the button that reads Convert at rest and Cancel during a run.
    QString button;
    QString status;
    // value and maximum of the progress bar; the run counts one per memo, so a run over 3 rows
    // ends at 3 of 3.
    int value;
    int maximum;
    // Whether the file list took input at that moment.
    bool listEnabled;
};

// Records a Shown for each paint of the status label, so a test can look at states shown only
// during a run, which are gone once pressConvert returns.
class PaintRecorder : public QObject {
public:
    PaintRecorder(QLabel *status, QPushButton *button, QProgressBar *bar, QWidget *list)
        : m_status(status)
        , m_button(button)
        , m_bar(bar)
        , m_list(list)
    {
        // Only the status label is watched; the button, bar and list are read at the moment it
        // paints.
        status->installEventFilter(this);
    }
    QList<Shown> shown;

protected:
    // Returns false so the label still paints normally after the snapshot.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            shown.append({m_button->text(), m_status->text(), m_bar->value(), m_bar->maximum(),
                          m_list->isEnabled()});
        return false;
    }

private:
    QLabel *m_status;
    QPushButton *m_button;
    QProgressBar *m_bar;
    QWidget *m_list;
};

// The memo a file's text should become: notepack::appendFileTextAsWindows1252 applied to an empty
// string, used to build expected archives from raw file text.
std::string memoOf(const QByteArray &fileText)
{
    std::string memo;
    notepack::appendFileTextAsWindows1252(memo, fileText.toStdString());
    return memo;
}

} // namespace

class TestConvert : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<guitest::MainWindowHarness> m_run;
    // Raw pointers into m_run's window, valid from init until cleanup resets m_run.
    winMain *m_window = nullptr;
    FileList *m_list = nullptr;

    QPushButton *button() const { return m_run->button(); }
    QLabel *status() const { return m_run->status(); }
    QProgressBar *bar() const { return m_run->bar(); }
    QString file(const QString &name) const { return m_folder->filePath(name); }
    // In viewport coordinates, as the mouse events sent to the list's viewport need.
    QPoint rowCenter(int row) const
    {
        return m_list->visualItemRect(m_list->topLevelItem(row)).center();
    }

    void pressConvert() { QTest::mouseClick(button(), Qt::LeftButton); }
    static QByteArray read(const QString &path) { return guitest::MainWindowHarness::read(path); }
    static QByteArray archiveOf(const std::vector<std::string> &memos)
    {
        return guitest::MainWindowHarness::archiveOf(memos);
    }
    QStringList folderEntries() const
    {
        return guitest::MainWindowHarness::entries(m_folder->path());
    }
    // Lists the same file times times straight through appendRows, with no drop and no copies on
    // disk; each FileRow holds the file name, an empty second field and the full path.
    void listSameFile(const QString &path, int times)
    {
        std::vector<notepack::FileRow> rows(
            static_cast<std::size_t>(times),
            {QFileInfo(path).fileName().toStdString(), {}, path.toStdString()});
        m_list->appendRows(rows);
    }
    // The window at rest after a run: button back to Convert, the given status, bar at 0 of 1 and
    // the list taking input again.
    void checkIdleAfterRun(const QString &statusText)
    {
        QCOMPARE(button()->text(), QStringLiteral("Convert"));
        QCOMPARE(status()->text(), statusText);
        QCOMPARE(bar()->value(), 0);
        QCOMPARE(bar()->maximum(), 1);
        QVERIFY(m_list->isEnabled());
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_run = std::make_unique<guitest::MainWindowHarness>();
        m_window = m_run->window;
        m_list = m_run->list;
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup() { m_run.reset(); }

    void theRoadOfOneConversion()
    {
        // Checks conversion of text: a UTF-8 é with CRLF, a euro sign, and an empty file that must
        // still give an empty memo.
        const QByteArray first = "caf\xC3\xA9\r\nline two";
        const QByteArray second = "\xE2\x82\xAC 5";
        const QByteArray third = "";
        guitest::writeFile(file("in/1 first.txt"), first);
        guitest::writeFile(file("in/2 second.txt"), second);
        guitest::writeFile(file("in/3 third.txt"), third);
        // Dropping the folder lists its three files in name order, 1, 2, 3.
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({file("in")})));
        QCOMPARE(m_list->heading(), QStringLiteral("3 Files"));

        // The first row dragged below the third becomes the last memo.
        QTest::mousePress(m_list->viewport(), Qt::LeftButton, {}, rowCenter(0));
        QTest::mouseMove(m_list->viewport(), rowCenter(1));
        QTest::mouseMove(m_list->viewport(), rowCenter(2) + QPoint(0, 3));
        QTest::mouseRelease(m_list->viewport(), Qt::LeftButton, {}, rowCenter(2) + QPoint(0, 3));
        QCOMPARE(m_list->cell(2, 0), QStringLiteral("1 first.txt"));

        PaintRecorder recorder(status(), button(), bar(), m_list);
        const QString archive = file("out/archive.mpa");
        QDir().mkpath(file("out"));
        // The dialog is answered with the archive path; the hook runs while the dialog is up,
        // after the run has set the window up: Cancel button, Merging..., bar maximum equal to the
        // 3 rows, list disabled.
        m_run->dialogs.answerNextFileDialog(archive);
        m_run->dialogs.whileNextFileDialogIsUp([this] {
            QCOMPARE(button()->text(), QStringLiteral("Cancel"));
            QCOMPARE(status()->text(), QStringLiteral("Merging..."));
            QCOMPARE(bar()->maximum(), 3);
            QVERIFY(!m_list->isEnabled());
        });
        pressConvert();

        // The memos follow the list order after the drag, not the file names.
        QCOMPARE(read(archive), archiveOf({memoOf(second), memoOf(third), memoOf(first)}));
        checkIdleAfterRun(QStringLiteral("done"));
        QCOMPARE(m_list->heading(), QStringLiteral("3 Files"));
        QCOMPARE(m_list->rowCount(), 3);

        // Before "done", the window showed the last memo and the name of the file read last.
        qsizetype lastRunning = recorder.shown.size() - 1;
        while (lastRunning >= 0 && recorder.shown[lastRunning].status == QLatin1String("done"))
            --lastRunning;
        QVERIFY(lastRunning >= 0);
        const Shown &last = recorder.shown[lastRunning];
        QCOMPARE(last.status, QStringLiteral("1 first.txt"));
        QCOMPARE(last.value, 3);
        QCOMPARE(last.maximum, 3);
        QVERIFY(!last.listEnabled);
        // While running (done() switches back one setting after another),
        // the list never takes input.
        for (const Shown &moment : std::as_const(recorder.shown)) {
            if (moment.button == QLatin1String("Cancel") && moment.status != QLatin1String("done"))
                QVERIFY(!moment.listEnabled);
        }
    }

    // Three presses open three save dialogs; the first is answered with archive and written, the
    // second is cancelled.
    void saveDialogSettingsAndItsInitialFolder()
    {
        listSameFile(guitest::writeFile(file("a.txt")), 1);
        const QString archive = file("archive.mpa");
        m_run->dialogs.answerNextFileDialog(archive);
        pressConvert();
        m_run->dialogs.answerNextFileDialog(std::nullopt);
        pressConvert();
        pressConvert();

        QCOMPARE(m_run->dialogs.fileRequests.size(), 3);
        FileDialogRequest expected;
        expected.mode = FileDialogRequest::Mode::Save;
        expected.prompt = QStringLiteral("Enter a filename");
        expected.title = QStringLiteral("Save mpa file");
        expected.filterName = QStringLiteral("Memopad Archive");
        expected.filterExtension = QStringLiteral(".mpa");
        expected.suggestedName = QStringLiteral("archive.mpa");
        expected.actionButton = QStringLiteral("Select");
        QCOMPARE(m_run->dialogs.fileRequests[0], expected);
        // After a run, the archive written last; after a cancelled dialog, nothing.
        expected.initialPath = archive;
        QCOMPARE(m_run->dialogs.fileRequests[1], expected);
        expected.initialPath.clear();
        QCOMPARE(m_run->dialogs.fileRequests[2], expected);
    }

    void cancelledDialogWritesNothing()
    {
        listSameFile(guitest::writeFile(file("a.txt")), 2);
        m_run->dialogs.answerNextFileDialog(std::nullopt);
        pressConvert();
        // A cancelled dialog ends with status done, and only the input file is left in the folder.
        checkIdleAfterRun(QStringLiteral("done"));
        QCOMPARE(folderEntries(), QStringList({"a.txt"}));
    }

    void emptyListGivesTheHeaderOnlyArchive()
    {
        const QString archive = file("empty.mpa");
        m_run->dialogs.answerNextFileDialog(archive);
        // With no rows, the bar's maximum is 0 during the run.
        m_run->dialogs.whileNextFileDialogIsUp([this] { QCOMPARE(bar()->maximum(), 0); });
        pressConvert();
        QCOMPARE(read(archive), archiveOf({}));
        // 88 bytes is the archive holding no memo at all, its size before any memo is added.
        QCOMPARE(read(archive).size(), 88);
        checkIdleAfterRun(QStringLiteral("done"));
    }

    void fileDeletedAfterListingGivesAnEmptyMemo()
    {
        const QString a = guitest::writeFile(file("a.txt"), "alpha");
        const QString gone = guitest::writeFile(file("gone.txt"), "soon gone");
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({a, gone})));
        // Removed after listing, so the row exists but its file is gone when the run reads it.
        QVERIFY(QFile::remove(gone));
        PaintRecorder recorder(status(), button(), bar(), m_list);
        m_run->dialogs.answerNextFileDialog(file("archive.mpa"));
        pressConvert();
        QCOMPARE(read(file("archive.mpa")), archiveOf({"alpha", ""}));
        // The status kept the name of the file read before the missing one.
        QStringList names;
        for (const Shown &moment : std::as_const(recorder.shown)) {
            if (moment.value > 0 && moment.status != QLatin1String("Merging...") &&
                moment.status != QLatin1String("done"))
                names.append(moment.status);
        }
        QVERIFY(!names.isEmpty());
        QVERIFY(!names.contains(QStringLiteral("gone.txt")));
        QCOMPARE(names.constLast(), QStringLiteral("a.txt"));
    }

    void cancelStopsTheRunAndWritesNothing()
    {
        const QString archive = guitest::writeFile(file("archive.mpa"), "keep me");
        // 30000 rows of 1000 bytes make the run long enough to yield to the event loop before it
        // ends.
        listSameFile(guitest::writeFile(file("a.txt"), QByteArray(1000, 'a')), 30000);
        bool pressedDuringRun = false;
        m_run->dialogs.answerNextFileDialog(archive);
        m_run->dialogs.whileNextFileDialogIsUp([this, &pressedDuringRun] {
            // Runs at the run's first yield.
            QTimer::singleShot(0, this, [this, &pressedDuringRun] {
                pressedDuringRun =
                    button()->text() == QLatin1String("Cancel") && bar()->value() > 0;
                pressConvert();
            });
        });
        pressConvert();
        QVERIFY(pressedDuringRun);
        checkIdleAfterRun(QStringLiteral("cancelled"));
        QCOMPARE(read(archive), QByteArray("keep me"));
        // Neither the kept archive nor any other file was changed or left behind.
        QCOMPARE(folderEntries(), QStringList({"a.txt", "archive.mpa"}));

        // A new run works at once.
        m_run->dialogs.answerNextFileDialog(archive);
        pressConvert();
        // 88 header bytes plus, for each of the 30000 memos, 51 bytes besides its 1000 bytes of
        // text: 88 + 30000 × 1051 = 31,530,088.
        QCOMPARE(read(archive).size(), 88 + 30000 * (51 + 1000));
        checkIdleAfterRun(QStringLiteral("done"));
    }

    // named is what the message must mention and reason why the run failed: a 70,000-byte memo, or
    // a destination under a.txt, which is a file and not a folder.
    void failedRunsAreReportedAndWriteNothing_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("reason");
        QTest::newRow("memo too long") << "big.txt"
                                       << "archive.mpa"
                                       << "big.txt"
                                       << "70,000 bytes";
        QTest::newRow("destination unwritable") << "a.txt"
                                                << "a.txt/archive.mpa"
                                                << "a.txt/archive.mpa"
                                                << "Not a directory";
    }

    void failedRunsAreReportedAndWriteNothing()
    {
        QFETCH(QString, input);
        QFETCH(QString, destination);
        QFETCH(QString, named);
        QFETCH(QString, reason);
        guitest::writeFile(file("archive.mpa"), "keep me");
        // big.txt gets 70000 bytes, the size the failure message must quote; any other input gets
        // 5.
        listSameFile(
            guitest::writeFile(file(input),
                               QByteArray(input == QLatin1String("big.txt") ? 70000 : 5, 'x')),
            2);
        m_run->dialogs.answerNextFileDialog(file(destination));
        pressConvert();

        QCOMPARE(m_run->dialogs.messages.size(), 1);
        QVERIFY2(m_run->dialogs.messages[0].contains(named),
                 qPrintable(m_run->dialogs.messages[0]));
        QVERIFY2(m_run->dialogs.messages[0].contains(reason),
                 qPrintable(m_run->dialogs.messages[0]));
        QCOMPARE(button()->text(), QStringLiteral("Convert"));
        QVERIFY(status()->text() != QLatin1String("done"));
        QVERIFY(m_list->isEnabled());
        QCOMPARE(read(file("archive.mpa")), QByteArray("keep me"));
        // Sorted because big.txt comes after archive.mpa, while a.txt comes before it.
        QStringList expectedEntries = {input, "archive.mpa"};
        expectedEntries.sort();
        QCOMPARE(folderEntries(), expectedEntries);
    }

    // The press is queued so that it happens inside exec; the dialog hook then queues the window's
    // close, which comes during the run.
    void closingDuringARunQuitsAndLeavesNoFile()
    {
        listSameFile(guitest::writeFile(file("a.txt"), QByteArray(1000, 'a')), 30000);
        m_run->dialogs.answerNextFileDialog(file("archive.mpa"));
        m_run->dialogs.whileNextFileDialogIsUp(
            [this] { QTimer::singleShot(0, m_window, &QWidget::close); });
        QTimer::singleShot(0, this, [this] { pressConvert(); });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        // If the run never ends, the failsafe exits exec with 1 after 10 s, so a hang fails the
        // comparison instead of blocking the test.
        connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        // After the close, only the input remains: no archive and no file left from the run.
        QCOMPARE(folderEntries(), QStringList({"a.txt"}));
    }

    void returnKeyStartsTheRun()
    {
        m_run->dialogs.answerNextFileDialog(std::nullopt);
        // Return pressed on the window starts a run just as the Convert button does; QTRY_COMPARE
        // waits until the save dialog has been requested.
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(m_run->dialogs.fileRequests.size(), 1);
    }
};

NOTEPACK_GUI_TEST_MAIN(TestConvert)
#include "tst_convert.moc"
