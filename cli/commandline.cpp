// SPDX-License-Identifier: MIT
#include "commandline.h"

#include "archiveformat.h"
#include "helptext.h"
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

// The name that starts every message and the --version line, whatever argv[0] held.
const char *const kProgram = "notepack-cli";

// Values start at 256 so that they can never equal a short option, which getopt_long returns as
// the value of its character.
enum LongOnly {
    kCategory = 256,
    kFolderCategories,
    kPrivate,
    kTitle,
    kSplit,
    kLineEndings,
};

// A long option with a short letter returns that letter, so --output and -o reach the same case in
// parse; the all-null entry ends the table for getopt_long.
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

// "--output" for 'o': how a message names an option.
std::string optionName(int value)
{
    // The closing entry has no name and is passed over; a value that no entry has, such as '?',
    // gives an empty string.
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
    // Every -t or -x counts, so the same one given twice, as "-t a -t b", is refused too.
    if (std::ranges::count_if(given, isAction) > 1)
        return "only one --list or --extract may be given.";
    // Packing refuses only -C here; its category, operands and archive name are checked later, in
    // parse.
    if (options.action == Action::Pack) {
        // --title is the packer's too: the first line it adds names the file
        // that --extract --title makes.
        if (std::ranges::find(given, 'C') != given.end())
            return optionName('C') + " is only for --extract.";
        return std::nullopt;
    }
    const bool extract = options.action == Action::Extract;
    const std::string action = optionName(extract ? 'x' : 't');
    // Besides -t or -x itself, only -q may come with listing, and extraction also allows -C and
    // --title; "-t A --private" gives "--private cannot be used with --list.".
    for (const int option : given) {
        if (!isAction(option) && option != 'q' && !(extract && (option == 'C' || option == kTitle)))
            return optionName(option) + " cannot be used with " + action + ".";
    }
    // Any operand left after the options is refused, naming the first one.
    if (!options.inputs.empty())
        return "extra operand '" + options.inputs.front() + "': " + action +
               " reads its ARCHIVE and packs nothing.";
    // Reached when "-t" or "-x" was given an empty name.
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
    // from_chars takes digits alone, with no sign or spaces; a value too large for size_t sets
    // error, and trailing text such as "64k" leaves stop short of end.
    const auto [stop, error] = std::from_chars(value.data(), end, bytes);
    if (error != std::errc() || stop != end || bytes < notepack::kMinSplitBytes ||
        bytes > notepack::kMaxSplitBytes)
        return std::nullopt;
    return bytes;
}

// Matches exactly, so "LF" gives nothing.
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
        // With optional_argument a value arrives only as "--split=BYTES"; a bare --split takes the
        // default size.
        options.splitBytes = value ? splitBytesOf(value) : notepack::kDefaultSplitBytes;
        if (options.splitBytes)
            return true;
        // value is never null here, since a missing value took the default, which always gives a
        // size.
        CommandLine::reportUsageError("--split takes a number of bytes from " +
                                      notepack::groupedDigits(notepack::kMinSplitBytes) + " to " +
                                      notepack::groupedDigits(notepack::kMaxSplitBytes) +
                                      ", not \"" + value + "\".");
        return false;
    }
    // --line-endings requires a value, so value is set here.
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
    // An empty problem means getopt_long has already printed its own message, so only the usage
    // lines and the hint follow.
    if (!problem.empty())
        std::fprintf(stderr, "%s: %s\n", kProgram, problem.c_str());
    std::fprintf(stderr, "%sTry '%s --help' for more information.\n", HelpText::kUsage, kProgram);
}

CommandLine::Parsed CommandLine::parse(int argc, char *argv[])
{
    // getopt names the program after argv[0] in its own messages.
    static char program[] = "notepack-cli";
    // argv[0] is pointed at a static array, which stays alive after parse returns.
    if (argc > 0)
        argv[0] = program;
    PackerOptions options;
    // The category is kept apart until the action is known, since only packing checks and encodes
    // it.
    std::string category = options.category;
    std::vector<int> given;
    // Resetting optind restarts the scan, so parse works when called more than once; opterr lets
    // getopt_long print its own message for an unknown option or a missing value.
    optind = 1;
    opterr = 1;
    for (;;) {
        const int option = getopt_long(argc, argv, "o:T:0fqhvt:x:C:", kOptions, nullptr);
        if (option == -1)
            break;
        // Every option is kept in order, repeats included, for readingProblem.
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
            // readMemoOption has already printed the problem.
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
            // A later -t or -x overwrites an earlier one, but readingProblem refuses that case.
            options.action =
                option == 't' ? PackerOptions::Action::List : PackerOptions::Action::Extract;
            options.readArchive = optarg;
            break;
        case 'C':
            options.directory = optarg;
            break;
        case 'h':
            // Help and version end parsing at once with exit code 0, so options after them are
            // never read.
            HelpText::print();
            return {.exitCode = 0};
        case 'v':
            std::printf("%s %s\n", kProgram, notepack::version::kText);
            return {.exitCode = 0};
        default:
            // getopt_long returned '?' and has printed the problem; only the usage lines follow.
            reportUsageError({});
            return {.exitCode = kUsageError};
        }
    }
    // Every argument getopt_long left unread after the options becomes an input.
    options.inputs.assign(argv + optind, argv + argc);
    if (const std::optional<std::string> problem = readingProblem(options, given)) {
        reportUsageError(*problem);
        return {.exitCode = kUsageError};
    }
    // Listing and extraction return here, with the category left unchecked.
    if (options.action != PackerOptions::Action::Pack)
        return {.options = std::move(options)};

    const std::optional<std::string> encoded = notepack::toWindows1252Exactly(category);
    // The length counts encoded bytes, so "Café" is 4; a character Windows-1252 cannot hold gives
    // nothing.
    if (!encoded || encoded->empty() || encoded->size() > notepack::kMaxCategoryNameLength) {
        reportUsageError(
            "the category must be 1 to 15 characters that Windows-1252 can hold, not \"" +
            category + "\".");
        return {.exitCode = kUsageError};
    }
    options.category = *encoded;
    // A -T list that turns out to be empty is not caught here.
    if (options.inputs.empty() && options.pathLists.empty()) {
        reportUsageError("no file or folder to pack.");
        return {.exitCode = kUsageError};
    }
    // An empty -o value is refused only after the inputs are checked.
    if (options.archive.empty()) {
        reportUsageError("the archive's name is empty.");
        return {.exitCode = kUsageError};
    }
    return {.options = std::move(options)};
}
