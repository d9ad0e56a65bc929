// SPDX-License-Identifier: MIT
#include "filelist.h"
#include "guitest.h"
#include "mainwindowharness.h"

#include <QTemporaryDir>

// Tests the file list's contextual menu and keys. Each test gets a fresh harness window and
// temporary folder from init, and cleanup destroys the harness before the next test.
class TestListMenu : public QObject {
    Q_OBJECT

private:
    // Holds the files dropped on the list. Reassigning it in init removes the previous test's
    // folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<guitest::MainWindowHarness> m_run;
    // Point into the harness, so they are valid only between init and cleanup.
    winMain *m_window = nullptr;
    FileList *m_list = nullptr;

    // Lists files named by the letters, in that order.
    void listFiles(const QString &names)
    {
        // Each letter becomes a file name, and the URLs are dropped in that order, so "abc" yields
        // rows a, b, c.
        QStringList paths;
        for (const QChar name : names)
            paths.append(guitest::writeFile(m_folder->filePath(name)));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls(paths)));
    }
    // Concatenates column 0 of every row. With one-letter files, "abde" reads directly as the row
    // order.
    QString shown() const
    {
        QString names;
        for (int row = 0; row < m_list->rowCount(); ++row)
            names += m_list->cell(row, 0);
        return names;
    }
    // Rows come in ascending order, so expected lists such as {2, 3} must be written sorted.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < m_list->rowCount(); ++row) {
            if (m_list->topLevelItem(row)->isSelected())
                rows.append(row);
        }
        return rows;
    }
    // Clears first, so the given rows become the whole selection, and an empty list leaves nothing
    // selected.
    void select(const QList<int> &rows)
    {
        m_list->clearSelection();
        for (int row : rows)
            m_list->setRowSelected(row, true);
    }
    // Viewport coordinates, which is what the clicks on m_list->viewport() expect.
    QPoint rowCenter(int row) const
    {
        return m_list->visualItemRect(m_list->topLevelItem(row)).center();
    }
    void rightClick(int row)
    {
        QTest::mouseClick(m_list->viewport(), Qt::RightButton, {}, rowCenter(row));
    }
    void chooseOnRow(int row, const QString &text)
    {
        // The menu chooser is set up before the click because the right click is what opens the
        // menu.
        guitest::chooseFromNextMenu(text);
        rightClick(row);
    }

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_run = std::make_unique<guitest::MainWindowHarness>();
        m_window = m_run->window;
        m_list = m_run->list;
        // The window must be active for key clicks and mouse clicks to reach the list.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup() { m_run.reset(); }

    void menuHoldsThreeCommandsBetweenSeparators()
    {
        const auto *menu = m_window->findChild<QMenu *>(QStringLiteral("ContextualMenu1"));
        QVERIFY(menu);
        QStringList items;
        for (const QAction *action : menu->actions())
            items.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(items, QStringList({"Sort List", "-", "Delete Item", "-", "Clear List"}));
    }

    void contextualClickMovesTheSelectionToTheRow_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("whileMenuIsUp");
        // Each row right-clicks row 3. A selection of {1} becomes {3}. A selection of {1, 2}
        // becomes {2, 3}: row 1 is dropped, row 2 stays and row 3 is added.
        QTest::newRow("row 1 selected") << QList<int>{1} << QList<int>{3};
        QTest::newRow("rows 1 and 2 selected") << QList<int>{1, 2} << QList<int>{2, 3};
        QTest::newRow("nothing selected") << QList<int>{} << QList<int>{3};
    }

    void contextualClickMovesTheSelectionToTheRow()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, whileMenuIsUp);
        listFiles(QStringLiteral("abcde"));
        select(before);
        QList<int> seen;
        bool menuUp = false;
        // The callback runs while the menu is up, so it sees the selection the right click left
        // behind.
        guitest::chooseFromNextMenu(QString(), [&](QMenu *) {
            menuUp = true;
            seen = selectedRows();
        });
        rightClick(3);
        QVERIFY(menuUp);
        QCOMPARE(seen, whileMenuIsUp);
        // Dismissed: nothing else changes.
        QCOMPARE(shown(), QStringLiteral("abcde"));
    }

    void primaryClickNeverOpensTheMenu()
    {
        listFiles(QStringLiteral("abc"));
        bool menuUp = false;
        guitest::chooseFromNextMenu(QString(), [&menuUp](QMenu *) { menuUp = true; });
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(1));
        // The wait gives a menu that would open through the event loop time to do so. Meanwhile
        // row 1 must become the only selection.
        QTest::qWait(20);
        QVERIFY(!menuUp);
        QCOMPARE(selectedRows(), QList<int>{1});
    }

    void menuKeyOpensTheMenuOnTheCurrentRow()
    {
        listFiles(QStringLiteral("abc"));
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(2));
        guitest::chooseFromNextMenu(QStringLiteral("Delete Item"));
        // A keyboard-reason event at (5, 5). "c" is deleted, so the menu acts on the current row
        // (2) and not on the row under that point.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                  m_list->mapToGlobal(QPoint(5, 5)));
        // sendEvent delivers synchronously, so the deletion is done when the next line checks it.
        QApplication::sendEvent(m_list, &request);
        QCOMPARE(shown(), QStringLiteral("ab"));
    }

    void menuKeyAndShiftF10OpenTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }

    void menuKeyAndShiftF10OpenTheMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        listFiles(QStringLiteral("abc"));
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(1));
        guitest::chooseFromNextMenu(QStringLiteral("Delete Item"));
        QTest::keyClick(m_list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Row 1 ("b") was current, so "ac" remains.
        QCOMPARE(shown(), QStringLiteral("ac"));
    }

    void sortListOrdersByNameAndKeepsEachRowsPath()
    {
        QStringList paths;
        // Written in the order note 10, B, note 2, a and sorted to a, B, note 2, note 10. Case is
        // set aside, and "2" sorts before "10", so digit runs compare as numbers. Checking each
        // row's path against its cell shows that paths moved with the names.
        for (const char *name : {"note 10", "B", "note 2", "a"})
            paths.append(guitest::writeFile(m_folder->filePath(QString::fromLatin1(name))));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls(paths)));
        chooseOnRow(0, QStringLiteral("Sort List"));
        QStringList names;
        for (int row = 0; row < m_list->rowCount(); ++row) {
            names.append(m_list->cell(row, 0));
            QCOMPARE(QFileInfo(m_list->path(row)).fileName(), m_list->cell(row, 0));
        }
        QCOMPARE(names, QStringList({"a", "B", "note 2", "note 10"}));
        QCOMPARE(m_list->heading(), QStringLiteral("4 Files"));
    }

    void sortListFollowsTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        // Accented letters go with their base letter, not after "Z".
        QTest::newRow("C locale") << "C"
                                  << QStringList{"Zoo", "\u00C9mile", "\u00E9clair", "note 10",
                                                 "note 2"}
                                  << QStringList{"\u00E9clair", "\u00C9mile", "note 2", "note 10",
                                                 "Zoo"};
        QTest::newRow("French") << "fr_FR" << QStringList{"Zoo", "\u00C9mile", "\u00E9clair", "Eva"}
                                << QStringList{"\u00E9clair", "\u00C9mile", "Eva", "Zoo"};
        // German puts "Ä" with "A"; Swedish puts it after "Z".
        QTest::newRow("German") << "de_DE" << QStringList{"Zoo", "\u00C4rger", "Apfel"}
                                << QStringList{"Apfel", "\u00C4rger", "Zoo"};
        QTest::newRow("Swedish") << "sv_SE" << QStringList{"Zoo", "\u00C4rger", "Apfel"}
                                 << QStringList{"Apfel", "Zoo", "\u00C4rger"};
    }

    void sortListFollowsTheUsersLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        // Copies the current default so it can be restored.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        QStringList paths;
        for (const QString &name : std::as_const(names))
            paths.append(guitest::writeFile(m_folder->filePath(name)));
        QVERIFY(guitest::dropUrls(m_list->viewport(), guitest::fileUrls(paths)));
        chooseOnRow(0, QStringLiteral("Sort List"));
        // Restored right after the sort and before the checks, so a comparison that fails and
        // returns early does not leave the locale set for later tests.
        QLocale::setDefault(before);
        QStringList shownNames;
        for (int row = 0; row < m_list->rowCount(); ++row) {
            shownNames.append(m_list->cell(row, 0));
            QCOMPARE(QFileInfo(m_list->path(row)).fileName(), m_list->cell(row, 0));
        }
        QCOMPARE(shownNames, sorted);
    }

    void deleteItemLeavesTheNextRowUnselected()
    {
        listFiles(QStringLiteral("abcde"));
        // Deleting row 2 of "abcde" leaves "abde" with no row selected, unlike Backspace, which
        // selects the row that follows.
        chooseOnRow(2, QStringLiteral("Delete Item"));
        QCOMPARE(shown(), QStringLiteral("abde"));
        QVERIFY(selectedRows().isEmpty());
        QCOMPARE(m_list->heading(), QStringLiteral("4 Files"));
    }

    void deleteItemKeepsOtherSelectedRows()
    {
        listFiles(QStringLiteral("abcde"));
        select({1, 4});
        chooseOnRow(2, QStringLiteral("Delete Item"));
        // Row 1 was deselected by the contextual click, row 2 deleted, and
        // the last row ("e") kept its selection.
        QCOMPARE(shown(), QStringLiteral("abde"));
        QCOMPARE(selectedRows(), QList<int>{3});
    }

    void clearListEmptiesIt()
    {
        // Clear List empties the whole list whichever row was right-clicked.
        listFiles(QStringLiteral("abcdefg"));
        chooseOnRow(4, QStringLiteral("Clear List"));
        QCOMPARE(m_list->rowCount(), 0);
        QCOMPARE(m_list->heading(), QStringLiteral("0 Files"));
    }

    void removeKeysSelectTheRowThatFollows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<QString>("heading");
        // Backspace on row 2 of "abcde" leaves "abde" with row 2 ("d") selected. On the last row,
        // the new last row (3) is selected. On the only row, nothing is selected and the heading
        // reads "0 Files". Delete behaves like Backspace.
        QTest::newRow("middle row")
            << int(Qt::Key_Backspace) << "abcde" << 2 << "abde" << 2 << "4 Files";
        QTest::newRow("last row") << int(Qt::Key_Backspace) << "abcde" << 4 << "abcd" << 3
                                  << "4 Files";
        QTest::newRow("only row") << int(Qt::Key_Backspace) << "a" << 0 << "" << -1 << "0 Files";
        QTest::newRow("delete key") << int(Qt::Key_Delete) << "abc" << 0 << "bc" << 0 << "2 Files";
    }

    void removeKeysSelectTheRowThatFollows()
    {
        QFETCH(int, key);
        QFETCH(QString, names);
        QFETCH(int, selectedRow);
        QFETCH(QString, left);
        QFETCH(int, selectedAfter);
        QFETCH(QString, heading);
        listFiles(names);
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(selectedRow));
        QTest::keyClick(m_list, Qt::Key(key));
        QCOMPARE(shown(), left);
        // -1 in the table stands for no selection.
        QCOMPARE(selectedRows(), selectedAfter < 0 ? QList<int>{} : QList<int>{selectedAfter});
        QCOMPARE(m_list->heading(), heading);
        // None of these removals shows a message.
        QVERIFY(m_run->dialogs.messages.isEmpty());
    }

    void repeatedBackspaceDeletesRowAfterRow()
    {
        // Trace: "abcd" with b selected. The first Backspace leaves "acd" with c at row 1, the
        // second leaves "ad" with d at row 1. Deleting d, the last row, leaves "a" with row 0
        // selected.
        listFiles(QStringLiteral("abcd"));
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(1));
        QTest::keyClick(m_list, Qt::Key_Backspace);
        QTest::keyClick(m_list, Qt::Key_Backspace);
        QTest::keyClick(m_list, Qt::Key_Backspace);
        QCOMPARE(shown(), QStringLiteral("a"));
        QCOMPARE(selectedRows(), QList<int>{0});
    }

    void backspaceWithoutSelectionAsksForOne()
    {
        listFiles(QStringLiteral("abc"));
        m_list->clearSelection();
        // Sent directly so the accepted flag can be read afterwards. The key is consumed even
        // though nothing is removed, and only the message is recorded.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(m_list, &press);
        QVERIFY(press.isAccepted());
        QCOMPARE(m_run->dialogs.messages, QStringList({"Please select item first"}));
        QCOMPARE(shown(), QStringLiteral("abc"));
    }

    void altArrowsMoveTheSelectedRows()
    {
        listFiles(QStringLiteral("abcde"));
        select({1, 2});
        // Rows b, c move as a block. One Alt+Down gives "adbce" and a second gives "adebc". A
        // third does nothing at the bottom, and the fourth Alt+Up is likewise ignored at the top
        // after "bcade".
        QTest::keyClick(m_list, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(shown(), QStringLiteral("adbce"));
        QCOMPARE(selectedRows(), (QList<int>{2, 3}));
        QTest::keyClick(m_list, Qt::Key_Down, Qt::AltModifier);
        QTest::keyClick(m_list, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(shown(), QStringLiteral("adebc"));
        QTest::keyClick(m_list, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(m_list, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(m_list, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(m_list, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(shown(), QStringLiteral("bcade"));
        QCOMPARE(selectedRows(), (QList<int>{0, 1}));
        // Each row still leads to its own file.
        for (int row = 0; row < m_list->rowCount(); ++row)
            QCOMPARE(QFileInfo(m_list->path(row)).fileName(), m_list->cell(row, 0));
    }

    void arrowKeysOnlyMoveTheSelection()
    {
        listFiles(QStringLiteral("abc"));
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowCenter(0));
        // Plain arrows move only the selection, from row 0 to 2 and back to 1. The row order is
        // never changed.
        QTest::keyClick(m_list, Qt::Key_Down);
        QTest::keyClick(m_list, Qt::Key_Down);
        QCOMPARE(selectedRows(), QList<int>{2});
        QTest::keyClick(m_list, Qt::Key_Up);
        QCOMPARE(selectedRows(), QList<int>{1});
        QCOMPARE(shown(), QStringLiteral("abc"));
    }
};

NOTEPACK_GUI_TEST_MAIN(TestListMenu)
#include "tst_listmenu.moc"
