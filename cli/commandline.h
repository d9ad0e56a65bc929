// SPDX-License-Identifier: MIT
#pragma once

#include "packeroptions.h"

#include <optional>

// Reads notepack-cli's arguments with getopt_long, taking every name as the
// bytes the system gave. --help and --version are answered here on standard
// output; a usage error is reported on standard error.
class CommandLine {
public:
    struct Parsed {
        std::optional<PackerOptions> options; // nothing: end with exitCode
        int exitCode = 0;
    };

    static constexpr int kUsageError = 2;

    static Parsed parse(int argc, char *argv[]);
    // "notepack-cli: PROBLEM", then how to get help.
    static void reportUsageError(const std::string &problem);
};
