// SPDX-License-Identifier: MIT
#include "winmain.h"

#include "anchorlayout.h"
#include "dialogs.h"
#include "filedroptarget.h"
#include "filelist.h"
#include "filenametext.h"
#include "filetypes.h"
#include "listeditor.h"
#include "menubar1.h"
#include "palettetone.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

namespace {

// The sizes and rectangles passed to AnchorLayout are in this 280 by 240 design space; the edges
// given with each widget tell which sides follow the content when it is resized.
constexpr QSize kContentSize(280, 240);
constexpr int kLargestSide = 32000;
const Qt::Edges kAllEdges = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;

} // namespace

// The widgets and the work object are built first, then the menu handlers; showing and the
// window-wide drop target wait for afterCreation.
winMain::winMain()
{
    Layout();
    AddMenuHandlers();
}

void winMain::afterCreation()
{
    Event_Open();
    show();
}

// Stopping with Closing ends any open conversion and stops the list filler before the members go;
// a second Closing stop, from m_work's own destructor, finds no conversion open and emits nothing.
winMain::~winMain()
{
    m_work->stop(WindowWork::Stop::Closing);
    // The menu bar is shared and outlives the window.
    if (QWidget *bar = menuWidget())
        bar->setParent(nullptr);
}

void winMain::Layout()
{
    setWindowTitle(QStringLiteral("Notepack"));
    setMenuBar(&MenuBar1::instance());

    auto *content = new QWidget(this);
    content->setMaximumSize(kLargestSide, kLargestSide);
    auto *layout = new AnchorLayout(content, kContentSize);

    ListBox1 = new FileList(content);
    // The list spans x from -1 to 281, one pixel past each side of the 280-wide content, and is
    // pinned to all four edges, so it takes every change of size.
    layout->addWidget(ListBox1, QRect(-1, -1, 282, 168), kAllEdges);
    ListBox1_Open();
    // WindowWork needs the list, so it is made only after ListBox1 exists.
    m_work = std::make_unique<WindowWork>(ListBox1, this);
    connect(ListBox1, &FileList::itemSelectionChanged, this, &winMain::ListBox1_Change);
    m_listEditor = new ListEditor(ListBox1, this);
    connect(m_listEditor, &ListEditor::rowsChanged, this, &winMain::updatefilecount);

    cmdSend = new QPushButton(convertCaption(), content);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    cmdSend->setFont(QApplication::font());
    cmdSend->setDefault(true);
    layout->addWidget(cmdSend, QRect(191, 197, 69, 20), Qt::RightEdge | Qt::BottomEdge);
    connect(cmdSend, &QPushButton::clicked, this, &winMain::cmdSend_Action);
    // A main window has no default button of its own; Return presses it here.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, this), &QShortcut::activated, cmdSend,
                &QPushButton::animateClick);

    LabStatus = new QLabel(tr("status"), content);
    LabStatus->setObjectName(QStringLiteral("LabStatus"));
    QFont statusFont = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    statusFont.setItalic(true);
    LabStatus->setFont(statusFont);
    LabStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PaletteTone::keepTextReadable(LabStatus);
    layout->addWidget(LabStatus, QRect(20, 179, 159, 20),
                      Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    ProgressBar1 = new QProgressBar(content);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    layout->addWidget(ProgressBar1, QRect(20, 199, 159, 18),
                      Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    ListBox1->setAccessibleName(tr("Files to pack"));
    LabStatus->setAccessibleName(tr("Status"));
    ProgressBar1->setAccessibleName(tr("Conversion progress"));
    setTabOrder(ListBox1, cmdSend);

    // Each memoConverted gives the bar a memo number, so the maximum set here to the row count
    // makes the bar run from 0 to the rows; with 40 rows, memo 10 shows a quarter.
    connect(m_work.get(), &WindowWork::rowsCounted, ProgressBar1, &QProgressBar::setMaximum);
    connect(m_work.get(), &WindowWork::memoConverted, this, &winMain::showProgress);
    connect(m_work.get(), &WindowWork::conversionEnded, this, &winMain::conversionEnded);

    setCentralWidget(content);
    resize(sizeHint());
}

void winMain::ListBox1_Open()
{
    ListBox1->setAcceptDrops(true);
    auto *target = new FileDropTarget(ListBox1->viewport(), FileTypes::dropTypes());
    connect(target, &FileDropTarget::dropped, this, &winMain::dropObject);
}

void winMain::Event_Open()
{
    LabStatus->setText(tr("idle"));
    // Drops anywhere on the window reach dropObject, as drops on the list's viewport do.
    auto *target = new FileDropTarget(this, FileTypes::dropTypes());
    connect(target, &FileDropTarget::dropped, this, &winMain::dropObject);
}

void winMain::AddMenuHandlers()
{
    m_handlers.add(QStringLiteral("FileNewAttachment"),
                   [this] { return _FileNewAttachment_Action(); });
    m_handlers.add(QStringLiteral("filecloseWindow"), [this] { return _filecloseWindow_Action(); });
}

void winMain::enableMenuItems(MenuBar1 &menuBar)
{
    // Items that the shared bar lacks are skipped.
    for (const char *name : {"FileNewAttachment", "EditSelectAll", "FileCloseWindow"}) {
        if (MenuItem *item = menuBar.item(QLatin1String(name)))
            item->setEnabled(true);
    }
}

bool winMain::_FileNewAttachment_Action()
{
    NewAttachment();
    return false;
}

bool winMain::_filecloseWindow_Action()
{
    close();
    return false;
}

void winMain::closeEvent(QCloseEvent *event)
{
    // Work is stopped for good before the event loop is told to exit with code 0.
    m_work->stop(WindowWork::Stop::Closing);
    event->accept();
    QCoreApplication::exit(0);
}

void winMain::busy()
{
    ListBox1->setEnabled(false);
    cmdSend->setText(tr("Cancel"));
    cancelled = false;
    // A range of 0 to 0 makes QProgressBar show a busy indicator until rowsCounted sets the real
    // maximum.
    ProgressBar1->setMaximum(0);
    repaint();
}

void winMain::done()
{
    ListBox1->setEnabled(true);
    updatefilecount();
    cancelled = true;
    LabStatus->setText(tr("done"));
    // Value 0 with maximum 1 leaves an empty bar rather than the busy indicator.
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(1);
    cmdSend->setText(convertCaption());
}

QString winMain::convertCaption()
{
    return tr("Convert");
}

void winMain::updatefilecount()
{
    // The singular has its own string; for example 3 rows gives the %n form with n = 3.
    const int rows = ListBox1->rowCount();
    // Other counts take the plural forms of the user's language.
    ListBox1->setHeading(rows == 1 ? tr("1 File") : tr("%n Files", nullptr, rows));
}

void winMain::ListBox1_Change()
{
    updatefilecount();
}

void winMain::ReadFolderItem(const QString &path)
{
    m_work->add(path);
}

std::optional<QString> winMain::ShowFolderDialog()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Open;
    request.title = tr("Select File");
    request.prompt = tr("Select a File to attach");
    request.actionButton = tr("Select");
    return Dialogs::current().chooseFile(this, request);
}

void winMain::NewAttachment()
{
    const std::optional<QString> chosen = ShowFolderDialog();
    if (!chosen)
        return;
    ReadFolderItem(*chosen);
    updatefilecount();
}

void winMain::dropObject(const QList<QUrl> &urls)
{
    for (const QUrl &url : urls) {
        // The first item that is no file ends the drop's list.
        if (!url.isLocalFile())
            break;
        ReadFolderItem(fileNameOfUrl(url));
    }
    // The heading is updated once, after every file of the drop has been handed on.
    updatefilecount();
}

void winMain::RemoveItem()
{
    m_listEditor->RemoveItem();
}

void winMain::cmdSend_Action()
{
    // The caption as the button was given it, in the user's language.
    if (cmdSend->text() != convertCaption()) {
        // done restores the idle window even when no conversion is open, in which case stop emits
        // nothing; when one is open, stop ends it as Cancelled and conversionEnded runs done again
        // and shows "cancelled".
        done();
        m_work->stop(WindowWork::Stop::Cancel);
        return;
    }
    busy();
    LabStatus->setText(tr("Merging..."));
    // Rows still being added are waited for; the window shows the running
    // state meanwhile, with the bar's maximum 0 until they are counted.
    m_work->convert();
}

void winMain::showProgress(int memoNumber, const QString &currentFileName)
{
    ProgressBar1->setValue(memoNumber);
    LabStatus->setText(currentFileName);
}

void winMain::conversionEnded(WindowWork::Ending ending, const QString &message)
{
    using Ending = WindowWork::Ending;
    if (ending == Ending::Written) {
        // repaint draws the last memo number and file name at once, before done below resets the
        // bar to 0 and the status to "done".
        ProgressBar1->repaint();
        LabStatus->repaint();
    }
    // NotAsked leaves the status as done sets it.
    done();
    if (ending == Ending::Cancelled)
        LabStatus->setText(tr("cancelled"));
    // For an error that no handler caught the application shows its own message.
    if (ending == Ending::Failed || ending == Ending::Broken)
        LabStatus->setText(tr("not written"));
    // Only Failed carries a message from the core to show; Broken's message comes from the
    // application's error reporter.
    if (ending == Ending::Failed)
        Dialogs::current().showMessage(this, message);
}
