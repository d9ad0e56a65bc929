// SPDX-License-Identifier: MIT
// notepack-listbench: times notepack-cli --list on an archive of 10,000 memos
// against the floor, a program that only reads the same file whole. Both run
// as programs of their own, so both pay for starting.
//
// Usage: notepack-listbench [--runs N] [--keep]
// Exits 0 when every run worked, whether or not the target was met; 1 when a
// run failed or listed the wrong thing; 2 on a usage error.
#include "benchfolder.h"
#include "benchmain.h"
#include "childprocess.h"
#include "runseries.h"
#include "sampletext.h"

#include "archiveformat.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char *const kProgram = "notepack-listbench";
const std::string kCliPath = NOTEPACK_CLI_PATH;
const std::string kFloorPath = NOTEPACK_READFLOOR_PATH;
constexpr int kMemoCount = 10000;
constexpr std::size_t kMemoBytes = 1024;
constexpr double kTimeRatioTarget = 2.0;
constexpr std::uint64_t kSeed = 0x4E6F74654C697374ull;
const std::vector<std::string> kCategories = {"Business", "Personal", "Recipes", "Travel", "Ideas"};

// Note-like memos of about a kibibyte in five categories, every seventh
// private, as a desktop's memo file might hold them.
std::string makeArchive()
{
    SampleText text(kSeed);
    std::string archive = notepack::MakeArchiveHeader(kMemoCount, kCategories);
    for (int i = 0; i < kMemoCount; ++i) {
        const SampleFile memo = text.make(kMemoBytes, i % 3 == 0 ? "\r\n" : "\n");
        notepack::appendMemoRecord(
            archive, memo.windows1252,
            {.categoryIndex = static_cast<std::uint32_t>(i % kCategories.size() + 1),
             .isPrivate = i % 7 == 0});
    }
    return archive;
}

ChildResult runChecked(const ChildProcess &child, const std::vector<std::string> &argv)
{
    const ChildResult run = child.run(argv);
    if (!run.succeeded())
        throw std::runtime_error(argv.front() + " failed: " + run.describe());
    return run;
}

// The listing must hold a line for every memo, the first one as expected.
void checkListing(const std::string &archive)
{
    const std::string command = "'" + kCliPath + "' --list '" + archive + "'";
    std::FILE *pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw std::runtime_error("cannot run " + command);
    std::string listing;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        listing.append(buffer, got);
    if (pclose(pipe) != 0)
        throw std::runtime_error(command + " failed");
    const auto lines = std::ranges::count(listing, '\n');
    if (lines != kMemoCount || !listing.starts_with("1\tBusiness\tprivate\t"))
        throw std::runtime_error("the listing has " + std::to_string(lines) + " lines, not " +
                                 std::to_string(kMemoCount) + ", or a wrong first line");
}

double milliseconds(double seconds)
{
    return seconds * 1000.0;
}

void printSeries(const char *label, const RunSeries &series)
{
    std::printf(
        "  %-28s median %7.2f ms   fastest %7.2f ms   slowest %7.2f ms   peak RSS %.1f MiB\n",
        label, milliseconds(series.medianSeconds()), milliseconds(series.fastestSeconds()),
        milliseconds(series.slowestSeconds()),
        static_cast<double>(series.highestRssKiB()) / 1024.0);
}

int runBenchmark(const BenchOptions &options)
{
    BenchFolder folder(options.keep);
    const std::string archivePath = (folder.path() / "memos.mpa").string();
    const std::string archive = makeArchive();
    std::ofstream(archivePath, std::ios::binary)
        .write(archive.data(), static_cast<std::streamsize>(archive.size()));
    std::printf("lister: %s\nfloor:  %s\narchive: %s, %d memos, %zu bytes\n", kCliPath.c_str(),
                kFloorPath.c_str(), archivePath.c_str(), kMemoCount, archive.size());
    std::printf("one warm-up of each program, then %d timed runs of each, in turns\n\n",
                options.runs);
    std::fflush(stdout);

    const ChildProcess child;
    const std::vector<std::string> floorRun = {kFloorPath, archivePath};
    const std::vector<std::string> listRun = {kCliPath, "--list", archivePath};
    runChecked(child, floorRun);
    runChecked(child, listRun);
    RunSeries floor;
    RunSeries list;
    for (int i = 0; i < options.runs; ++i) {
        floor.add(runChecked(child, floorRun));
        list.add(runChecked(child, listRun));
    }

    printSeries("read the file whole (floor)", floor);
    printSeries("notepack-cli --list", list);
    const double ratio = list.medianSeconds() / floor.medianSeconds();
    std::printf("  time ratio (medians): %.2f, target at most %.2f: %s\n", ratio, kTimeRatioTarget,
                ratio <= kTimeRatioTarget ? "PASS" : "MISS");

    checkListing(archivePath);
    std::printf("listing checked: %d lines, the first as expected\n", kMemoCount);
    if (folder.isKept())
        std::printf("kept: %s\n", folder.path().c_str());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    return benchmarkMain(argc, argv, kProgram, 15,
                         "Times notepack-cli --list on an archive of " +
                             std::to_string(kMemoCount) +
                             " memos against a program\n"
                             "that only reads the archive whole.\n",
                         runBenchmark);
}
