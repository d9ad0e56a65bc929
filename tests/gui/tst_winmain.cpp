// SPDX-License-Identifier: MIT
#include "filelist.h"
#include "guitest.h"
#include "mainwindowharness.h"
#include "menubar1.h"
#include "palettecheck.h"
#include "rowreorder.h"
#include "winmain.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>

// Each test slot gets a fresh window and an empty temporary folder from init, and cleanup destroys
// both, so no rows, selection, palette or size carry over from one test to the next.
class TestWinMain : public QObject {
    Q_OBJECT

private:
    // The folder the tests write their files into; QTemporaryDir removes it with its files when it
    // is destroyed, which cleanup does only after the harness is gone.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<guitest::MainWindowHarness> m_run;
    // Borrowed from the harness and not owned: both pointers are valid only between init and
    // cleanup, since cleanup destroys the harness that holds the window.
    winMain *m_window = nullptr;
    FileList *m_list = nullptr;

    // Writes the bytes to a path inside the temporary folder and returns what guitest::writeFile
    // gives back, which the tests hand to fileUrls as the file's path.
    QString write(const QString &relative, const QByteArray &bytes = "text")
    {
        return guitest::writeFile(m_folder->filePath(relative), bytes);
    }
    QStringList column(int column) const { return m_run->column(column); }
    QPushButton *button() const { return m_run->button(); }
    QLabel *status() const { return m_run->status(); }
    QProgressBar *progress() const { return m_run->bar(); }
    // The centre of a row in viewport coordinates, the ones mouse events on the viewport use; it
    // moves as the list scrolls, so it is computed again after any scrolling.
    QPoint rowCenter(int row) const
    {
        return m_list->visualItemRect(m_list->topLevelItem(row)).center();
    }

    // The gap the drop marker shows while rows are dragged: the row it lies
    // on top of, rowCount() under the last row; -1 while it is hidden.
    int markerGap() const
    {
        // The marker is found by its object name among the viewport's children; with no marker or
        // a hidden one there is no gap to report.
        const auto *marker = m_list->viewport()->findChild<QWidget *>(QStringLiteral("dropMarker"));
        if (!marker || marker->isHidden())
            return -1;
        // The row under the marker's bottom pixel is the row the gap lies above: a marker covering
        // the last pixel of row 2 and the first of row 3 has its bottom in row 3, so the gap is 3.
        const QModelIndex below =
            m_list->indexAt(QPoint(marker->width() / 2, marker->geometry().bottom()));
        // Below the last row no index is found, and the gap is then after every row.
        return below.isValid() ? below.row() : m_list->rowCount();
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_run = std::make_unique<guitest::MainWindowHarness>();
        m_window = m_run->window;
        m_list = m_run->list;
        QVERIFY(m_list);
        // Grabs, pixel checks and mouse events need the window to be shown on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        // The harness goes first, so the window and its list are gone before the folder and the
        // files they show are removed.
        m_run.reset();
        m_folder.reset();
    }

    void opensIdle()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Notepack"));
        QCOMPARE(m_list->heading(), QStringLiteral("0 files"));
        QCOMPARE(m_list->columnCount(), 3);
        // Of the three columns only the first is shown; the other two hold data the tests read
        // through column() and path().
        QVERIFY(!m_list->isColumnHidden(0));
        QVERIFY(m_list->isColumnHidden(1) && m_list->isColumnHidden(2));
        QCOMPARE(m_list->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(m_list->font().pointSize(), 11);
        QVERIFY(m_list->isEnabled());
        QCOMPARE(status()->text(), QStringLiteral("idle"));
        QVERIFY(status()->font().italic());
        QCOMPARE(button()->text(), QStringLiteral("Convert"));
        QCOMPARE(progress()->value(), 0);
        QCOMPARE(progress()->maximum(), 100);
        // The window shows the shared MenuBar1 instance, not a menu bar of its own.
        QCOMPARE(m_window->menuBar(), &MenuBar1::instance());
        // 280 by 240 is the design size that controlsFollowTheWindowEdges and
        // windowCannotBeMadeSmallerThanItsDesign also start from.
        QCOMPARE(m_window->centralWidget()->size(), QSize(280, 240));
    }

    void evenRowsAreStriped()
    {
        for (const char *name : {"1", "2", "3", "4", "5"})
            write(QString::fromLatin1(name));
        // Dropping the folder adds each file in it as a row, so the five files give five rows.
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({m_folder->path()})));
        QCOMPARE(m_list->rowCount(), 5);
        // The pixel check below expects row 2 to show its stripe, not a selection colour.
        m_list->topLevelItem(2)->setSelected(false);
        const QImage image = m_list->viewport()->grab().toImage();
        const QColor base = m_list->palette().color(QPalette::Base);
        for (int row = 0; row < 5; ++row) {
            // Sampled 3 pixels in from the right edge at the row's middle, away from the name
            // drawn at the left.
            const QPoint point(m_list->viewport()->width() - 3, rowCenter(row).y());
            // Rows 0, 2 and 4 carry the stripe and rows 1 and 3 the plain base colour.
            const QColor expected = row % 2 == 0 ? FileList::stripeColor() : base;
            // The grabbed image is in device pixels, so with a ratio of 2 the point (x, y) is read
            // at (2x, 2y).
            QCOMPARE(image.pixelColor(point * image.devicePixelRatio()), expected);
        }
    }

    void coloursStayReadableUnderEitherPalette_data()
    {
        // One row per palette; the drop marker test takes the same rows.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void coloursStayReadableUnderEitherPalette()
    {
        QFETCH(bool, dark);
        // The chosen palette is in force for the whole body of the test, including the rows added
        // below.
        const guitest::ScopedPalette palette(dark ? guitest::darkPalette()
                                                  : QApplication::style()->standardPalette());
        for (const char *name : {"first", "second", "third", "fourth"})
            write(QString::fromLatin1(name));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({m_folder->path()})));
        m_list->clearSelection();

        const QPalette used = m_list->palette();
        const QImage rows = m_list->viewport()->grab().toImage();
        const qreal scale = rows.devicePixelRatio();
        for (int row = 0; row < 4; ++row) {
            const QRect rect = m_list->visualItemRect(m_list->topLevelItem(row));
            const QColor background =
                rows.pixelColor(QPoint(rect.right() - 2, rect.center().y()) * scale);
            const QColor stripe =
                dark ? used.color(QPalette::AlternateBase) : FileList::stripeColor();
            QCOMPARE(background, row % 2 == 0 ? stripe : used.color(QPalette::Base));
            // The left half of the row, in device pixels, where the file name is drawn.
            const QRect textArea(rect.topLeft() * scale,
                                 QSize(rect.width() / 2, rect.height()) * scale);
            const QColor ink = guitest::strongestInk(rows, textArea, background);
            // 4.5 to 1 is the WCAG contrast minimum for normal text.
            QVERIFY2(guitest::contrastRatio(ink, background) >= 4.5,
                     qPrintable(QStringLiteral("row %1: text %2 on %3")
                                    .arg(row)
                                    .arg(ink.name(), background.name())));
        }

        QLabel *label = status();
        // The status text is plain black under the light palette and follows the window's text
        // colour under the dark one.
        QCOMPARE(label->palette().color(label->foregroundRole()),
                 dark ? m_window->palette().color(QPalette::WindowText) : QColor(Qt::black));
        const QImage text = label->grab().toImage();
        // Sampled 2 pixels in from the label's right edge at half height, as the background behind
        // the text.
        const QColor background = text.pixelColor(text.width() - 2, text.height() / 2);
        const QColor ink = guitest::strongestInk(text, text.rect(), background);
        QVERIFY2(guitest::contrastRatio(ink, background) >= 4.5,
                 qPrintable(QStringLiteral("status: %1 on %2").arg(ink.name(), background.name())));
    }

    void rowsAreDraggedIntoAnotherOrder()
    {
        for (const char *name : {"a", "b", "c", "d"})
            write(QString::fromLatin1(name));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({m_folder->path()})));
        QWidget *viewport = m_list->viewport();
        // Rows are compared by path as well as by name, so the path has to move with its row.
        const QString pathOfA = m_list->path(0);

        // Row 0 dragged below row 2 becomes the third row.
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowCenter(0));
        QTest::mouseMove(viewport, rowCenter(1));
        // 3 pixels below row 2's centre puts the pointer in the lower half of row 2, making the
        // gap 3: with a taken out, b and c come before it, so a, b, c, d becomes b, c, a, d.
        QTest::mouseMove(viewport, rowCenter(2) + QPoint(0, 3));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCenter(2) + QPoint(0, 3));
        QCOMPARE(column(0), QStringList({"b", "c", "a", "d"}));
        QCOMPARE(m_list->path(2), pathOfA);

        // Two selected rows move together, in their order, to the top.
        m_list->clearSelection();
        m_list->topLevelItem(2)->setSelected(true);
        m_list->topLevelItem(3)->setSelected(true);
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowCenter(3));
        QTest::mouseMove(viewport, rowCenter(1));
        // 3 pixels above row 0's centre makes the gap 0, so the selected a and d, then rows 2 and
        // 3, go to the top in their order: a, d, b, c.
        QTest::mouseMove(viewport, rowCenter(0) - QPoint(0, 3));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCenter(0) - QPoint(0, 3));
        QCOMPARE(column(0), QStringList({"a", "d", "b", "c"}));
        QVERIFY(m_list->topLevelItem(0)->isSelected() && m_list->topLevelItem(1)->isSelected());

        // A click without a drag on a selected row selects it alone.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCenter(1));
        // Row 1 holds d, one of the two selected rows; the click selects it alone and moves
        // nothing.
        QCOMPARE(m_list->selectionIndex(), 1);
        QCOMPARE(m_list->selectedItems().size(), 1);
        QCOMPARE(column(0), QStringList({"a", "d", "b", "c"}));
    }

    void dropMarkerShowsInTheHighlightColour_data()
    {
        // The same light and dark rows as the readability test.
        coloursStayReadableUnderEitherPalette_data();
    }

    void dropMarkerShowsInTheHighlightColour()
    {
        QFETCH(bool, dark);
        const guitest::ScopedPalette palette(dark ? guitest::darkPalette()
                                                  : QApplication::style()->standardPalette());
        for (const char *name : {"a", "b", "c", "d", "e"})
            write(QString::fromLatin1(name));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({m_folder->path()})));
        m_list->clearSelection();
        QWidget *viewport = m_list->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowCenter(0));
        QTest::mouseMove(viewport, rowCenter(1));
        // The button is still held, so the marker is shown when the viewport is grabbed below.
        QTest::mouseMove(viewport, rowCenter(2) + QPoint(0, 3));

        // The marker lies on the border between rows 2 and 3.
        const int border = m_list->visualItemRect(m_list->topLevelItem(3)).top();
        const QImage image = viewport->grab().toImage();
        const QColor highlight = m_list->palette().color(QPalette::Highlight);
        // Both the last pixel of row 2 and the first pixel of row 3 must be in the highlight
        // colour.
        for (const int y : {border - 1, border})
            QCOMPARE(image.pixelColor(QPoint(viewport->width() / 2, y) * image.devicePixelRatio()),
                     highlight);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, rowCenter(2) + QPoint(0, 3));
        // The same move as in rowsAreDraggedIntoAnotherOrder, with one more row below.
        QCOMPARE(column(0), QStringList({"b", "c", "a", "d", "e"}));
    }

    void listScrollsWhileTheDragRestsAtItsEdge()
    {
        std::vector<notepack::FileRow> rows;
        // Sixty rows are more than the viewport shows, so the list has room to scroll.
        for (int i = 0; i < 60; ++i) {
            const std::string name = "file " + std::to_string(i);
            // A name, its second field and a folder; the path of a row is the folder followed by
            // its name, as listStaysUsableWithManyRows checks.
            rows.push_back({name, name, "/rows/"});
        }
        m_list->appendRows(rows);
        QWidget *viewport = m_list->viewport();
        QScrollBar *scroll = m_list->verticalScrollBar();
        auto *reorder = m_list->findChild<RowReorder *>();
        QVERIFY(reorder);
        QCOMPARE(scroll->value(), 0);

        QTest::mousePress(viewport, Qt::LeftButton, {}, rowCenter(0));
        QTest::mouseMove(viewport, rowCenter(2));
        // 3 pixels above the viewport's bottom edge, where the drag is close enough to the edge to
        // scroll.
        const QPoint nearBottom(viewport->width() / 2, viewport->height() - 3);
        QTest::mouseMove(viewport, nearBottom);
        // The mouse rests; the list goes on scrolling, and the marker with it.
        const int afterMove = scroll->value();
        const int gapAfterMove = markerGap();
        // No further mouse events are sent: QTRY_VERIFY waits, up to its timeout, for the scroll
        // value to grow by at least 3 on its own.
        QTRY_VERIFY(scroll->value() >= afterMove + 3);
        QVERIFY(markerGap() > gapAfterMove);

        // Away from the edge it stops.
        const QPoint middle = rowCenter(m_list->indexAt(viewport->rect().center()).row());
        QTest::mouseMove(viewport, middle);
        const int stopped = scroll->value();
        // 300 ms with no change in the scroll value shows the scrolling has stopped.
        QTest::qWait(300);
        QCOMPARE(scroll->value(), stopped);

        const int gap = markerGap();
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, middle);
        // The dragged row is the one taken out above the gap, so it lands just above it: with the
        // gap at 20, "file 0" ends as row 19.
        QCOMPARE(m_list->cell(gap - 1, 0), QStringLiteral("file 0"));
    }

    void busyAndDoneSwitchTheRunState()
    {
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({write("a.txt")})));
        m_window->busy();
        QCOMPARE(button()->text(), QStringLiteral("Cancel"));
        QVERIFY(!m_list->isEnabled());
        // A QProgressBar whose maximum is 0 shows a busy indicator instead of a value.
        QCOMPARE(progress()->maximum(), 0);
        // Disabled, the list takes no drops of its own: they reach the window.
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls({write("b.txt")})));
        QCOMPARE(m_list->rowCount(), 2);

        m_window->done();
        QCOMPARE(button()->text(), QStringLiteral("Convert"));
        QVERIFY(m_list->isEnabled());
        QCOMPARE(status()->text(), QStringLiteral("done"));
        QCOMPARE(progress()->value(), 0);
        // After done the bar has a range again, 0 of 1.
        QCOMPARE(progress()->maximum(), 1);
        QCOMPARE(m_list->heading(), QStringLiteral("2 Files"));
    }

    void controlsFollowTheWindowEdges()
    {
        QWidget *content = m_window->centralWidget();
        // The list starts one pixel outside the content on the left and top and is 2 pixels wider
        // than its 280, so its frame lies outside the window.
        QCOMPARE(m_list->geometry(), QRect(-1, -1, 282, 168));
        // The button keeps a 20 pixel margin on the right (280 − 191 − 69) and 23 at the bottom
        // (240 − 197 − 20).
        QCOMPARE(button()->geometry(), QRect(191, 197, 69, 20));

        m_window->resize(m_window->size() + QSize(320, 160));
        QTRY_COMPARE(content->size(), QSize(600, 400));
        // The button keeps its size and margins, so in 600 by 400 it sits at 511, 357.
        QCOMPARE(button()->geometry(), QRect(600 - 20 - 69, 400 - 23 - 20, 69, 20));
        // The status and progress lines stay 20 pixels from the left, move down by the added 160
        // and widen by the added 320; the list grows by 160 in height, from 168 to 328.
        QCOMPARE(status()->geometry(), QRect(20, 179 + 160, 159 + 320, 20));
        QCOMPARE(progress()->geometry(), QRect(20, 199 + 160, 159 + 320, 18));
        QCOMPARE(m_list->geometry(), QRect(-1, -1, 602, 328));
    }

    void windowCannotBeMadeSmallerThanItsDesign()
    {
        // 100 by 100 is below the design size; the content must stay at 280 by 240.
        m_window->resize(100, 100);
        QTRY_COMPARE(m_window->centralWidget()->size(), QSize(280, 240));
        QVERIFY(m_window->minimumSizeHint().width() >= 280);
    }

    void returnPressesConvert()
    {
        // Key events reach the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        int presses = 0;
        connect(button(), &QPushButton::clicked, this, [&presses] { ++presses; });
        QTest::keyClick(m_window, Qt::Key_Return);
        // The key reaches the button's clicked signal exactly once.
        QTRY_COMPARE(presses, 1);
    }

    void keyboardReachesTheControls()
    {
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_list->setFocus();
        // The list must take focus before the Tab can be followed to the next control.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_list));
        QTest::keyClick(m_list, Qt::Key_Tab);
        // Tab goes from the list straight to the button; the status label takes no focus.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(button()));
        QVERIFY(!m_list->accessibleName().isEmpty());
        QVERIFY(!status()->accessibleName().isEmpty());
        QVERIFY(!progress()->accessibleName().isEmpty());
        QCOMPARE(status()->focusPolicy(), Qt::NoFocus);
    }

    void listStaysUsableWithManyRows()
    {
        std::vector<notepack::FileRow> rows;
        // One hundred thousand rows, to check that the list and its heading still respond with
        // that many.
        for (int i = 0; i < 100000; ++i) {
            const std::string name = "file " + std::to_string(i);
            rows.push_back({name, name, "/many/"});
        }
        m_list->appendRows(rows);
        // The heading is read only after updatefilecount has refreshed it.
        m_window->updatefilecount();
        QCOMPARE(m_list->heading(), QStringLiteral("100000 Files"));
        // The click gives the list focus and a current row, so End can move from there to the last
        // row.
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(0));
        QTest::keyClick(m_list, Qt::Key_End);
        QCOMPARE(m_list->currentIndex().row(), 99999);
        QCOMPARE(m_list->path(99999), QStringLiteral("/many/file 99999"));
    }

    void closingTheWindowQuits_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("close button") << false;
        QTest::newRow("Close Window") << true;
    }

    void closingTheWindowQuits()
    {
        QFETCH(bool, byMenu);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // A zero timeout runs the close from inside the event loop that exec starts below, so
        // quitting ends that loop.
        QTimer::singleShot(0, m_window, [byMenu, this] {
            if (byMenu)
                MenuBar1::instance().item(QStringLiteral("FileCloseWindow"))->trigger();
            else
                m_window->close();
        });
        // Should the window not quit, the loop ends with another status.
        QTimer failsafe;
        failsafe.setSingleShot(true);
        connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(5000);
        // Only a close that quits the application with status 0 passes.
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!m_window->isVisible());
    }
};

NOTEPACK_GUI_TEST_MAIN(TestWinMain)
#include "tst_winmain.moc"
