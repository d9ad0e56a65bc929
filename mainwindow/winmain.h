// SPDX-License-Identifier: MIT
#pragma once

// Notepack's window: the file list, the Convert button, a status line and a
// progress bar. Files reach the list by drops, by File > Add File... and as
// documents handed over by the system; each way ends in ReadFolderItem. The
// work itself, adding rows and converting them, belongs to WindowWork, which
// does one thing at a time; the window starts it and shows it. The menu bar
// (windowkit) sends commands here through the handlers registered in
// AddMenuHandlers.

#include "commandhandlers.h"
#include "commandtarget.h"
#include "singleinstance.h"
#include "windowwork.h"

#include <QMainWindow>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

class FileList;
class ListEditor;
class QLabel;
class QProgressBar;
class QPushButton;

// The one main window: created, laid out, opened and shown on first use of
// instance().
class winMain : public QMainWindow, public CommandTarget, public SingleInstance<winMain> {
    Q_OBJECT
public:
    ~winMain() override;

    void busy();
    void done();
    void updatefilecount();
    // Appends the rows for a file, or for everything in a folder. An item
    // that arrives while a walk is going on is walked after it.
    void ReadFolderItem(const QString &path);
    std::optional<QString> ShowFolderDialog();
    void NewAttachment();
    void RemoveItem();

    WindowWork &work() { return *m_work; }
    const CommandHandlers &commandHandlers() const override { return m_handlers; }
    void enableMenuItems(MenuBar1 &menuBar) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    friend SingleInstance<winMain>;
    winMain();
    void afterCreation();

    void Layout();
    void Event_Open();
    void AddMenuHandlers();
    void ListBox1_Open();
    bool _FileNewAttachment_Action();
    bool _filecloseWindow_Action();
    void ListBox1_Change();
    void cmdSend_Action();
    // The idle caption of cmdSend, by which a press tells Convert from Cancel.
    static QString convertCaption();
    void showProgress(int memoNumber, const QString &currentFileName);
    void conversionEnded(WindowWork::Ending ending, const QString &message);
    void dropObject(const QList<QUrl> &urls);

    FileList *ListBox1 = nullptr;
    QPushButton *cmdSend = nullptr;
    QLabel *LabStatus = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    ListEditor *m_listEditor = nullptr; // owns the context menu

    // Set by busy and done; the run's other properties belong to its work.
    bool cancelled = false;

    CommandHandlers m_handlers;
    std::unique_ptr<WindowWork> m_work;
};
