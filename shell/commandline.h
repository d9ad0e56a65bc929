// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

#include <string>
#include <vector>

// What Notepack's command line asks for: help, the version, or files and
// folders to list. Arguments are bytes, as the system hands them over, so a
// file name that is not UTF-8 reaches the list unchanged. Qt takes its own
// options (-platform NAME, -style STYLE) out of the arguments when the
// application object is made; help and the version are answered before that,
// so they need no display.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Request { Documents, Help, Version };

    // The arguments after the program's name.
    explicit CommandLine(const std::vector<std::string> &arguments);
    static CommandLine fromMain(int argc, char **argv);

    // Help comes before the version, both before anything else.
    Request request() const;
    // Options that are neither help nor the version: Qt's own before Qt has
    // taken them out, mistakes after.
    const std::vector<std::string> &unknownOptions() const { return m_unknownOptions; }
    // In the order given; everything after "--" is a document.
    const std::vector<std::string> &documents() const { return m_documents; }

    // In the user's language once the translations are installed; UTF-8.
    static std::string helpText();
    static std::string versionText();
    // The line for an unknown option, naming it by its bytes.
    static std::string unknownOptionText(const std::string &option);

private:
    bool m_help = false;
    bool m_version = false;
    std::vector<std::string> m_unknownOptions;
    std::vector<std::string> m_documents;
};
