// SPDX-License-Identifier: MIT
// notepack-memobench: times, in memory, what the packer's memo options add to
// each memo (--folder-categories --title --split, and all of them with
// --line-endings=crlf --private) against the plain conversion of each text
// into its record, and sets both beside the least a packer must do per file:
// open it, read it, close it.
//
// Usage: notepack-memobench [--runs N] [--keep]
// Exits 0 when every run worked, whether or not the target was met; 1 on an
// error; 2 on a usage error.
#include "benchfolder.h"
#include "benchmain.h"
#include "inputset.h"
#include "runseries.h"

#include "archiveformat.h"
#include "categoryregistry.h"
#include "memonames.h"
#include "memopreparer.h"
#include "windows1252.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char *const kProgram = "notepack-memobench";
constexpr int kFileCount = 10000;
constexpr std::size_t kFileBytes = 1024;
constexpr int kFolderCount = 12;
// The packer with these options may take at most this much longer.
constexpr double kTarget = 1.1;

// A file as a run meets it: its name, the folder it was found under and its
// bytes.
struct Note {
    std::string path;
    std::string fileName;
    std::string folderName;
    std::string bytes;
};

std::vector<Note> listNotes(const InputSet &input)
{
    std::vector<Note> notes;
    for (const auto &entry : std::filesystem::directory_iterator(input.folder()))
        notes.push_back({entry.path().string(), entry.path().filename().string(), {}, {}});
    std::sort(notes.begin(), notes.end(),
              [](const Note &a, const Note &b) { return a.fileName < b.fileName; });
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Folders named alike but for case, as collections often have.
        const int folder = static_cast<int>(i) % kFolderCount;
        notes[i].folderName = (folder % 2 ? "NOTES " : "Notes ") + std::to_string(folder / 2);
    }
    return notes;
}

// Each pass reads every file the way the packer's floor does.
void readAll(std::vector<Note> &notes)
{
    for (Note &note : notes) {
        const int fd = ::open(note.path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + note.path);
        note.bytes.resize(kFileBytes * 2);
        const ssize_t got = ::read(fd, note.bytes.data(), note.bytes.size());
        ::close(fd);
        if (got < 0)
            throw std::runtime_error("cannot read " + note.path);
        note.bytes.resize(static_cast<std::size_t>(got));
    }
}

std::size_t packPlain(const std::vector<Note> &notes, std::string &archive)
{
    // Each variant keeps the archive's buffer from run to run.
    archive.clear();
    archive += notepack::MakeArchiveHeader(static_cast<std::int32_t>(notes.size()), "test");
    for (const Note &note : notes) {
        const std::size_t textStart = notepack::startMemoRecord(archive);
        notepack::appendFileTextAsWindows1252(archive, note.bytes);
        notepack::finishMemoRecord(archive, textStart);
    }
    return notes.size();
}

std::size_t packWithOptions(const std::vector<Note> &notes, std::string &archive,
                            const notepack::MemoOptions &options)
{
    // The walk tells each file's category before any is read, so the header
    // can go first; only its number of memos waits for the split.
    notepack::CategoryRegistry registry;
    std::vector<std::uint32_t> categories;
    for (const Note &note : notes)
        categories.push_back(registry.indexOf(notepack::categoryNameOfFolder(note.folderName)));
    archive.clear();
    archive += notepack::MakeArchiveHeader(0, registry.names());
    const std::size_t headerSize = archive.size();

    notepack::MemoPreparer preparer(options);
    std::string text;
    std::size_t records = 0;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        text.clear();
        notepack::appendFileTextAsWindows1252(text, notes[i].bytes);
        records +=
            preparer.appendRecords(archive, text, notes[i].fileName, categories[i]).recordCount;
    }
    notepack::setArchiveMemoCount(archive, headerSize, static_cast<std::int32_t>(records));
    return records;
}

struct Variant {
    const char *label;
    std::function<std::size_t(std::vector<Note> &, std::string &)> run;
    std::vector<double> seconds;
    std::size_t records = 0;
    std::size_t archiveBytes = 0;
};

double microsecondsPerNote(const Variant &variant)
{
    return median(variant.seconds) * 1e6 / kFileCount;
}

int runBenchmark(const BenchOptions &options)
{
    BenchFolder folder(options.keep);
    InputSet input("A", folder.path() / "notes", kFileCount, kFileBytes, 0x4E6F746573410001ull);
    input.create();
    std::vector<Note> notes = listNotes(input);
    readAll(notes);

    const notepack::MemoOptions targetOptions{.title = true,
                                              .splitBytes = notepack::kDefaultSplitBytes};
    const notepack::MemoOptions allOptions{.lineEndings = notepack::LineEndings::CrLf,
                                           .title = true,
                                           .splitBytes = notepack::kDefaultSplitBytes,
                                           .isPrivate = true};
    std::vector<Variant> variants = {
        {"read each file (open, read, close)",
         [](std::vector<Note> &all, std::string &) {
             readAll(all);
             return all.size();
         }},
        {"plain: convert into the record",
         [](std::vector<Note> &all, std::string &archive) { return packPlain(all, archive); }},
        {"--folder-categories --title --split",
         [&](std::vector<Note> &all, std::string &archive) {
             return packWithOptions(all, archive, targetOptions);
         }},
        {"the same with --line-endings=crlf --private",
         [&](std::vector<Note> &all, std::string &archive) {
             return packWithOptions(all, archive, allOptions);
         }},
    };

    std::printf(
        "%d notes of %zu bytes in %zu folder names; one warm-up, then %d timed runs of each, "
        "in turns\n\n",
        kFileCount, kFileBytes, static_cast<std::size_t>(kFolderCount), options.runs);
    std::string archive;
    for (int run = 0; run <= options.runs; ++run) {
        for (Variant &variant : variants) {
            const auto start = std::chrono::steady_clock::now();
            variant.records = variant.run(notes, archive);
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            variant.archiveBytes = archive.size();
            if (run > 0)
                variant.seconds.push_back(elapsed.count());
        }
    }

    for (const Variant &variant : variants)
        std::printf("%-46s %7.3f us a note (median)\n", variant.label,
                    microsecondsPerNote(variant));
    const double read = microsecondsPerNote(variants[0]);
    const double plain = microsecondsPerNote(variants[1]);
    std::printf("\n");
    // Reading is the least a packer does per file, so the ratio with it is
    // an upper bound of what the options cost a whole run.
    for (std::size_t i = 2; i < variants.size(); ++i) {
        const double withOptions = microsecondsPerNote(variants[i]);
        const double packerRatio = (read + withOptions) / (read + plain);
        std::printf("%s\n  in memory: %.2f x plain; read and packed: %.3f x plain",
                    variants[i].label, withOptions / plain, packerRatio);
        if (i == 2)
            std::printf(" (target at most %.2f: %s)", kTarget,
                        packerRatio <= kTarget ? "met" : "NOT MET");
        std::printf("\n  %zu records, %zu archive bytes\n", variants[i].records,
                    variants[i].archiveBytes);
    }
    if (variants[2].records != static_cast<std::size_t>(kFileCount))
        throw std::runtime_error("a note of 1 KB was split");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::string description =
        "Times the per-memo work of the memo options against the plain packer's\n"
        "and against reading the files, on " +
        std::to_string(kFileCount) + " generated notes of " + std::to_string(kFileBytes) +
        " bytes.\n";
    return benchmarkMain(argc, argv, kProgram, 15, description, runBenchmark);
}
