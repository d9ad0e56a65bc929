// SPDX-License-Identifier: MIT
#pragma once

#include "runseries.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class ChildProcess;
class InputSet;

// What timing one input set gave.
struct SetFigures {
    RunSeries floor;
    RunSeries unflushedFloor; // for reference: what flushing to the disk costs
    RunSeries packer;
    RunSeries packerWithMemoOptions; // empty unless the set is timed with them
    std::uintmax_t archiveBytes = 0;
};

// Times the floor and the packer on one input set, and the packer with memo
// options if asked, in turns so that a slow spell of the machine hits all
// alike, and checks every output. A failed run or a wrong output throws
// std::runtime_error: a figure measured on a broken run means nothing.
class SetBench {
public:
    // The options the packer is timed with besides plain: every sub-folder
    // a category, a title on every memo, long memos split.
    static constexpr const char *kMemoOptions = "--folder-categories --title --split";

    SetBench(const ChildProcess &child, const InputSet &input, const std::string &packer,
             const std::string &floor, std::filesystem::path outputFolder, int runs,
             bool withMemoOptions = false);

    SetFigures run() const;
    // Reads the last run's archive back; done after all timing, since a big
    // driver would inflate its children's RSS (see ChildProcess).
    void checkArchiveContent() const;

private:
    ChildResult runFloor(bool flush = true) const;
    ChildResult runPacker() const;
    ChildResult runPackerWithMemoOptions() const;
    // What the packer writes with kMemoOptions: a category a sub-folder, and
    // each memo titled; no note is long enough to split.
    std::uintmax_t expectedBytesWithMemoOptions() const;
    ChildResult checkedPackerRun(std::vector<std::string> arguments,
                                 const std::filesystem::path &archive, std::uintmax_t expectedBytes,
                                 const std::string &what) const;
    // Each run starts with no output file and nothing left to write back, so
    // that no run pays for the one before.
    void prepareOutput(const std::filesystem::path &output) const;

    const ChildProcess &m_child;
    const InputSet &m_input;
    std::string m_packer;
    std::string m_floor;
    std::filesystem::path m_outputFolder;
    std::filesystem::path m_archive;
    std::filesystem::path m_archiveWithMemoOptions;
    std::filesystem::path m_floorOutput;
    int m_runs;
    bool m_withMemoOptions;
};
