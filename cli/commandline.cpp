// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "archiveformat.h"
#include "notepackversion.h"
#include "windows1252.h"

#include <algorithm>
#include <cstdio>
#include <getopt.h>
#include <string>
#include <vector>

namespace {

const char *const kProgram = "notepack-cli";
const char *const kUsage = "Usage: notepack-cli [OPTION]... PATH...\n"
                           "  or:  notepack-cli [OPTION]... -T LIST [PATH]...\n"
                           "  or:  notepack-cli -t ARCHIVE\n"
                           "  or:  notepack-cli -x ARCHIVE [-C DIR] [--title]\n";

enum LongOnly { kCategory = 256, kTitle };

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"category", required_argument, nullptr, kCategory},
    {"files-from", required_argument, nullptr, 'T'},
    {"null", no_argument, nullptr, '0'},
    {"force", no_argument, nullptr, 'f'},
    {"quiet", no_argument, nullptr, 'q'},
    {"list", required_argument, nullptr, 't'},
    {"extract", required_argument, nullptr, 'x'},
    {"directory", required_argument, nullptr, 'C'},
    {"title", no_argument, nullptr, kTitle},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {nullptr, 0, nullptr, 0},
};

void printHelp()
{
    std::printf(
        "%s"
        "Packs text files into one Memo Pad archive, one memo a file, in the order\n"
        "given. Folders are walked in name order; hidden files are left out.\n"
        "\n"
        "  -o, --output=ARCHIVE     write the archive to ARCHIVE (default archive.mpa);\n"
        "                           - writes it to standard output\n"
        "      --category=NAME      name the archive's category NAME (default test): 1 to\n"
        "                           15 characters that Windows-1252 can hold\n"
        "  -T, --files-from=LIST    pack the paths in LIST, one a line, after the PATHs;\n"
        "                           - reads them from standard input\n"
        "  -0, --null               the paths in LIST end with NUL, not a line break\n"
        "  -f, --force              replace an ARCHIVE that is not a Memo Pad archive,\n"
        "                           or is read-only\n"
        "  -q, --quiet              print no progress and no warnings, only errors\n"
        "\n"
        "Reading an archive back:\n"
        "  -t, --list=ARCHIVE       list the memos of ARCHIVE, one a line, in five fields\n"
        "                           separated by tabs: number, category, flags (private,\n"
        "                           deleted, both as private,deleted, or -), size in\n"
        "                           bytes, first line (at most 60 characters)\n"
        "  -x, --extract=ARCHIVE    write each memo of ARCHIVE that is not deleted to\n"
        "                           DIR/CATEGORY/NAME.txt in UTF-8, Unfiled memos to\n"
        "                           DIR/NAME.txt; NAME is the first line, \"memo N\" when\n"
        "                           it is empty; existing files are never replaced, a\n"
        "                           name that is taken gets \" (2)\", \" (3)\"...\n"
        "  -C, --directory=DIR      extract into DIR (default the current folder)\n"
        "      --title              with --extract, leave the first line, which names the\n"
        "                           file, out of its text\n"
        "\n"
        "  -h, --help               print this help and exit\n"
        "  -v, --version            print the version and exit\n"
        "\n"
        "Exit status: 0 when the archive was written, listed or extracted, 1 when it\n"
        "could not be, 2 for a usage error.\n"
        "\n"
        "Examples:\n"
        "  notepack-cli -o notes.mpa ~/notes       pack a folder\n"
        "  notepack-cli -t notes.mpa               list what an archive holds\n"
        "  notepack-cli -x MemoPad.dat -C memos    take every memo out as a text file\n",
        kUsage);
}

// "--output" for 'o': how a message names an option.
std::string optionName(int value)
{
    for (const option &entry : kOptions) {
        if (entry.name && entry.val == value)
            return std::string("--") + entry.name;
    }
    return {};
}

// Why the options given do not go with what they ask to be done, if they
// do not. given: each option as getopt_long returned it.
std::optional<std::string> readingProblem(const PackerOptions &options,
                                          const std::vector<int> &given)
{
    using Action = PackerOptions::Action;
    const auto isAction = [](int option) { return option == 't' || option == 'x'; };
    if (std::ranges::count_if(given, isAction) > 1)
        return "only one --list or --extract may be given.";
    if (options.action == Action::Pack) {
        for (const int option : given) {
            if (option == 'C' || option == kTitle)
                return optionName(option) + " is only for --extract.";
        }
        return std::nullopt;
    }
    const bool extract = options.action == Action::Extract;
    const std::string action = optionName(extract ? 'x' : 't');
    for (const int option : given) {
        if (!isAction(option) && option != 'q' && !(extract && (option == 'C' || option == kTitle)))
            return optionName(option) + " cannot be used with " + action + ".";
    }
    if (!options.inputs.empty())
        return "extra operand '" + options.inputs.front() + "': " + action +
               " reads its ARCHIVE and packs nothing.";
    if (options.readArchive.empty())
        return "the archive's name is empty.";
    if (options.directory.empty())
        return "the directory's name is empty.";
    return std::nullopt;
}

} // namespace

void CommandLine::reportUsageError(const std::string &problem)
{
    if (!problem.empty())
        std::fprintf(stderr, "%s: %s\n", kProgram, problem.c_str());
    std::fprintf(stderr, "%sTry '%s --help' for more information.\n", kUsage, kProgram);
}

CommandLine::Parsed CommandLine::parse(int argc, char *argv[])
{
    // getopt names the program after argv[0] in its own messages.
    static char program[] = "notepack-cli";
    if (argc > 0)
        argv[0] = program;
    PackerOptions options;
    std::string category = options.category;
    std::vector<int> given;
    optind = 1;
    opterr = 1;
    for (;;) {
        const int option = getopt_long(argc, argv, "o:T:0fqhvt:x:C:", kOptions, nullptr);
        if (option == -1)
            break;
        given.push_back(option);
        switch (option) {
        case 'o': options.archive = optarg; break;
        case kCategory: category = optarg; break;
        case 'T': options.pathLists.emplace_back(optarg); break;
        case '0': options.nullSeparated = true; break;
        case 'f': options.force = true; break;
        case 'q': options.quiet = true; break;
        case 't':
        case 'x':
            options.action =
                option == 't' ? PackerOptions::Action::List : PackerOptions::Action::Extract;
            options.readArchive = optarg;
            break;
        case 'C': options.directory = optarg; break;
        case kTitle: options.title = true; break;
        case 'h': printHelp(); return {.exitCode = 0};
        case 'v': std::printf("%s %s\n", kProgram, notepack::version::kText); return {.exitCode = 0};
        default: reportUsageError({}); return {.exitCode = kUsageError};
        }
    }
    options.inputs.assign(argv + optind, argv + argc);
    if (const std::optional<std::string> problem = readingProblem(options, given)) {
        reportUsageError(*problem);
        return {.exitCode = kUsageError};
    }
    if (options.action != PackerOptions::Action::Pack)
        return {.options = std::move(options)};

    const std::optional<std::string> encoded = notepack::toWindows1252Exactly(category);
    if (!encoded || encoded->empty() || encoded->size() > notepack::kMaxCategoryNameLength) {
        reportUsageError("the category must be 1 to 15 characters that Windows-1252 can hold, not \"" +
                         category + "\".");
        return {.exitCode = kUsageError};
    }
    options.category = *encoded;
    if (options.inputs.empty() && options.pathLists.empty()) {
        reportUsageError("no file or folder to pack.");
        return {.exitCode = kUsageError};
    }
    if (options.archive.empty()) {
        reportUsageError("the archive's name is empty.");
        return {.exitCode = kUsageError};
    }
    return {.options = std::move(options)};
}
