// SPDX-License-Identifier: MIT
#pragma once

#include "packeroptions.h"

#include "conversionrun.h"

#include <string>
#include <vector>

class ProgressLine;

// Packs the inputs of the command line into one archive, reporting progress,
// warnings and errors on standard error. A warning that cannot be written
// (standard error closed, or a pipe whose reader has gone) is lost, never the
// run.
class Packer {
public:
    enum ExitCode { Success = 0, Failure = 1, UsageError = 2 };

    explicit Packer(PackerOptions options);

    ExitCode run();

private:
    // The files to pack, and with --folder-categories the category of each.
    struct Inputs {
        std::vector<std::string> paths;
        std::vector<std::string> categories;
    };

    bool collectInputs(Inputs &inputs, ProgressLine &progress) const;
    bool addEntries(const std::vector<std::string> &entries, Inputs &inputs,
                    ProgressLine &progress) const;
    void warn(ProgressLine &progress, const std::string &text) const;
    void reportMemo(ProgressLine &progress, const notepack::MemoProgress &memo, int total) const;

    PackerOptions m_options;
};
