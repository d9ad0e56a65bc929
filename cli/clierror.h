// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <string>

// "notepack-cli: TEXT" on standard error: how the program reports an error.
inline void printCliError(const std::string &text)
{
    std::fprintf(stderr, "notepack-cli: %s\n", text.c_str());
}
