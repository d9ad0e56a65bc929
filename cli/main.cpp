// SPDX-License-Identifier: MIT
// notepack-cli: the packer of the Notepack window, from the command line,
// and a reader of archives back into text files.
#include "commandline.h"
#include "memoextractor.h"
#include "memolister.h"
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
        const PackerOptions &options = *parsed.options;
        switch (options.action) {
        case PackerOptions::Action::List:
            return MemoLister(options.readArchive).run();
        case PackerOptions::Action::Extract:
            return MemoExtractor(options.readArchive, options.directory, options.memo.title).run();
        case PackerOptions::Action::Pack:
            break;
        }
        return Packer(options).run();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "notepack-cli: %s\n", error.what());
        return Packer::Failure;
    }
}
