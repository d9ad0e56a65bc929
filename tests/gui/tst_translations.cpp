// SPDX-License-Identifier: MIT
// The window in the user's language. CTest runs this test under several
// locales and names the language the window must then speak in
// NOTEPACK_TEST_LANGUAGE: "de" for German, "en" for the texts exactly as
// written. Each test drives the real widgets and checks every text on the
// way against the table of that language.
#include "aboutwindow.h"
#include "guitest.h"
#include "mainwindowharness.h"
#include "menubar1.h"
#include "platformdialogs.h"
#include "styledtextfield.h"
#include "translations.h"
#include "winhelp.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>

#include <system_error>

namespace {

// True only when NOTEPACK_TEST_LANGUAGE is exactly "de". Any other value, or none, means the
// English texts. The variable is read again on every call.
bool german()
{
    return qEnvironmentVariable("NOTEPACK_TEST_LANGUAGE") == QLatin1String("de");
}

// The text as the window must show it in the language of the run.
QString text(const char *english, const char *inGerman)
{
    // Both literals are UTF-8 source text, so the German umlauts and ß come through whole. Only
    // the one for this run's language is turned into a QString.
    return QString::fromUtf8(german() ? inGerman : english);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private:
    // Each test gets a new folder from init. Every file the tests write and drop lives there, and
    // the folder stays until the next init replaces it.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Each test gets a new window, file list and recording dialogs from init. cleanup ends them
    // before the next test.
    std::unique_ptr<guitest::MainWindowHarness> m_run;

    // Needs init to have run: it joins the name onto the current test's folder.
    QString file(const QString &name) const { return m_folder->filePath(name); }
    FileList *list() const { return m_run->list; }
    QMenuBar *menuBar() const { return m_run->window->menuBar(); }
    QString heading() const { return list()->heading(); }
    // The centre of the row's rectangle in viewport coordinates, which is where the context-menu
    // clicks land.
    QPoint rowCenter(int row) const
    {
        return list()->visualItemRect(list()->topLevelItem(row)).center();
    }
    // A real mouse click, so the window's own click handling decides from the caption shown
    // whether this is a Convert or a Cancel.
    void pressConvert() { QTest::mouseClick(m_run->button(), Qt::LeftButton); }
    // Turns names into paths in the test folder and drops them on the list's viewport as file
    // URLs, in the order given.
    void drop(const QStringList &names)
    {
        QStringList paths;
        for (const QString &name : names)
            paths.append(file(name));
        // QVERIFY returns only from this helper, so the calling test goes on after a failed drop.
        QVERIFY(guitest::dropUrls(list()->viewport(), guitest::fileUrls(paths)));
    }
    // Whether the button's caption fits inside its frame at the button's
    // fixed size: a translation may not be cut off.
    static bool captionFits(const QPushButton *button)
    {
        // initFrom copies the button's state, font and geometry into the option the style
        // measures.
        QStyleOptionButton option;
        option.initFrom(button);
        // The contents rectangle is the button's rectangle less the frame and margins the current
        // style draws.
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // Measures the caption exactly as set, in the button's own font.
        return button->fontMetrics().horizontalAdvance(button->text()) <= inside.width();
    }
    // Null when no popup is open or when the active popup is not a QMenu.
    QMenu *openPopup() const { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }
    // Separators are written as "-", the same notation the data table and the expected lists use.
    QStringList captions(const QMenu *menu) const
    {
        QStringList shown;
        for (const QAction *action : menu->actions())
            shown.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return shown;
    }
    // Compares the full caption, & marker included, and returns the first match, or nullptr when
    // no title has that text.
    QAction *titleOnTheBar(const QString &caption) const
    {
        for (QAction *action : menuBar()->actions()) {
            if (action->text() == caption)
                return action;
        }
        return nullptr;
    }

private Q_SLOTS:
    // A fresh folder and window for each test. The window must be active before the tests send it
    // keys, such as Alt shortcuts.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_run = std::make_unique<guitest::MainWindowHarness>();
        QVERIFY(QTest::qWaitForWindowActive(m_run->window));
    }

    // The About and Help windows are found through their static existing(), so one left over would
    // be found by the next test. Deleting a null pointer does nothing.
    void cleanup()
    {
        delete AboutWindow::existing();
        delete winHelp::existing();
        m_run.reset();
    }

    // One row per menu item. The row's tag is the item's Name, used for the lookup in the test,
    // and the cell is its caption in this run's language. Separators read "-" in both languages.
    void menuItemsSpeakTheLanguage_data()
    {
        QTest::addColumn<QString>("caption");
        const auto row = [](const char *name, const char *english, const char *inGerman) {
            QTest::newRow(name) << text(english, inGerman);
        };
        row("FileMenu", "&File", "&Datei");
        row("FileNewAttachment", "&Add File...", "Datei &hinzufügen...");
        row("UntitledMenu4", "-", "-");
        row("FileCloseWindow", "&Close Window", "Fenster &schließen");
        row("UntitledMenu3", "-", "-");
        row("FilePreferences", "&Preferences...", "&Einstellungen...");
        row("UntitledMenu2", "-", "-");
        row("FileQuit", "&Quit", "&Beenden");
        row("EditMenu", "&Edit", "&Bearbeiten");
        row("EditUndo", "&Undo", "&Rückgängig");
        row("UntitledMenu1", "-", "-");
        row("EditCut", "Cu&t", "&Ausschneiden");
        row("EditCopy", "&Copy", "&Kopieren");
        row("EditPaste", "&Paste", "&Einfügen");
        row("EditClear", "&Delete", "&Löschen");
        row("UntitledMenu0", "-", "-");
        row("EditSelectAll", "Select All", "Alles auswählen");
        row("HelpMenu", "&Help", "&Hilfe");
        row("HelpHelp", "&Help...", "&Hilfe...");
        row("AppleAboutPostling", "About Notepack...", "Über Notepack...");
    }

    // Found by Name, which stays as written: the dispatch goes on working.
    void menuItemsSpeakTheLanguage()
    {
        QFETCH(QString, caption);
        // The data tag is the item's Name, which is the same in every language.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        const MenuItem *item = MenuBar1::instance().item(name);
        QVERIFY(item);
        // itemText carries the caption even for a separator, where it is "-".
        QCOMPARE(item->itemText(), caption);
        // An item is a separator exactly when its caption is "-".
        QCOMPARE(item->isSeparator(), caption == QLatin1String("-"));
        if (!item->isSeparator())
            QCOMPARE(item->text(), caption);
    }

    // Alt and the title's access key open the File menu; the item's own key
    // chooses Add File, whose dialog asks in the same language.
    void addFileFromTheMenuByItsAccessKeys()
    {
        // The access key follows the & in the translated title: "&Datei" gives D and "&File" gives
        // F.
        const bool de = german();
        QTest::keyClick(m_run->window, de ? Qt::Key_D : Qt::Key_F, Qt::AltModifier);
        // The popup opens only once the key event has been processed, so this waits for it.
        QTRY_VERIFY(openPopup());
        QCOMPARE(openPopup(), MenuBar1::instance().item(QStringLiteral("FileMenu"))->menu());
        // The same items, in the same order, as the File rows of the data table, with separators
        // as "-".
        QCOMPARE(captions(openPopup()),
                 QStringList({text("&Add File...", "Datei &hinzufügen..."), "-",
                              text("&Close Window", "Fenster &schließen"), "-",
                              text("&Preferences...", "&Einstellungen..."), "-",
                              text("&Quit", "&Beenden")}));
        // Qt's name of the Ctrl key, from its own translation.
        const QAction *addFile = openPopup()->actions().constFirst();
        // Qt writes the modifier's name from its own qtbase translation, so Ctrl reads "Strg" in
        // German.
        QCOMPARE(addFile->shortcut().toString(QKeySequence::NativeText), text("Ctrl+N", "Strg+N"));

        // The item's key again comes from its & marker: "Datei &hinzufügen..." gives H and "&Add
        // File..." gives A.
        QTest::keyClick(openPopup(), de ? Qt::Key_H : Qt::Key_A);
        // The recording dialogs store the request instead of showing a dialog. Exactly one must
        // arrive.
        QTRY_COMPARE(m_run->dialogs.fileRequests.size(), 1);
        const FileDialogRequest &request = m_run->dialogs.fileRequests.constFirst();
        QCOMPARE(request.mode, FileDialogRequest::Mode::Open);
        QCOMPARE(request.title, text("Select File", "Datei auswählen"));
        QCOMPARE(request.prompt,
                 text("Select a File to attach", "Eine Datei zum Hinzufügen auswählen"));
        QCOMPARE(request.actionButton, text("Select", "Auswählen"));
    }

    // A click on the bar's Help title and one on its Help item open the
    // Help window, which speaks of the Convert button by its caption.
    void helpFromTheMenuWithTheMouse()
    {
        // The bar's title carries the & marker, so the lookup uses the full caption.
        QAction *title = titleOnTheBar(text("&Help", "&Hilfe"));
        QVERIFY(title);
        // actionGeometry is in menu-bar coordinates, the same ones mouseClick takes.
        QTest::mouseClick(menuBar(), Qt::LeftButton, {}, menuBar()->actionGeometry(title).center());
        QTRY_VERIFY(openPopup());
        QMenu *menu = openPopup();
        QCOMPARE(captions(menu), QStringList({text("&Help...", "&Hilfe..."),
                                              text("About Notepack...", "Über Notepack...")}));
        // The first action of the Help menu is the Help item. About comes second.
        const QPoint helpItem = menu->actionGeometry(menu->actions().constFirst()).center();
        QTest::mouseClick(menu, Qt::LeftButton, {}, helpItem);

        QTRY_VERIFY(winHelp::existing());
        QCOMPARE(winHelp::existing()->windowTitle(), text("Help", "Hilfe"));
        const auto *field =
            winHelp::existing()->findChild<StyledTextField *>(QStringLiteral("EditField1"));
        const QString help = field->toPlainText();
        // The text must open with the translated heading followed by one blank line.
        QVERIFY2(help.startsWith(text("Notepack - Help\n\n", "Notepack - Hilfe\n\n")),
                 qPrintable(help));
        QVERIFY2(help.contains(text("Converting Textfiles to mpa (Memopad Archive) format",
                                    "Textdateien in das mpa-Format (Memopad-Archiv) umwandeln")),
                 qPrintable(help));
        // German uses „ “ around the caption and English plain quotes. %1 is the button's current
        // caption, so in English the help must end with "Convert" in quotes and a full stop.
        const QString quoted = text("\"%1\".", "„%1“.").arg(m_run->button()->text());
        QVERIFY2(help.endsWith(quoted), qPrintable(help));
    }

    void aboutWindowSpeaksTheLanguage()
    {
        // The item is triggered directly, with no menu opened, and the window it opens is found
        // through existing().
        MenuBar1::instance().item(QStringLiteral("AppleAboutPostling"))->trigger();
        AboutWindow *about = AboutWindow::existing();
        QVERIFY(about);
        const auto label = [about](const char *name) {
            return about->findChild<QLabel *>(QLatin1String(name))->text();
        };
        // The name is the same in both languages.
        QCOMPARE(label("StatAppName"), QStringLiteral("Notepack"));
        // The "Version " prefix is not translated in either language. The number comes from the
        // window's own VersionString().
        QCOMPARE(label("StatAppVersion"), QStringLiteral("Version ") + about->VersionString());
        // With fixed numbers, {1, 2, 3, 0, 4} reads 1.2.3, then the last number after the
        // translated "Dev." or "Entw.".
        QCOMPARE(AboutWindow::VersionString({1, 2, 3, 0, 4}),
                 text("1.2.3 (Dev. 4)", "1.2.3 (Entw. 4)"));
        QCOMPARE(label("StatAppCopyright"),
                 text("\u00A9 2026 The Notepack developers,\nAll rights reserved.",
                      "\u00A9 2026 Die Notepack-Entwickler,\nAlle Rechte vorbehalten."));
        const QString credits =
            about->findChild<StyledTextField *>(QStringLiteral("EditAppCredits"))->toPlainText();
        // Only the opening headings and one disclaimer phrase are checked, not the whole credits
        // text.
        const QString heads =
            text("Author:\n      The Notepack developers\n\nDisclaimer:\n",
                 "Autor:\n      Die Notepack-Entwickler\n\nHaftungsausschluss:\n");
        QVERIFY2(credits.startsWith(heads), qPrintable(credits));
        QVERIFY2(credits.contains(text("WITHOUT WARRANTY", "OHNE JEGLICHE")), qPrintable(credits));
    }

    // Convert, in the language shown: the press is told from Cancel by the
    // caption the button was given, so it asks where to save and runs.
    void aConversionFromPressToDone()
    {
        // Written b first and then a, and dropped in that order, so the archive must hold "beta"
        // before "alpha": list order, not name order.
        guitest::writeFile(file("b.txt"), "beta");
        guitest::writeFile(file("a.txt"), "alpha");
        QCOMPARE(heading(), text("0 files", "0 Dateien"));
        QCOMPARE(m_run->status()->text(), text("idle", "bereit"));
        QCOMPARE(m_run->button()->text(), text("Convert", "Packen"));
        drop({"b.txt"});
        // One file uses the singular, "1 File" or "1 Datei".
        QCOMPARE(heading(), text("1 File", "1 Datei"));
        drop({"a.txt"});
        QCOMPARE(heading(), text("2 Files", "2 Dateien"));

        // The Convert caption must fit now. The Cancel caption is measured while the save dialog
        // is up.
        QVERIFY(captionFits(m_run->button()));
        QString buttonWhileAsked;
        QString statusWhileAsked;
        bool fitsWhileAsked = false;
        // Runs while the recorded save dialog is up, in the middle of the conversion, to catch the
        // button and status as they are then.
        m_run->dialogs.whileNextFileDialogIsUp([&] {
            buttonWhileAsked = m_run->button()->text();
            statusWhileAsked = m_run->status()->text();
            fitsWhileAsked = captionFits(m_run->button());
        });
        m_run->convertTo(file("out.mpa"));
        // A plain QCOMPARE: by the time convertTo returns, the request has been made and the
        // archive written.
        QCOMPARE(m_run->dialogs.fileRequests.size(), 1);
        const FileDialogRequest &request = m_run->dialogs.fileRequests.constFirst();
        QCOMPARE(request.mode, FileDialogRequest::Mode::Save);
        QCOMPARE(request.prompt, text("Enter a filename", "Dateinamen eingeben"));
        QCOMPARE(request.title, text("Save mpa file", "mpa-Datei speichern"));
        QCOMPARE(request.filterName, text("Memopad Archive", "Memopad-Archiv"));
        // The extension is the same in both languages.
        QCOMPARE(request.filterExtension, QStringLiteral(".mpa"));
        QCOMPARE(request.suggestedName, text("archive.mpa", "archiv.mpa"));
        QCOMPARE(request.actionButton, text("Select", "Auswählen"));
        // During the run the button reads Cancel ("Stopp" in German), and this caption too must
        // fit.
        QCOMPARE(buttonWhileAsked, text("Cancel", "Stopp"));
        QVERIFY(fitsWhileAsked);
        QCOMPARE(statusWhileAsked, text("Merging...", "Zusammenführen..."));

        QCOMPARE(guitest::MainWindowHarness::read(file("out.mpa")),
                 guitest::MainWindowHarness::archiveOf({"beta", "alpha"}));
        QCOMPARE(m_run->status()->text(), text("done", "fertig"));
        QCOMPARE(m_run->button()->text(), text("Convert", "Packen"));
        // The list stays after a run, so the heading still counts both files.
        QCOMPARE(heading(), text("2 Files", "2 Dateien"));
    }

    // A second press while the save dialog is up reads the Cancel caption
    // and ends the conversion; nothing is written.
    void cancelWhileAskedForTheName()
    {
        guitest::writeFile(file("a.txt"), "alpha");
        drop({"a.txt"});
        // This second press comes while the dialog is up and the button reads Cancel, so the
        // window takes it as a cancel.
        m_run->dialogs.whileNextFileDialogIsUp([this] { pressConvert(); });
        m_run->convertTo(file("out.mpa"));
        QCOMPARE(m_run->status()->text(), text("cancelled", "abgebrochen"));
        QCOMPARE(m_run->button()->text(), text("Convert", "Packen"));
        // A cancelled run leaves no archive behind.
        QVERIFY(!QFile::exists(file("out.mpa")));
    }

    // The context menu's commands are known by their texts as written,
    // whatever the language of the captions.
    void contextMenuCommandsWork()
    {
        // Written and dropped in c, a, b order, so only the Sort List command can produce a, b, c.
        for (const char *name : {"c.txt", "a.txt", "b.txt"})
            guitest::writeFile(file(QLatin1String(name)), "text");
        drop({"c.txt", "a.txt", "b.txt"});

        QStringList shown;
        // The next context menu that opens is answered with the item of this caption. The callback
        // is handed the menu and records its captions first.
        guitest::chooseFromNextMenu(text("Sort List", "Liste sortieren"),
                                    [&shown, this](QMenu *menu) { shown = captions(menu); });
        // A right-click on row 0 opens the context menu.
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, rowCenter(0));
        QCOMPARE(shown, QStringList({text("Sort List", "Liste sortieren"), "-",
                                     text("Delete Item", "Eintrag löschen"), "-",
                                     text("Clear List", "Liste leeren")}));
        QCOMPARE(m_run->shownNames(), QStringList({"a.txt", "b.txt", "c.txt"}));

        guitest::chooseFromNextMenu(text("Delete Item", "Eintrag löschen"));
        // After sorting, row 1 is b.txt, so a.txt and c.txt remain.
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, rowCenter(1));
        QCOMPARE(m_run->shownNames(), QStringList({"a.txt", "c.txt"}));

        guitest::chooseFromNextMenu(text("Clear List", "Liste leeren"));
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, rowCenter(0));
        QCOMPARE(list()->rowCount(), 0);
        // The heading of an empty list after Clear List.
        QCOMPARE(heading(), text("0 Files", "0 Dateien"));

        // The list needs focus for Backspace to reach it. With no row selected, the window answers
        // with a message.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Backspace);
        // Messages are recorded by the harness's dialogs instead of being shown.
        QCOMPARE(m_run->dialogs.messages,
                 QStringList(
                     {text("Please select item first", "Bitte zuerst einen Eintrag auswählen")}));
    }

    void failedRunsAreWorded_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("message"); // %1: the named file's whole path
        // 70,000 bytes is the size written for big.txt in the test. German writes thousands with
        // "." instead of ",".
        QTest::newRow("memo too long")
            << "big.txt"
            << "out.mpa"
            << "big.txt"
            << text("%1 is 70,000 bytes, more than the 65,533 bytes a memo can hold; nothing was "
                    "written.",
                    "%1 ist 70.000 Bytes groß, mehr als die 65.533 Bytes, die ein Memo fassen "
                    "kann; es wurde nichts geschrieben.");
        // The reason is the system's, in the C library's language.
        const QString reason =
            QString::fromLocal8Bit(std::make_error_code(std::errc::not_a_directory).message());
        // a.txt is a regular file, so a path below it cannot be created and the write fails with
        // not_a_directory. The named path is the destination itself.
        QTest::newRow("destination unwritable")
            << "a.txt"
            << "a.txt/out.mpa"
            << "a.txt/out.mpa"
            << text("Cannot write %1: ", "%1 kann nicht geschrieben werden: ") + reason + ".";
    }

    void failedRunsAreWorded()
    {
        QFETCH(QString, input);
        QFETCH(QString, destination);
        QFETCH(QString, named);
        QFETCH(QString, message);
        // 70,000 bytes for big.txt so that it exceeds the 65,533 bytes a memo can hold, and 5
        // bytes otherwise.
        const int size = input == QLatin1String("big.txt") ? 70000 : 5;
        guitest::writeFile(file(input), QByteArray(size, 'x'));
        drop({input});
        m_run->convertTo(file(destination));
        // %1 becomes the named file's whole path inside the test folder.
        QCOMPARE(m_run->dialogs.messages, QStringList({message.arg(file(named))}));
        QCOMPARE(m_run->status()->text(), text("not written", "nicht geschrieben"));
    }

    void unhandledErrorsAreWorded()
    {
        // A click on this widget leads to the unhandled-error message checked below.
        guitest::FaultyWidget faulty;
        faulty.show();
        QTest::mouseClick(&faulty, Qt::LeftButton);
        QCOMPARE(m_run->dialogs.messages,
                 QStringList({text("An unhandled Exeption has occured",
                                   "Ein unbehandelter Fehler ist aufgetreten")}));
    }

    // Qt's own file dialog: the program's texts in it, and Qt's, from the
    // qtbase translation of the same language.
    void qtsOwnDialogSpeaksTheLanguage()
    {
        // The program's own texts get placeholders. Only Qt's labels and its Cancel button are
        // checked.
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::Save;
        request.title = QStringLiteral("title");
        request.prompt = QStringLiteral("prompt");
        request.actionButton = QStringLiteral("action");
        QString lookIn;
        QString fileType;
        QString cancel;
        // A zero-delay timer fires once the dialog's modal loop is running. It reads the labels by
        // Qt's object names, then rejects the dialog so that chooseFile returns.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            lookIn = dialog->findChild<QLabel *>(QStringLiteral("lookInLabel"))->text();
            fileType = dialog->findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text();
            const auto *buttons =
                dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            cancel = buttons->button(QDialogButtonBox::Cancel)->text();
            dialog->reject();
        });
        PlatformDialogs platform;
        // A rejected dialog yields no path.
        QCOMPARE(platform.chooseFile(m_run->window, request), std::nullopt);
        QCOMPARE(lookIn, text("Look in:", "Suchen in:"));
        QCOMPARE(fileType, text("Files of type:", "Dateien des Typs:"));
        QCOMPARE(cancel, text("Cancel", "Abbrechen"));
    }

    // wanted lists the user's languages in order of preference, and translated lists the built-in
    // translations. An empty chosen means English, the texts as written.
    void theLanguageIsTheFirstTranslatedOneBeforeEnglish_data()
    {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("translated");
        QTest::addColumn<QString>("chosen");
        const QStringList de = {"de"};
        // A region falls back to its language: de-DE gives de.
        QTest::newRow("German") << QStringList{"de-DE"} << de << "de";
        QTest::newRow("Austrian German") << QStringList{"de-AT", "de"} << de << "de";
        // English comes before German in the list, so English wins and nothing is chosen.
        QTest::newRow("English first") << QStringList{"en-US", "de-DE"} << de << "";
        // The underscore form en_GB is taken as English too.
        QTest::newRow("British English") << QStringList{"en_GB"} << de << "";
        // The untranslated fr-FR and fr are passed over until de.
        QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de"} << de << "de";
        // English is reached before de, so the texts stay as written.
        QTest::newRow("French, then English") << QStringList{"fr-FR", "en", "de"} << de << "";
        QTest::newRow("untranslated only") << QStringList{"fr-FR", "it"} << de << "";
        // The C locale gives no translation.
        QTest::newRow("the C locale") << QStringList{"C"} << de << "";
        const QStringList portuguese = {"pt", "pt_BR"};
        // An exact pt_BR translation is preferred over plain pt.
        QTest::newRow("a country's own") << QStringList{"pt-BR"} << portuguese << "pt_BR";
        // pt-PT has no own translation, so it falls back to pt.
        QTest::newRow("its language's") << QStringList{"pt-PT"} << portuguese << "pt";
        QTest::newRow("none wanted") << QStringList{} << de << "";
    }

    void theLanguageIsTheFirstTranslatedOneBeforeEnglish()
    {
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, translated);
        QFETCH(QString, chosen);
        QCOMPARE(Translations::choose(wanted, translated), chosen);
    }

    // German must be among the built-in translations.
    void germanIsBuiltIn() { QVERIFY(Translations::translated().contains(QStringLiteral("de"))); }
};

NOTEPACK_GUI_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
