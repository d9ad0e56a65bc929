// SPDX-License-Identifier: MIT
#include "benchmain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

void printUsage(std::FILE *out, const char *program, int defaultRuns,
                const std::string &description)
{
    // The description goes in as given, so it must supply its own line break before the options.
    std::fprintf(out,
                 "Usage: %s [--runs N] [--keep]\n"
                 "%s"
                 "  --runs N  timed runs of each (default %d)\n"
                 "  --keep    leave the generated files and outputs in place\n",
                 program, description.c_str(), defaultRuns);
}

std::optional<BenchOptions> parseOptions(int argc, char *argv[], int defaultRuns)
{
    BenchOptions options{.runs = defaultRuns};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--keep") {
            options.keep = true;
        } else if (argument == "--runs" && i + 1 < argc) {
            char *end = nullptr;
            const long runs = std::strtol(argv[++i], &end, 10);
            // Refuses trailing characters, as in "5x". An empty value leaves end on the terminator
            // with runs 0, which fails the range of 1 to 1000.
            if (*end != '\0' || runs < 1 || runs > 1000)
                return std::nullopt;
            options.runs = static_cast<int>(runs);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

bool asksForHelp(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h")
            return true;
    }
    return false;
}

} // namespace

int benchmarkMain(int argc, char *argv[], const char *program, int defaultRuns,
                  const std::string &description,
                  const std::function<int(const BenchOptions &)> &run)
{
    // Help is checked before parsing, so --help wins even next to invalid arguments.
    if (asksForHelp(argc, argv)) {
        printUsage(stdout, program, defaultRuns, description);
        return 0;
    }
    const std::optional<BenchOptions> options = parseOptions(argc, argv, defaultRuns);
    if (!options) {
        printUsage(stderr, program, defaultRuns, description);
        return 2;
    }
    try {
        return run(*options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: error: %s\n", program, error.what());
        return 1;
    }
}
