// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "notepackversion.h"

CommandLine::CommandLine(const std::vector<std::string> &arguments)
{
    bool optionsEnded = false;
    for (const std::string &argument : arguments) {
        // After "--" every argument is a document, and so is a lone "-"; for "a -h -- -v" the
        // documents are "a" and "-v", with help set.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            m_documents.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            m_help = true;
        } else if (argument == "-v" || argument == "--version") {
            m_version = true;
        } else {
            // Unknown options are collected and parsing goes on, so all of them can be reported.
            m_unknownOptions.push_back(argument);
        }
    }
}

CommandLine CommandLine::fromMain(int argc, char **argv)
{
    std::vector<std::string> arguments;
    // argv[0], the program's own name, is skipped.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return CommandLine(arguments);
}

CommandLine::Request CommandLine::request() const
{
    // Help wins over version when both are given; unknown options do not change the request here.
    if (m_help)
        return Request::Help;
    if (m_version)
        return Request::Version;
    return Request::Documents;
}

std::string CommandLine::helpText()
{
    //: The option names stay as they are, and the descriptions in one column.
    return tr("Usage: notepack [options] [PATH...]\n"
              "Packs text files into a Memo Pad archive.\n"
              "\n"
              "Options:\n"
              "  -h, --help     Displays help on commandline options.\n"
              "  -v, --version  Displays version information.\n"
              "\n"
              "Arguments:\n"
              "  PATH           Files and folders to list.\n"
              "\n"
              "Qt's own options, such as -platform NAME and -style STYLE, are taken too.\n")
        .toStdString();
}

std::string CommandLine::versionText()
{
    return std::string("notepack ") + notepack::version::kText + "\n";
}

std::string CommandLine::unknownOptionText(const std::string &option)
{
    // The option goes in by its bytes, which need not be UTF-8.
    std::string text =
        tr("notepack: unknown option '%1'; 'notepack --help' lists the options.\n").toStdString();
    // Only the first "%1" is replaced; for option "-x" the text reads "unknown option '-x'". A
    // translation without "%1" is returned without the option.
    const std::size_t slot = text.find("%1");
    if (slot != std::string::npos)
        text.replace(slot, 2, option);
    return text;
}
