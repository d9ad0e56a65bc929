// SPDX-License-Identifier: MIT
#include "aboutwindow.h"
#include "guitest.h"
#include "menubar1.h"
#include "palettecheck.h"
#include "pictures.h"
#include "styledtextfield.h"
#include "winhelp.h"
#include "winmain.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>

namespace {

enum class Unit { Points, Pixels };

// The result of styleAt for one character; the defaulted == compares all four fields, and unit
// defaults to Points, so a three-value brace list such as {true, false, 14} means 14 points and
// never equals 14 pixels.
struct Style {
    bool bold;
    bool italic;
    int size;
    Unit unit = Unit::Points;
    bool operator==(const Style &) const = default;
};

// The style of the field's character at position, read from the document's
// fragments (a line break is a block boundary there and has none).
Style styleAt(const QTextEdit *field, int position)
{
    // findBlock gives the block holding position; its fragments are runs of one character format,
    // so scanning them finds the run covering that character.
    const QTextBlock block = field->document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            const QTextCharFormat format = fragment.charFormat();
            const bool bold = format.fontWeight() >= QFont::Bold;
            // A set pixel size wins and is returned with Unit::Pixels, so a field styled in pixels
            // fails a points expectation even when the number matches.
            if (format.hasProperty(QTextFormat::FontPixelSize))
                return {bold, format.fontItalic(), format.intProperty(QTextFormat::FontPixelSize),
                        Unit::Pixels};
            // fontPointSize is a double and the cast truncates, so 12.5 points reads as 12.
            return {bold, format.fontItalic(), int(format.fontPointSize())};
        }
    }
    // Reached when no fragment holds position, as for a block boundary; size -1 matches no
    // expected Style, so the check fails instead of passing.
    return {false, false, -1};
}

// Checks that every character of text, found in the field, has the style.
void expectStyle(const QTextEdit *field, const QString &text, Style style)
{
    // Only the first occurrence of text is checked; plain-text indexes match document positions
    // because each block boundary counts as one character in both.
    const int start = int(field->toPlainText().indexOf(text));
    QVERIFY2(start >= 0, qPrintable(text));
    // Each character is compared on its own, so the message names the first position whose style
    // differs.
    for (int position = start; position < start + text.size(); ++position)
        QVERIFY2(styleAt(field, position) == style,
                 qPrintable(QStringLiteral("%1 at %2").arg(text).arg(position)));
}

// Registered below as the QDesktopServices handler for a scheme: open is the slot named there, and
// each call appends the URL rather than launching anything.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// Drives the About and Help windows through menu items and finds their controls by object name;
// init puts the main window in front before each test or data row, and cleanup deletes both info
// windows and releases the main window, so every test opens fresh windows.
class TestInfoWindows : public QObject {
    Q_OBJECT

private:
    MenuItem *item(const char *name) const
    {
        return MenuBar1::instance().item(QLatin1String(name));
    }
    // Null while no About window exists, which the tests use to see that a closed window was
    // deleted.
    AboutWindow *about() const { return AboutWindow::existing(); }
    template <typename T>
    T *control(QWidget *window, const char *name) const
    {
        // findChild searches all descendants by object name and gives null when no child of type T
        // has that name.
        return window->findChild<T *>(QLatin1String(name));
    }
    void bringToFront(QWidget *window)
    {
        // Shown before activation, since a hidden window cannot become active; a failed QVERIFY
        // here returns from this helper only and the calling test goes on.
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    void openAbout()
    {
        // Triggered as a user's menu choice would be, then waited on until active so later checks
        // see the window laid out.
        item("AppleAboutPostling")->trigger();
        QVERIFY(about());
        QVERIFY(QTest::qWaitForWindowActive(about()));
    }
    void openHelp()
    {
        item("HelpHelp")->trigger();
        QVERIFY(winHelp::existing());
        QVERIFY(QTest::qWaitForWindowActive(winHelp::existing()));
    }
    void closeAll()
    {
        // Deleted at once rather than closed, so existing() is null for the next test; deleting
        // null is harmless when a window was never opened.
        delete AboutWindow::existing();
        delete winHelp::existing();
    }

private Q_SLOTS:
    void init() { bringToFront(&winMain::instance()); }
    void cleanup()
    {
        closeAll();
        winMain::release();
    }

    void applicationHandlersAreRegisteredInOrder()
    {
        // Only the first two names are compared: the order in which these handlers were
        // registered.
        QCOMPARE(App::instance().commandHandlers().names().mid(0, 2),
                 QStringList({"appleAboutPostling", "HelpHelp"}));
    }

    void versionStringForEveryStage_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("text");
        // Stages 0 to 3 each get their own form; any other stage, such as 7 or -1, leaves only the
        // three numbers.
        QTest::newRow("development") << 0 << "1.2.3 (Dev. 4)";
        QTest::newRow("alpha") << 1 << "1.2.3a4";
        QTest::newRow("beta") << 2 << "1.2.3b4";
        QTest::newRow("final") << 3 << "1.2.3 (4)";
        QTest::newRow("other") << 7 << "1.2.3";
        QTest::newRow("negative") << -1 << "1.2.3";
    }

    void versionStringForEveryStage()
    {
        QFETCH(int, stage);
        QFETCH(QString, text);
        // The brace list gives 1, 2, 3, the stage and 4; with stage 1 the 4 follows an "a", giving
        // 1.2.3a4.
        QCOMPARE(AboutWindow::VersionString({1, 2, 3, stage, 4}), text);
    }

    void aboutShowsItsTextsWithCredits()
    {
        openAbout();
        QVERIFY(about()->windowTitle().isEmpty());
        // 284 by 366 is the size with credits shown; equal minimum and maximum sizes fix it.
        QCOMPARE(about()->size(), QSize(284, 366));
        QCOMPARE(about()->minimumSize(), about()->maximumSize()); // not resizable
        QVERIFY(!(about()->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(control<QLabel>(about(), "StatAppName")->text(), QStringLiteral("Notepack"));
        QVERIFY(control<QLabel>(about(), "StatAppName")->font().bold());
        QCOMPARE(control<QLabel>(about(), "StatAppVersion")->text(),
                 QStringLiteral("Version ") + about()->VersionString());
        const QString notice = control<QLabel>(about(), "StatAppCopyright")->text();
        // The notice is exactly two lines, the first ending with a comma.
        QCOMPARE(notice.count(QLatin1Char('\n')), 1);
        QVERIFY(notice.startsWith(QStringLiteral("\u00A9 2026 ")));
        QVERIFY(notice.section(QLatin1Char('\n'), 0, 0).endsWith(QLatin1Char(',')));

        auto *credits = control<StyledTextField>(about(), "EditAppCredits");
        QVERIFY(credits->isVisible());
        QVERIFY(credits->isReadOnly());
        // In pixels, as the window's labels and layout are.
        expectStyle(credits, QStringLiteral("Author:"), {true, false, 12, Unit::Pixels});
        expectStyle(credits, QStringLiteral("      The Notepack developers"),
                    {false, false, 12, Unit::Pixels});
        expectStyle(credits, QStringLiteral("Disclaimer:"), {true, false, 12, Unit::Pixels});
        expectStyle(credits, QStringLiteral("NOTEPACK IS PROVIDED AS IT IS"),
                    {false, false, 10, Unit::Pixels});
        // Five blocks in all, so a stray or missing line break in the credits fails here.
        QCOMPARE(credits->document()->blockCount(), 5);
        // The field opens with nothing selected, the cursor at the start and scrolled to the top.
        QVERIFY(!credits->textCursor().hasSelection());
        QCOMPARE(credits->textCursor().position(), 0);
        QCOMPARE(credits->verticalScrollBar()->value(), 0);
    }

    void aboutLayoutsWithAndWithoutCredits()
    {
        openAbout();
        auto *notice = control<QLabel>(about(), "StatAppCopyright");
        auto *badge = control<QWidget>(about(), "BadgeIconCanvas");
        auto *credits = control<QWidget>(about(), "EditAppCredits");
        // With credits, the badge sits 44 pixels below the notice: 280 to 324.
        QCOMPARE(notice->geometry(), QRect(20, 280, 244, 32));
        QCOMPARE(badge->geometry(), QRect(34, 324, 216, 30));

        // Hiding the credits lifts both the notice (280 to 132) and the badge (324 to 176) by 148,
        // and the window shrinks by the same 148, from 366 to 218.
        about()->Show(false);
        QVERIFY(!credits->isVisible());
        QCOMPARE(notice->y(), 132);
        QCOMPARE(badge->y(), 176);
        QCOMPARE(about()->height(), 218);

        // Showing them again restores every value exactly.
        about()->Show(true);
        QVERIFY(credits->isVisible());
        QCOMPARE(notice->y(), 280);
        QCOMPARE(badge->y(), 324);
        QCOMPARE(about()->height(), 366);
        // The icon, name and version never move.
        QCOMPARE(control<QWidget>(about(), "AppIconCanvas")->geometry(), QRect(110, 8, 64, 64));
        QCOMPARE(control<QWidget>(about(), "StatAppVersion")->geometry(), QRect(20, 112, 244, 12));
    }

    // Each row names either a label's object name or a piece of credits text; the empty column
    // selects the other branch of the test.
    void aboutTextsShareOneUnit_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("credits");
        QTest::addColumn<int>("pixels");
        QTest::newRow("name") << "StatAppName"
                              << "" << 14;
        QTest::newRow("version") << "StatAppVersion"
                                 << "" << 10;
        QTest::newRow("first heading") << ""
                                       << "Author:" << 12;
        QTest::newRow("author") << ""
                                << "The Notepack developers" << 12;
        QTest::newRow("second heading") << ""
                                        << "Disclaimer:" << 12;
        QTest::newRow("disclaimer") << ""
                                    << "NOTEPACK IS PROVIDED" << 10;
        QTest::newRow("notice") << "StatAppCopyright"
                                << "" << 10;
    }

    // The sizes as shown: the name is the largest text, above the credits'
    // headings, whatever the screen's resolution.
    void aboutTextsShareOneUnit()
    {
        QFETCH(QString, label);
        QFETCH(QString, credits);
        QFETCH(int, pixels);
        openAbout();
        QFont shown;
        if (!label.isEmpty()) {
            shown = control<QLabel>(about(), qPrintable(label))->font();
        } else {
            auto *field = control<StyledTextField>(about(), "EditAppCredits");
            // Only the first occurrence is used; a missing text fails with the text as message.
            const qsizetype at = field->toPlainText().indexOf(credits);
            QVERIFY2(at >= 0, qPrintable(credits));
            QTextCursor cursor(field->document());
            // A cursor's charFormat is that of the character before its position, so at + 1 reads
            // the first character of the found text.
            cursor.setPosition(int(at) + 1);
            shown = cursor.charFormat().font();
        }
        // QFontInfo gives the font as matched on screen, so a point size is turned into pixels by
        // the screen's resolution and texts set in either unit compare alike.
        QCOMPARE(QFontInfo(shown).pixelSize(), pixels);
    }

    void aboutTextStaysReadableUnderEitherPalette_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light palette") << false;
        QTest::newRow("dark palette") << true;
    }

    void aboutTextStaysReadableUnderEitherPalette()
    {
        QFETCH(bool, dark);
        openAbout();
        // Switched while the window is open, as a theme change does.
        const guitest::ScopedPalette palette(dark ? guitest::darkPalette()
                                                  : QApplication::style()->standardPalette());
        for (const char *name : {"StatAppName", "StatAppVersion", "StatAppCopyright"}) {
            auto *label = control<QLabel>(about(), name);
            // Under the dark palette the labels must follow the window's WindowText colour; under
            // the standard one they stay plain black.
            const QColor text = label->palette().color(label->foregroundRole());
            QCOMPARE(text,
                     dark ? about()->palette().color(QPalette::WindowText) : QColor(Qt::black));
            // The top-left pixel of the rendered label is taken as its background, so that corner
            // must hold no text.
            const QImage image = label->grab().toImage();
            const QColor background = image.pixelColor(0, 0);
            const QColor ink = guitest::strongestInk(image, image.rect(), background);
            // Ink and background must differ by a contrast ratio of at least 4.5 to 1.
            QVERIFY2(guitest::contrastRatio(ink, background) >= 4.5,
                     qPrintable(
                         QStringLiteral("%1: %2 on %3").arg(name, ink.name(), background.name())));
        }
    }

    void commandsRestoreAMinimisedWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("About") << "AppleAboutPostling";
        QTest::newRow("Help") << "HelpHelp";
    }

    void commandsRestoreAMinimisedWindow()
    {
        QFETCH(QString, command);
        MenuItem *chosen = MenuBar1::instance().item(command);
        chosen->trigger();
        // QPointer turns null if the window is deleted instead of dangling; HelpHelp maps to the
        // Help window, any other command to About.
        QPointer<QWidget> window = command == QLatin1String("HelpHelp")
                                       ? static_cast<QWidget *>(winHelp::existing())
                                       : about();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Minimised and confirmed, then the main window is brought forward so the second trigger
        // comes from elsewhere.
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        bringToFront(&winMain::instance());

        // Triggering the same command again must restore and activate the existing window rather
        // than open another; activation arrives by events, hence the QTRY checks.
        chosen->trigger();
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), window.data());
    }

    void aboutCommandReusesTheWindowUntilItIsClosed()
    {
        openAbout();
        QPointer<AboutWindow> first = about();
        auto *credits = control<StyledTextField>(about(), "EditAppCredits");
        // Everything is selected so the next trigger can show whether the field was filled anew.
        credits->selectAll();
        item("AppleAboutPostling")->trigger();
        QCOMPARE(about(), first.data());
        // Filled anew: the same styles, nothing selected.
        QVERIFY(!credits->textCursor().hasSelection());
        expectStyle(credits, QStringLiteral("Author:"), {true, false, 12, Unit::Pixels});
        QCOMPARE(credits->document()->blockCount(), 5);

        // Closing must delete the window, turning first null, so the next openAbout makes a new
        // one.
        about()->close();
        QTRY_VERIFY(!first);
        openAbout();
        QVERIFY(about());
    }

    void helpShowsItsStyledText()
    {
        openHelp();
        winHelp *help = winHelp::existing();
        QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help->size(), QSize(400, 400));
        auto *field = control<StyledTextField>(help, "EditField1");
        // The field overhangs the 400 by 400 window by 2 pixels on each side: origin -2,-2 and
        // size 404 by 404.
        QCOMPARE(field->geometry(), QRect(-2, -2, 404, 404));
        QVERIFY(field->isReadOnly());
        const QString text = field->toPlainText();
        // No '<' in the plain text shows that the markup was rendered, not shown as text.
        QVERIFY(!text.contains(QLatin1Char('<')));
        QCOMPARE(field->document()->blockCount(), 8);
        QVERIFY(text.startsWith(
            QStringLiteral("Notepack - Help\n\nNotepack Notepack is an application")));

        // The heading is in points, unlike the About credits, which are in pixels.
        expectStyle(field, QStringLiteral("Notepack - Help"), {true, false, 14});
        // After the heading's two line breaks, the italic first word.
        QCOMPARE(field->document()->findBlockByNumber(1).length(), 1);
        // "Notepack - Help" fills positions 0 to 14, its line break is 15, the empty block's break
        // is 16, so the italic word "Notepack" spans 17 to 24, eight characters.
        for (int position = 17; position < 17 + 8; ++position)
            QCOMPARE(styleAt(field, position), (Style{false, true, 12}));
        // The leading space shows the italic run ends exactly at the first word.
        expectStyle(field, QStringLiteral(" Notepack is an application that packs"),
                    {false, false, 12});
        expectStyle(field, QStringLiteral("Converting Textfiles to mpa (Memopad Archive) format"),
                    {true, false, 12});
        expectStyle(field, QStringLiteral("To start the conversion press \"Convert\"."),
                    {false, false, 12});
        QVERIFY(!field->textCursor().hasSelection());
        QCOMPARE(field->verticalScrollBar()->value(), 0);
    }

    void helpFieldFollowsTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(64, 64);
        QTest::newRow("large") << QSize(900, 700);
    }

    void helpFieldFollowsTheWindow()
    {
        QFETCH(QSize, size);
        openHelp();
        winHelp *help = winHelp::existing();
        // QTRY waits until the window system has applied the size; the smallest row tries 64 by
        // 64.
        help->resize(size);
        QTRY_COMPARE(help->size(), size);
        auto *field = control<StyledTextField>(help, "EditField1");
        // The 2-pixel overhang holds at every size: 900 by 700 gives a field of 904 by 704 at
        // -2,-2.
        QCOMPARE(field->geometry(), QRect(QPoint(-2, -2), size + QSize(4, 4)));
        QVERIFY(!field->horizontalScrollBar()->isVisible());
        QCOMPARE(field->lineWrapMode(), QTextEdit::WidgetWidth);
    }

    void helpCommandReusesTheWindowUntilItIsClosed()
    {
        openHelp();
        QPointer<winHelp> first = winHelp::existing();
        // With the main window in front, the Help command must reuse the open window and make it
        // active again.
        bringToFront(&winMain::instance());
        openHelp();
        QCOMPARE(winHelp::existing(), first.data());
        QCOMPARE(QApplication::activeWindow(), first.data());
        first->close();
        QTRY_VERIFY(!first);
        openHelp();
        QVERIFY(winHelp::existing());
    }

    void bothCommandsWorkWhicheverWindowIsInFront_data()
    {
        QTest::addColumn<QString>("front");
        QTest::newRow("main window") << "main";
        QTest::newRow("About window") << "about";
        QTest::newRow("Help window") << "help";
    }

    void bothCommandsWorkWhicheverWindowIsInFront()
    {
        QFETCH(QString, front);
        if (front == QLatin1String("about"))
            openAbout();
        else if (front == QLatin1String("help"))
            openHelp();
        // Enabling is recomputed for the current front window; without it isEnabled could reflect
        // an earlier one.
        MenuBar1::instance().refreshEnabling();
        QVERIFY(item("AppleAboutPostling")->isEnabled());
        QVERIFY(item("HelpHelp")->isEnabled());

        MenuBar1::instance().dispatch(QStringLiteral("HelpHelp"));
        QVERIFY(winHelp::existing() && winHelp::existing()->isVisible());
        // After Help opened, About is brought back so its command runs with About in front, as the
        // row names.
        if (front == QLatin1String("about"))
            bringToFront(about());
        MenuBar1::instance().dispatch(QStringLiteral("AppleAboutPostling"));
        QVERIFY(about() && about()->isVisible());
        // Height 366 means the window opened through the command shows its credits.
        QCOMPARE(about()->height(), 366);
    }

    void closeWindowWithTheAboutWindowInFrontClosesOnlyIt()
    {
        openHelp();
        openAbout();
        QPointer<AboutWindow> window = about();
        MenuBar1::instance().refreshEnabling();
        QVERIFY(item("FileCloseWindow")->isEnabled());
        // Ctrl+W with About in front deletes only it; the main and Help windows remain.
        QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
        QTRY_VERIFY(!window);
        QVERIFY(winMain::instance().isVisible());
        QVERIFY(winHelp::existing());
    }

    void closeWindowWithTheHelpWindowInFrontDoesNothing()
    {
        openHelp();
        MenuBar1::instance().refreshEnabling();
        // With Help in front both commands are disabled; the keystroke and a direct dispatch below
        // must then leave every window open.
        QVERIFY(!item("FileCloseWindow")->isEnabled());
        QVERIFY(!item("FileNewAttachment")->isEnabled());
        QTest::keyClick(winHelp::existing(), Qt::Key_W, Qt::ControlModifier);
        MenuBar1::instance().dispatch(QStringLiteral("FileCloseWindow"));
        QVERIFY(winHelp::existing()->isVisible());
        QVERIFY(winMain::instance().isVisible());
    }

    void selectAllInTheAboutWindowIsDisabled()
    {
        openAbout();
        MenuBar1::instance().refreshEnabling();
        QVERIFY(!item("EditSelectAll")->isEnabled());
        // The About window registers a Select All handler, yet the item reports disabled.
        QVERIFY(about()->commandHandlers().has(QStringLiteral("EditSelectAll")));
    }

    void badgeOpensTheWebPage()
    {
        openAbout();
        UrlRecorder recorder;
        // https URLs now reach the recorder's open slot.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
        // A click on the application icon must open nothing.
        QTest::mouseClick(control<QWidget>(about(), "AppIconCanvas"), Qt::LeftButton);
        QVERIFY(recorder.opened.isEmpty());
        // The click lands at 200,25, inside the 216 by 30 badge.
        QTest::mouseClick(control<QWidget>(about(), "BadgeIconCanvas"), Qt::LeftButton, {},
                          QPoint(200, 25));
        // Unset before comparing, so a failing QCOMPARE cannot leave the handler pointing at the
        // destroyed recorder.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(recorder.opened, QList<QUrl>({QUrl(AboutWindow::webAddress())}));
        QVERIFY(AboutWindow::webAddress().startsWith(QStringLiteral("https://")));
    }

    void picturesAreLoadedOnceAndMasked()
    {
        for (Pictures::Id id : {Pictures::AboutIcon, Pictures::AboutMask, Pictures::BadgeArt,
                                Pictures::BadgeArtMask}) {
            const QPixmap &picture = Pictures::picture(id);
            QVERIFY2(!picture.isNull(), qPrintable(QString::number(int(id))));
            // The same address on a second call shows the picture is loaded once and kept.
            QCOMPARE(&Pictures::picture(id), &picture);
        }
        // The badge art must be at least as wide as its 216-pixel canvas.
        QVERIFY(Pictures::picture(Pictures::BadgeArt).deviceIndependentSize().toSize().width() >=
                216);
        QCOMPARE(Pictures::picture(Pictures::AboutIcon).deviceIndependentSize().toSize(),
                 QSize(64, 64));

        // Where the mask is white the window's background shows through.
        const QImage mask = Pictures::picture(Pictures::AboutMask).toImage();
        const QImage icon = Pictures::masked(Pictures::AboutIcon, Pictures::AboutMask)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        int transparent = 0;
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                // A mask pixel darker than grey 128 counts as opaque; each icon pixel must have
                // alpha above zero exactly there.
                const bool opaque = qGray(mask.pixel(x, y)) < 128;
                QCOMPARE(qAlpha(icon.pixel(x, y)) > 0, opaque);
                transparent += opaque ? 0 : 1;
            }
        }
        // At least one transparent pixel, so the mask has some effect.
        QVERIFY(transparent > 0);
        QVERIFY(!QApplication::windowIcon().isNull());
    }
};

NOTEPACK_GUI_TEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
