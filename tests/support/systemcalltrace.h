// SPDX-License-Identifier: MIT
#pragma once

#include "childprocess.h"

#include <filesystem>
#include <string>
#include <vector>

// A program's run under strace, for tests of what it asks of the system.
struct TracedRun {
    ChildResult result; // the program's own: strace ends as it did
    // One line a system call, as strace prints it with -y (a descriptor is
    // followed by its path: 3</tmp/x>), without the thread's number.
    std::vector<std::string> calls;
    std::vector<int> threads; // the thread of each call
};

// Whether strace is installed and allowed to trace here (a container may
// forbid it).
bool canTraceSystemCalls();

// Runs program with arguments under strace -f -y -qq with straceOptions added
// (such as "-e", "trace=fsync"), as runChild would run it.
TracedRun runTraced(const std::filesystem::path &program,
                    const std::vector<std::string> &straceOptions,
                    const std::vector<std::string> &arguments,
                    const std::filesystem::path &workingFolder, const ChildOptions &options = {});
