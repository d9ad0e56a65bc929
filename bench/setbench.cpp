// SPDX-License-Identifier: MIT
#include "setbench.h"

#include "childprocess.h"
#include "folderflush.h"
#include "inputset.h"

#include "archiveformat.h"
#include "memonames.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// Throws rather than passing on file_size's error value, since every caller compares the size
// against an exact expected byte count.
std::uintmax_t sizeOf(const std::filesystem::path &path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw std::runtime_error(path.string() + ": " + error.message());
    return size;
}

// Turns a failed child into a runtime_error naming what ran and how it ended, so no timing from a
// failed run ever reaches the figures.
void requireSuccess(const ChildResult &run, const std::string &what)
{
    if (!run.succeeded())
        throw std::runtime_error(what + " failed: " + run.describe());
}

} // namespace

SetBench::SetBench(const ChildProcess &child, const InputSet &input, const std::string &packer,
                   const std::string &floor, std::filesystem::path outputFolder, int runs,
                   bool withMemoOptions)
    : m_child(child)
    , m_input(input)
    , m_packer(packer)
    , m_floor(floor)
    , m_outputFolder(std::move(outputFolder))
    , m_archive(m_outputFolder / ("set-" + input.label() + ".mpa"))
    , m_archiveWithMemoOptions(m_outputFolder / ("set-" + input.label() + "-options.mpa"))
    , m_floorOutput(m_outputFolder / ("set-" + input.label() + ".floor"))
    , m_runs(runs)
    , m_withMemoOptions(withMemoOptions)
{
}

SetFigures SetBench::run() const
{
    // All outputs live in this one folder, made before the first run; prepareOutput later removes
    // single files from it but never the folder.
    std::filesystem::create_directories(m_outputFolder);
    // The warm-ups bring the inputs and both programs into the page cache.
    runFloor();
    runPacker();
    // The memo-options warm-up runs only when that series is timed, so a set without it pays
    // nothing extra.
    if (m_withMemoOptions)
        runPackerWithMemoOptions();

    SetFigures figures;
    // Each round adds exactly one sample to every timed series, so all series end with m_runs
    // samples; the unflushed floor is timed last in each round and only for reference, never as
    // the baseline of the target.
    for (int i = 0; i < m_runs; ++i) {
        figures.floor.add(runFloor());
        figures.packer.add(runPacker());
        if (m_withMemoOptions)
            figures.packerWithMemoOptions.add(runPackerWithMemoOptions());
        figures.unflushedFloor.add(runFloor(false));
    }
    // Only the plain archive's size is kept; the report uses it to set the packer's memory limit.
    figures.archiveBytes = sizeOf(m_archive);
    return figures;
}

ChildResult SetBench::runFloor(bool flush) const
{
    // The floor's output is checked by size alone: it writes the bytes of every listed file back
    // to back, so the output must equal the set's total input bytes.
    prepareOutput(m_floorOutput);
    std::vector<std::string> arguments = {m_floor, m_input.fileList().string(),
                                          m_floorOutput.string()};
    if (!flush)
        arguments.insert(arguments.begin() + 1, "--no-flush");
    const ChildResult run = m_child.run(arguments);
    requireSuccess(run, "the floor on set " + m_input.label());
    const std::uintmax_t size = sizeOf(m_floorOutput);
    if (size != m_input.inputBytes()) {
        throw std::runtime_error("the floor on set " + m_input.label() + " wrote " +
                                 std::to_string(size) + " bytes, not the " +
                                 std::to_string(m_input.inputBytes()) + " it read");
    }
    return run;
}

ChildResult SetBench::runPacker() const
{
    // The plain archive must match the size the input set itself predicts.
    return checkedPackerRun({m_packer, "--quiet"}, m_archive, m_input.expectedArchiveBytes(),
                            "notepack-cli");
}

ChildResult SetBench::runPackerWithMemoOptions() const
{
    std::vector<std::string> arguments = {m_packer, "--quiet"};
    // kMemoOptions is split on whitespace, so each option reaches the packer as its own argument.
    std::istringstream options(kMemoOptions);
    for (std::string option; options >> option;)
        arguments.push_back(option);
    return checkedPackerRun(arguments, m_archiveWithMemoOptions, expectedBytesWithMemoOptions(),
                            std::string("notepack-cli ") + kMemoOptions);
}

std::uintmax_t SetBench::expectedBytesWithMemoOptions() const
{
    std::vector<std::string> categories;
    // One category per sub-folder, named by notepack::categoryNameOfFolder; a set with no
    // sub-folders gets a single category named test.
    for (const std::string &folder : m_input.subFolders())
        categories.push_back(notepack::categoryNameOfFolder(folder));
    if (categories.empty())
        categories.emplace_back("test");
    const std::string header = notepack::MakeArchiveHeader(m_input.fileCount(), categories);
    // Swaps the plain prediction's fixed header for one built with these categories and adds the
    // titles: with, say, 1,000,000 bytes expected, a 64-byte plain header, a 400-byte new header
    // and 50,000 title bytes, the target is 1,000,000 - 64 + 400 + 50,000 = 1,050,336.
    return m_input.expectedArchiveBytes() - InputSet::kHeaderBytes + header.size() +
           m_input.titleBytes();
}

ChildResult SetBench::checkedPackerRun(std::vector<std::string> arguments,
                                       const std::filesystem::path &archive,
                                       std::uintmax_t expectedBytes, const std::string &what) const
{
    // Removing the old archive first means a file left by an earlier run can never pass the size
    // check.
    prepareOutput(archive);
    // The output and the input folder go after any options.
    arguments.insert(arguments.end(), {"-o", archive.string(), m_input.folder().string()});
    const ChildResult run = m_child.run(arguments);
    requireSuccess(run, what + " on set " + m_input.label());
    const std::uintmax_t size = sizeOf(archive);
    if (size != expectedBytes) {
        throw std::runtime_error(what + " on set " + m_input.label() + " wrote " +
                                 std::to_string(size) + " bytes, not the expected " +
                                 std::to_string(expectedBytes));
    }
    return run;
}

void SetBench::checkArchiveContent() const
{
    // The size alone would not catch memos packed in the wrong order or
    // converted wrongly but to the same length.
    std::ifstream in(m_archive, std::ios::binary);
    // Reads the whole archive into memory at once.
    const std::string archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t first = archive.find(m_input.firstMemo());
    const std::size_t last = archive.rfind(m_input.lastMemo());
    // find searches from the start and rfind from the end; with a single file both hits are the
    // same memo, so their order is only required when there are at least two.
    if (first == std::string::npos || last == std::string::npos ||
        (m_input.fileCount() > 1 && first >= last)) {
        throw std::runtime_error("the archive of set " + m_input.label() +
                                 " lacks its first or last memo, or has them out of order");
    }
}

void SetBench::prepareOutput(const std::filesystem::path &output) const
{
    std::error_code ignored;
    // Removal fails when no file exists yet, as on the first run, so its error is ignored.
    std::filesystem::remove(output, ignored);
    flushFileSystemOf(m_outputFolder);
}
