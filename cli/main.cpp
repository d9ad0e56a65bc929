// SPDX-License-Identifier: MIT
// notepack-cli: the packer of the Notepack window, from the command line.
#include "commandline.h"
#include "packer.h"

#include "systemfiles.h"

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    notepack::systemfiles::ignoreBrokenPipesAndSizeLimits();
    notepack::systemfiles::removeTemporaryFilesOnSignals();
    try {
        const CommandLine::Parsed parsed = CommandLine::parse(argc, argv);
        if (!parsed.options)
            return parsed.exitCode;
        return Packer(*parsed.options).run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "notepack-cli: %s\n", error.what());
        return Packer::Failure;
    }
}
