// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "archiveformat.h"
#include "notepackversion.h"
#include "windows1252.h"

#include <cstdio>
#include <getopt.h>

namespace {

const char *const kProgram = "notepack-cli";
const char *const kUsage = "Usage: notepack-cli [OPTION]... PATH...\n"
                           "  or:  notepack-cli [OPTION]... -T LIST [PATH]...\n";

enum LongOnly { kCategory = 256 };

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"category", required_argument, nullptr, kCategory},
    {"files-from", required_argument, nullptr, 'T'},
    {"null", no_argument, nullptr, '0'},
    {"force", no_argument, nullptr, 'f'},
    {"quiet", no_argument, nullptr, 'q'},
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
        "  -h, --help               print this help and exit\n"
        "  -v, --version            print the version and exit\n"
        "\n"
        "Exit status: 0 when the archive was written, 1 when it could not be made,\n"
        "2 for a usage error.\n",
        kUsage);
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
    optind = 1;
    opterr = 1;
    for (;;) {
        const int option = getopt_long(argc, argv, "o:T:0fqhv", kOptions, nullptr);
        if (option == -1)
            break;
        switch (option) {
        case 'o': options.archive = optarg; break;
        case kCategory: category = optarg; break;
        case 'T': options.pathLists.emplace_back(optarg); break;
        case '0': options.nullSeparated = true; break;
        case 'f': options.force = true; break;
        case 'q': options.quiet = true; break;
        case 'h': printHelp(); return {.exitCode = 0};
        case 'v': std::printf("%s %s\n", kProgram, notepack::version::kText); return {.exitCode = 0};
        default: reportUsageError({}); return {.exitCode = kUsageError};
        }
    }
    options.inputs.assign(argv + optind, argv + argc);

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
