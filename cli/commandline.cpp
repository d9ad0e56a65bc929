// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "archiveformat.h"
#include "notepackversion.h"
#include "numberformat.h"
#include "windows1252.h"

#include <algorithm>
#include <charconv>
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

enum LongOnly {
    kCategory = 256,
    kFolderCategories,
    kPrivate,
    kTitle,
    kSplit,
    kLineEndings,
};

constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    {"category", required_argument, nullptr, kCategory},
    {"folder-categories", no_argument, nullptr, kFolderCategories},
    {"private", no_argument, nullptr, kPrivate},
    {"title", no_argument, nullptr, kTitle},
    {"split", optional_argument, nullptr, kSplit},
    {"line-endings", required_argument, nullptr, kLineEndings},
    {"files-from", required_argument, nullptr, 'T'},
    {"null", no_argument, nullptr, '0'},
    {"force", no_argument, nullptr, 'f'},
    {"quiet", no_argument, nullptr, 'q'},
    {"list", required_argument, nullptr, 't'},
    {"extract", required_argument, nullptr, 'x'},
    {"directory", required_argument, nullptr, 'C'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'v'},
    {nullptr, 0, nullptr, 0},
};

void printHelp()
{
    std::printf("%s"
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
                "      --folder-categories  file the memos under each sub-folder of a folder in\n"
                "                           a category named after it (its first 15 characters);\n"
                "                           the other memos go to --category; at most 15 in all\n"
                "      --private            mark every memo private\n"
                "      --title              begin each memo with a line holding its file's name\n"
                "                           without the extension, unless it begins so already\n"
                "      --split[=BYTES]      cut a memo longer than BYTES (256 to 65,533, default\n"
                "                           4,096) into several, each part after the first\n"
                "                           headed 'TITLE (k/N)'; files up to 64 MiB are read\n"
                "      --line-endings=WHICH\n"
                "                           turn every line break into WHICH: keep (the\n"
                "                           default), crlf or lf\n"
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
                "Examples:\n"
                "  notepack-cli -o notes.mpa ~/notes\n"
                "  notepack-cli --folder-categories --category Unfiled -o notes.mpa ~/notes\n"
                "  notepack-cli --title --split --private -o journal.mpa journal/\n"
                "  notepack-cli --split=2000 --line-endings=crlf -o book.mpa book.txt\n"
                "  notepack-cli -t notes.mpa                   list what an archive holds\n"
                "  notepack-cli -x MemoPad.dat -C memos        take every memo out as a file\n"
                "  notepack-cli -x notes.mpa --title -C notes  first lines name the files\n"
                "\n"
                "Exit status: 0 when the archive was written, listed or extracted, 1 when it\n"
                "could not be, 2 for a usage error.\n",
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
        // --title is the packer's too: the first line it adds names the file
        // that --extract --title makes.
        if (std::ranges::find(given, 'C') != given.end())
            return optionName('C') + " is only for --extract.";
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

// The part size of --split=BYTES: a whole number of bytes in range, as
// digits alone.
std::optional<std::size_t> splitBytesOf(std::string_view value)
{
    std::size_t bytes = 0;
    const char *const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, bytes);
    if (error != std::errc() || stop != end || bytes < notepack::kMinSplitBytes ||
        bytes > notepack::kMaxSplitBytes)
        return std::nullopt;
    return bytes;
}

std::optional<notepack::LineEndings> lineEndingsOf(std::string_view value)
{
    using notepack::LineEndings;
    if (value == "keep")
        return LineEndings::Keep;
    if (value == "crlf")
        return LineEndings::CrLf;
    if (value == "lf")
        return LineEndings::Lf;
    return std::nullopt;
}

// Reads the value of one of the memo options into options; false, with the
// problem reported, for a value it cannot take.
bool readMemoOption(int option, const char *value, notepack::MemoOptions &options)
{
    if (option == kSplit) {
        options.splitBytes = value ? splitBytesOf(value) : notepack::kDefaultSplitBytes;
        if (options.splitBytes)
            return true;
        CommandLine::reportUsageError("--split takes a number of bytes from " +
                                      notepack::groupedDigits(notepack::kMinSplitBytes) + " to " +
                                      notepack::groupedDigits(notepack::kMaxSplitBytes) +
                                      ", not \"" + value + "\".");
        return false;
    }
    const std::optional<notepack::LineEndings> endings = lineEndingsOf(value);
    if (endings) {
        options.lineEndings = *endings;
        return true;
    }
    CommandLine::reportUsageError(std::string("--line-endings takes keep, crlf or lf, not \"") +
                                  value + "\".");
    return false;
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
        case 'o':
            options.archive = optarg;
            break;
        case kCategory:
            category = optarg;
            break;
        case kFolderCategories:
            options.folderCategories = true;
            break;
        case kPrivate:
            options.memo.isPrivate = true;
            break;
        case kTitle:
            options.memo.title = true;
            break;
        case kSplit:
        case kLineEndings:
            if (!readMemoOption(option, optarg, options.memo))
                return {.exitCode = kUsageError};
            break;
        case 'T':
            options.pathLists.emplace_back(optarg);
            break;
        case '0':
            options.nullSeparated = true;
            break;
        case 'f':
            options.force = true;
            break;
        case 'q':
            options.quiet = true;
            break;
        case 't':
        case 'x':
            options.action =
                option == 't' ? PackerOptions::Action::List : PackerOptions::Action::Extract;
            options.readArchive = optarg;
            break;
        case 'C':
            options.directory = optarg;
            break;
        case 'h':
            printHelp();
            return {.exitCode = 0};
        case 'v':
            std::printf("%s %s\n", kProgram, notepack::version::kText);
            return {.exitCode = 0};
        default:
            reportUsageError({});
            return {.exitCode = kUsageError};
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
        reportUsageError(
            "the category must be 1 to 15 characters that Windows-1252 can hold, not \"" +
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
