// SPDX-License-Identifier: MIT
// Drops a generated folder of 20,000 files on Notepack's list and compares
// the time until the heading shows the count with the core's bare walk of
// the same folder, run alternately in the same process. Also reports how
// long the event loop stalled during the drop. A wrong list is a failure
// (exit status 1); a missed target is reported, not failed.
#include "filelist.h"
#include "guibenchmain.h"
#include "listdrop.h"
#include "notetree.h"
#include "sampleseries.h"
#include "startup.h"
#include "winmain.h"

#include "fileentrywalk.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

// The drop's median time may be at most twice the bare walk's median. A miss prints MISS but does
// not change the exit status.
constexpr double kRatioTarget = 2.0;
// This target is compared with the highest of the counted runs' longest event-loop gaps, not with
// their median.
constexpr double kGapTargetMs = 100.0;

// Only the run count (default 7) and the shape's files per folder can be changed from the command
// line. The rest of the shape keeps NoteTree::Shape's defaults.
struct Options {
    int runs = 7;
    NoteTree::Shape shape;
};

// Each flag must be followed by a value. Any other argument, or a flag given last with no value,
// prints the usage and returns false. atoi gives 0 for non-numeric text, so "--runs x" is rejected
// by the final check, not by the loop.
bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
            options.runs = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--files-per-folder") == 0 && hasValue) {
            options.shape.filesPerFolder = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--files-per-folder N]\n", argv[0]);
            return false;
        }
    }
    return options.runs > 0 && options.shape.filesPerFolder > 0;
}

// The rows are cleared first, so repeated rounds refill the vector rather than grow it. The clock
// starts before the walk is built, so the time includes building it as well as walking the whole
// tree from the root.
double bareWalkMs(const NoteTree &tree, std::vector<notepack::FileRow> &rows)
{
    rows.clear();
    QElapsedTimer clock;
    clock.start();
    notepack::FileEntryWalk walk(
        [&rows](notepack::FileRow &&row) { rows.push_back(std::move(row)); });
    walk.addEntry(tree.root());
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// This polls for up to 5 s, waiting at most 20 ms per turn of the loop. windowHandle() is tested
// first because it can be null until the native window exists.
bool waitForExposed(QWidget &window)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (window.windowHandle() && window.windowHandle()->isExposed())
            return true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return false;
}

// The walk's paths are byte strings. Decoding them with the local file-name encoding lets them be
// compared with the list's QString paths.
QString decoded(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The first row that differs from the walk's, or -1 when the list is the walk.
int firstMismatch(const FileList &list, const std::vector<notepack::FileRow> &rows)
{
    // When the counts differ, the first row that is missing or extra is at the shorter length. For
    // example, 19,998 list rows against 20,000 walked rows gives 19998.
    if (list.rowCount() != static_cast<int>(rows.size()))
        return std::min(list.rowCount(), static_cast<int>(rows.size()));
    // Rows are compared by index, so a list with the right paths in the wrong order also fails.
    for (int row = 0; row < list.rowCount(); ++row) {
        if (list.path(row) != decoded(rows[static_cast<std::size_t>(row)].path()))
            return row;
    }
    return -1;
}

// Missed timing targets are labelled MISS, not FAIL, because only a wrong or unfinished list fails
// the run.
const char *verdict(bool met)
{
    return met ? "PASS" : "MISS";
}

int run(const Options &options, int &argc, char **argv)
{
    const NoteTree tree(options.shape);
    const int expected = tree.expectedRows();

    // The core's walk is the reference for the list, and is checked itself.
    std::vector<notepack::FileRow> walked;
    // The time is thrown away here. This call only fills the walk, so that the core walk itself is
    // checked before the GUI starts.
    bareWalkMs(tree, walked);
    if (static_cast<int>(walked.size()) != expected || walked.front().path() != tree.firstPath() ||
        walked.back().path() != tree.lastPath()) {
        std::fprintf(stderr, "FAIL: the core walk found %zu rows, %d expected\n", walked.size(),
                     expected);
        return EXIT_FAILURE;
    }

    // The application is brought up as far as its default view before the window is looked up. The
    // list is then found by its object name.
    startup::_InitFileTypes();
    startup::_NewAppInstance(argc, argv);
    startup::_MakeDefaultView();
    winMain &window = winMain::instance();
    auto *list = window.findChild<FileList *>(QStringLiteral("ListBox1"));
    // A missing list, or a window that is not exposed within 5 s, fails before any drop is timed.
    if (!list || !waitForExposed(window)) {
        std::fprintf(stderr, "FAIL: no exposed main window with its list\n");
        return EXIT_FAILURE;
    }

    const QString folder = decoded(tree.root().string());
    ListDrop drop(window, *list);
    SampleSeries walkMs;
    SampleSeries dropMs;
    SampleSeries gapMs;
    // Run 0 warms both up and is not counted; then they alternate, so that
    // both meet the same cache state.
    for (int round = 0; round <= options.runs; ++round) {
        // The walk is timed just before each drop. Each call refills walked, so after the loop it
        // holds the last round's walk, which the final list check uses.
        const double walkTime = bareWalkMs(tree, walked);
        const ListDrop::Result result = drop.run(folder, expected);
        if (!result.accepted) {
            std::fprintf(stderr, "FAIL: the list refused the drop of %s\n", qPrintable(folder));
            return EXIT_FAILURE;
        }
        if (!result.finished) {
            std::fprintf(stderr, "FAIL: the heading never showed %d Files (it shows \"%s\")\n",
                         expected, qPrintable(list->heading()));
            return EXIT_FAILURE;
        }
        // Round 0 must still be accepted and finish, but it adds no samples. With 7 runs there are
        // 8 rounds and 7 samples of each kind.
        if (round == 0)
            continue;
        walkMs.add(walkTime);
        dropMs.add(result.dropMs);
        gapMs.add(result.longestGapMs);
        std::printf("  run %d: walk %8.2f ms  drop %8.2f ms  longest gap %7.2f ms\n", round,
                    walkTime, result.dropMs, result.longestGapMs);
    }

    // This is the ratio of the medians. For example, a 300 ms drop against a 120 ms walk gives
    // 2.5, which is a MISS.
    const double ratio = dropMs.median() / walkMs.median();
    std::printf("\n%d files (%d hidden skipped), %d runs after a warm-up, platform %s\n", expected,
                tree.hiddenFiles(), options.runs, qPrintable(QGuiApplication::platformName()));
    std::printf("%-24s %10s %10s   %-14s\n", "", "median", "highest", "target");
    std::printf("%-24s %10.2f %10.2f\n", "bare walk (ms)", walkMs.median(), walkMs.highest());
    std::printf("%-24s %10.2f %10.2f\n", "drop (ms)", dropMs.median(), dropMs.highest());
    std::printf("%-24s %10.2f %10s   <= %-11.1f %s\n", "drop / walk", ratio, "", kRatioTarget,
                verdict(ratio <= kRatioTarget));
    // The gap verdict uses the highest sample, so a single stall over 100 ms in any counted run
    // misses.
    std::printf("%-24s %10.2f %10.2f   <= %-11.0f %s\n", "longest tick gap (ms)", gapMs.median(),
                gapMs.highest(), kGapTargetMs, verdict(gapMs.highest() <= kGapTargetMs));

    // The list is checked as the last drop left it, against the last walk. The row count is also
    // checked against the tree's own expected count.
    const int mismatch = firstMismatch(*list, walked);
    const bool endsMatch = list->rowCount() == expected &&
                           list->path(0) == decoded(walked.front().path()) &&
                           list->path(expected - 1) == decoded(walked.back().path());
    if (!endsMatch || mismatch >= 0) {
        std::fprintf(stderr, "FAIL: the list has %d rows, %d expected; first wrong row %d\n",
                     list->rowCount(), expected, mismatch);
        return EXIT_FAILURE;
    }
    std::printf("list: %d rows, first and last paths (and every row between) match the core walk\n",
                list->rowCount());
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char **argv)
{
    return guiBenchmarkMain<Options>(argc, argv, parse, run);
}
