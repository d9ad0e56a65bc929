// SPDX-License-Identifier: MIT
#include "windowwork.h"

#include "dialogs.h"
#include "eventloopyield.h"
#include "filelist.h"
#include "filelistfiller.h"
#include "filenametext.h"
#include "filetypes.h"
#include "unhandlederrors.h"

#include "archiveformat.h"
#include "conversionrun.h"

#include <QLocale>

#include <string>
#include <vector>

namespace {

// Digits grouped as the user's language groups them; the C locale, which
// groups none by default, gets its commas.
QString byteCount(std::uintmax_t count)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(qulonglong(count));
}

// The sentence that tells the user why nothing was written.
QString failureText(const notepack::ConversionResult &result)
{
    using Outcome = notepack::ConversionResult::Outcome;
    const QString path = fileNameText(result.path);
    switch (result.outcome) {
    case Outcome::MemoTooLong:
        return WindowWork::tr("%1 is %2 bytes, more than the %3 bytes a memo can hold; "
                              "nothing was written.")
            .arg(path, byteCount(result.fileSize), byteCount(notepack::kMaxMemoTextLength));
    case Outcome::WriteFailed:
        return WindowWork::tr("Cannot write %1: %2.")
            .arg(path, QString::fromLocal8Bit(result.error.message()));
    case Outcome::Written:
    case Outcome::Stopped:
    // Only the packer's memo options end a run so; the window sets none.
    case Outcome::FileTooLong:
    case Outcome::TooManyCategories:
        break;
    }
    return {};
}

} // namespace

WindowWork::WindowWork(FileList *list, QWidget *window)
    : m_list(list)
    , m_window(window)
    , m_filler(std::make_unique<FileListFiller>(list))
{
}

WindowWork::~WindowWork()
{
    stop(Stop::Closing);
}

void WindowWork::add(const QString &path)
{
    if (m_closing)
        return;
    // A walk going on takes the item after what it has queued.
    if (m_filler->isWalking()) {
        m_filler->add(path);
        return;
    }
    const bool startsAdding = m_state == State::Idle;
    if (startsAdding)
        m_state = State::Adding;
    bool broken = false;
    try {
        m_filler->add(path);
    } catch (...) {
        broken = true;
    }
    if (startsAdding)
        m_state = State::Idle;
    // The report also stops a conversion held for rows that will not all come.
    if (broken)
        UnhandledErrors::report();
    if (startsAdding)
        startHeldConversionLater();
}

void WindowWork::convert()
{
    category = QStringLiteral("test");
    if (m_closing)
        return;
    ++m_conversion;
    m_conversionOpen = true;
    m_conversionHeld = true;
    startHeldConversion();
}

void WindowWork::stop(Stop what)
{
    if (what == Stop::Closing) {
        m_closing = true;
        m_filler->stop();
    }
    if (!m_conversionOpen)
        return;
    if (!m_conversionHeld && m_state == State::Converting) {
        m_runStoppedBy = what;
        m_stopRun.request_stop();
    }
    endConversion(m_conversion, what == Stop::Error ? Ending::Broken : Ending::Cancelled, {});
}

void WindowWork::startHeldConversionLater()
{
    if (m_conversionHeld)
        QMetaObject::invokeMethod(this, &WindowWork::startHeldConversion, Qt::QueuedConnection);
}

void WindowWork::startHeldConversion()
{
    if (!m_conversionHeld || m_state != State::Idle || m_closing || !m_list)
        return;
    m_conversionHeld = false;
    const int conversion = m_conversion;
    m_state = State::Converting;
    m_stopRun = std::stop_source();
    QString message;
    Ending ending = Ending::Broken;
    bool broken = false;
    try {
        ending = runConversion(message);
    } catch (...) {
        broken = true;
    }
    m_state = State::Idle;
    endConversion(conversion, ending, message);
    if (broken)
        UnhandledErrors::report();
    startHeldConversionLater();
}

WindowWork::Ending WindowWork::runConversion(QString &message)
{
    NoOfFiles = m_list->rowCount();
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(NoOfFiles));
    for (int row = 0; row < NoOfFiles; ++row)
        paths.push_back(fileNameBytes(m_list->path(row)));
    Q_EMIT rowsCounted(NoOfFiles);

    destination = askForDestination();
    if (!destination)
        return Ending::NotAsked;
    // Memos can come far faster than the screen can show them; the bar and
    // the status line (and the name decoding for them) follow at each yield
    // instead of at each memo.
    int lastMemo = 0;
    std::string lastName;
    const auto show = [this, &lastMemo, &lastName] {
        if (!lastName.empty())
            CurrentFileName = fileNameText(lastName);
        Q_EMIT memoConverted(lastMemo, CurrentFileName);
    };
    EventLoopYield yield(show);
    const auto report = [&lastMemo, &lastName, &yield](const notepack::MemoProgress &progress) {
        lastMemo = progress.memoNumber;
        lastName = progress.currentFileName;
        yield.pass();
    };
    // An error in a handler while the save dialog was up stops the run too.
    const notepack::ConversionResult result =
        m_stopRun.stop_requested()
            ? notepack::ConversionResult{.outcome = notepack::ConversionResult::Outcome::Stopped}
            : notepack::ConvertFiles(paths, category.toStdString(), fileNameBytes(*destination),
                                     report, m_stopRun.get_token());
    if (result.outcome == notepack::ConversionResult::Outcome::Stopped)
        return m_runStoppedBy == Stop::Error ? Ending::Broken : Ending::Cancelled;
    if (!result.succeeded()) {
        message = failureText(result);
        return Ending::Failed;
    }
    show();
    return Ending::Written;
}

std::optional<QString> WindowWork::askForDestination()
{
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.prompt = tr("Enter a filename");
    request.title = tr("Save mpa file");
    request.filterName = FileTypes::shownName(FileTypes::pMemopadArchive());
    request.filterExtension = FileTypes::pMemopadArchive().extensions.constFirst();
    request.suggestedName = tr("archive.mpa");
    request.actionButton = tr("Select");
    request.initialPath = destination.value_or(QString());
    return Dialogs::current().chooseFile(m_window, request);
}

// Each conversion ends once: a stopped one when it is stopped, even though
// its run still has to come back from its last yield.
void WindowWork::endConversion(int conversion, Ending ending, const QString &message)
{
    if (conversion != m_conversion || !m_conversionOpen)
        return;
    m_conversionOpen = false;
    m_conversionHeld = false;
    Q_EMIT conversionEnded(ending, message);
}
