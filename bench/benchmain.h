// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

// What every packer benchmark takes on its command line.
struct BenchOptions {
    int runs = 1;      // timed runs of each program or variant
    bool keep = false; // leave the generated files and outputs in place
};

// What a packer benchmark's main() does around its run: reads --runs N,
// --keep and --help (which prints "Usage: PROGRAM [--runs N] [--keep]", the
// description and the options, and exits), answers a usage error with the
// usage and 2, and a thrown error with "PROGRAM: error: ..." and 1. Otherwise
// it returns what run returns.
int benchmarkMain(int argc, char *argv[], const char *program, int defaultRuns,
                  const std::string &description,
                  const std::function<int(const BenchOptions &)> &run);
