// SPDX-License-Identifier: MIT
#include "packer.h"

#include "destination.h"
#include "pathlist.h"
#include "progressline.h"
#include "resulttext.h"

#include "archiveformat.h"
#include "conversionrun.h"
#include "fileentrywalk.h"
#include "numberformat.h"

#include <cstdio>
#include <system_error>

namespace {

const char *const kProgram = "notepack-cli";

void printError(const std::string &text)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
}

} // namespace

Packer::Packer(PackerOptions options)
    : m_options(std::move(options))
{
}

bool Packer::addEntries(const std::vector<std::string> &entries, std::vector<std::string> &paths,
                        ProgressLine &progress) const
{
    notepack::FileEntryWalk walk([&paths](notepack::FileRow &&row) { paths.push_back(row.path()); });
    walk.setUnreachableHook([&](const notepack::FileEntryWalk::Unreachable &entry) {
        warn(progress, entry.isFolder ? entry.path + ": cannot be read (" + entry.error.message() +
                                            "); its files are left out"
                                      : entry.path + ": cannot be reached (" +
                                            entry.error.message() + "); left out");
    });
    for (const std::string &entry : entries) {
        if (const std::error_code error = walk.addEntry(entry)) {
            printError(entry + ": " + error.message());
            return false;
        }
    }
    return true;
}

bool Packer::collectPaths(std::vector<std::string> &paths, ProgressLine &progress) const
{
    if (!addEntries(m_options.inputs, paths, progress))
        return false;
    for (const std::string &list : m_options.pathLists) {
        std::vector<std::string> listed;
        if (const std::error_code error = PathList::read(list, m_options.nullSeparated, listed)) {
            printError((list == "-" ? std::string("standard input") : list) + ": " + error.message());
            return false;
        }
        if (!addEntries(listed, paths, progress))
            return false;
    }
    return true;
}

void Packer::warn(ProgressLine &progress, const std::string &text) const
{
    if (!m_options.quiet)
        progress.printLine(std::string(kProgram) + ": warning: " + text);
}

Packer::ExitCode Packer::run()
{
    Destination destination(m_options.archive, m_options.force);
    switch (destination.check()) {
    case Destination::Verdict::Writable: break;
    case Destination::Verdict::Refused: printError(destination.problem()); return Failure;
    case Destination::Verdict::UsageError: printError(destination.problem()); return UsageError;
    }

    ProgressLine progress(stderr, !m_options.quiet);
    std::vector<std::string> paths;
    if (!collectPaths(paths, progress))
        return Failure;

    const int total = static_cast<int>(paths.size());
    // Called for every memo, and most give no warning: the path is copied
    // only for one.
    const auto report = [&](const notepack::MemoProgress &memo) {
        using Status = notepack::MemoText::Status;
        if (memo.status == Status::Unreadable)
            warn(progress, std::string(memo.path) + ": cannot be read (" + memo.error.message() +
                               "); packed as an empty memo");
        else if (memo.status == Status::LeftOut)
            warn(progress, std::string(memo.path) + ": is the archive being written; left out");
        else if (memo.textLength > notepack::kMemoPadEditLimit)
            warn(progress, std::string(memo.path) + ": memo is " +
                               notepack::groupedDigits(memo.textLength) +
                               " bytes; the handheld's Memo Pad edits memos only up to " +
                               notepack::groupedDigits(notepack::kMemoPadEditLimit));
        progress.show(memo.memoNumber, total, memo.currentFileName);
    };

    notepack::ConversionOptions conversion;
    conversion.leaveOut = destination.identity();
    std::string archive;
    const notepack::ConversionResult result =
        notepack::BuildArchive(paths, m_options.category, archive, conversion, report);
    progress.clear();
    if (!result.succeeded()) {
        printError(ResultText::of(result));
        return Failure;
    }
    if (const std::error_code error = destination.write(archive)) {
        printError(destination.shownName() + ": " + error.message());
        return Failure;
    }
    return Success;
}
