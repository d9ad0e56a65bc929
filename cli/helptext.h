// SPDX-License-Identifier: MIT
#pragma once

// What notepack-cli says of its own use: the usage lines, which a usage
// error repeats, and the whole of --help.
struct HelpText {
    static const char *const kUsage;
    static void print();
};
