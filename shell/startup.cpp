// SPDX-License-Identifier: MIT
#include "startup.h"

#include "aboutwindow.h"
#include "app.h"
#include "commandline.h"
#include "filenametext.h"
#include "filetypes.h"
#include "instancechannel.h"
#include "menubar1.h"
#include "notepackversion.h"
#include "pictures.h"
#include "translations.h"
#include "winhelp.h"
#include "winmain.h"

#include <QFileOpenEvent>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace startup {
namespace {

std::unique_ptr<App> application;
std::unique_ptr<Translations> translations;

// The exit status when the command line asks for help or the version.
std::optional<int> answerWithoutWindow(int &argc, char **argv)
{
    switch (CommandLine::fromMain(argc, argv).request()) {
    case CommandLine::Request::Help: {
        // Qt's core alone, for the translations: it needs no display.
        const QCoreApplication core(argc, argv);
        const Translations inUsersLanguage;
        std::fputs(CommandLine::helpText().c_str(), stdout);
        return 0;
    }
    case CommandLine::Request::Version:
        std::fputs(CommandLine::versionText().c_str(), stdout);
        return 0;
    case CommandLine::Request::Documents:
        break;
    }
    return std::nullopt;
}

// What Qt left of the command line once it took its own options out. On
// Windows argv is in the ANSI code page, and Qt's own reading is the
// faithful one; elsewhere argv holds the names' bytes.
CommandLine argumentsLeftByQt(int argc, char **argv)
{
#if defined(Q_OS_WIN)
    (void)argc;
    (void)argv;
    std::vector<std::string> arguments;
    const QStringList decoded = QCoreApplication::arguments();
    for (qsizetype i = 1; i < decoded.size(); ++i)
        arguments.push_back(fileNameBytes(decoded[i]));
    return CommandLine(arguments);
#else
    return CommandLine::fromMain(argc, argv);
#endif
}

// Relative paths mean the starting process's working folder, which a running
// Notepack does not share.
std::vector<std::string> absolutePaths(const std::vector<std::string> &paths)
{
    std::vector<std::string> absolute;
    for (const std::string &path : paths) {
        std::error_code error;
        const std::filesystem::path made = std::filesystem::absolute(path, error);
        absolute.push_back(error ? path : made.string());
    }
    return absolute;
}

} // namespace

void _InitFileTypes()
{
    FileTypes::_Initialize();
}

void _NewAppInstance(int &argc, char **argv)
{
    application = std::make_unique<App>(argc, argv);
    // Before the menu bar and the windows take their texts.
    translations = std::make_unique<Translations>();
    QApplication::setWindowIcon(QIcon(Pictures::masked(Pictures::AboutIcon, Pictures::AboutMask)));
    MenuBar1::instance().setApplicationTarget(application.get());
}

void _ApplicationAddMenuHandlers()
{
    App &app = App::instance();
    app.handlers().add(QStringLiteral("appleAboutPostling"),
                       [&app] { return app._appleAboutPostling_Action(); });
    app.handlers().add(QStringLiteral("HelpHelp"), [&app] { return app._HelpHelp_Action(); });
}

void _MakeDefaultView()
{
    winMain::instance();
}

void handOverDocuments(const std::vector<std::string> &documents)
{
    for (const std::string &document : absolutePaths(documents))
        QCoreApplication::postEvent(QCoreApplication::instance(),
                                    new QFileOpenEvent(fileNameText(document)));
}

void takeDocumentsFrom(InstanceChannel &channel)
{
    QObject::connect(&channel, &InstanceChannel::documentsReceived,
                     [](const std::vector<std::string> &documents) {
                         handOverDocuments(documents);
                         winMain &window = winMain::instance();
                         window.showNormal();
                         window.raise();
                         window.activateWindow();
                     });
}

void shutDown()
{
    AboutWindow::release();
    winHelp::release();
    winMain::release();
    Pictures::release();
    FileTypes::release();
    MenuBar1::release();
    translations.reset();
    application.reset();
}

int _Main(int argc, char **argv)
{
    if (const std::optional<int> status = answerWithoutWindow(argc, argv))
        return *status;
    _InitFileTypes();
    _NewAppInstance(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(notepack::version::kText));
    const CommandLine commandLine = argumentsLeftByQt(argc, argv);
    if (!commandLine.unknownOptions().empty()) {
        std::fputs(CommandLine::unknownOptionText(commandLine.unknownOptions().front()).c_str(),
                   stderr);
        shutDown();
        return 2;
    }
    const std::vector<std::string> documents = absolutePaths(commandLine.documents());
    InstanceChannel channel(InstanceChannel::defaultSocketPath());
    if (channel.handOver(documents)) {
        shutDown();
        return 0;
    }
    // At once, so that a Notepack started next finds this one.
    channel.listen();
    takeDocumentsFrom(channel);
    _ApplicationAddMenuHandlers();
    _MakeDefaultView();
    handOverDocuments(documents);
    QTimer::singleShot(0, application.get(), &App::Open);

    const int status = QCoreApplication::exec();
    shutDown();
    return status;
}

} // namespace startup
