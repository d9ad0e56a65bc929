// SPDX-License-Identifier: MIT
#include "packer.h"

#include "destination.h"
#include "pathlist.h"
#include "progressline.h"
#include "resulttext.h"

#include "archiveformat.h"
#include "conversionrun.h"
#include "fileentrywalk.h"
#include "memonames.h"
#include "numberformat.h"

#include <cstdio>
#include <system_error>

namespace {

// The name that starts each of the packer's messages.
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

bool Packer::addEntries(const std::vector<std::string> &entries, Inputs &inputs,
                        ProgressLine &progress) const
{
    // Without --folder-categories, inputs.categories stays empty and only the category given is
    // passed to BuildArchive.
    const bool categorized = m_options.folderCategories;
    // A folder's files come in a row: its category is made once for them.
    std::string lastFolder;
    std::string lastCategory = m_options.category;
    notepack::FileEntryWalk walk([&](notepack::FileRow &&row) {
        // Every file's path is added, and with categories one name per path, so both vectors stay
        // the same length.
        inputs.paths.push_back(row.path());
        if (!categorized)
            return;
        const std::string &topFolder = walk.topFolder();
        if (topFolder != lastFolder) {
            lastFolder = topFolder;
            // A file named directly has no top folder and takes the category given.
            lastCategory =
                topFolder.empty() ? m_options.category : notepack::categoryNameOfFolder(topFolder);
        }
        inputs.categories.push_back(lastCategory);
    });
    // An entry that cannot be reached only warns; packing goes on without it.
    walk.setUnreachableHook([&](const notepack::FileEntryWalk::Unreachable &entry) {
        warn(progress, entry.isFolder ? entry.path + ": cannot be read (" + entry.error.message() +
                                            "); its files are left out"
                                      : entry.path + ": cannot be reached (" +
                                            entry.error.message() + "); left out");
    });
    for (const std::string &entry : entries) {
        // The first entry that cannot be added stops packing before anything is written.
        if (const std::error_code error = walk.addEntry(entry)) {
            printError(entry + ": " + error.message());
            return false;
        }
    }
    return true;
}

bool Packer::collectInputs(Inputs &inputs, ProgressLine &progress) const
{
    // Operands come first, then each -T list in the order given.
    if (!addEntries(m_options.inputs, inputs, progress))
        return false;
    for (const std::string &list : m_options.pathLists) {
        std::vector<std::string> listed;
        if (const std::error_code error = PathList::read(list, m_options.nullSeparated, listed)) {
            // A list named "-" is read from standard input.
            printError((list == "-" ? std::string("standard input") : list) + ": " +
                       error.message());
            return false;
        }
        if (!addEntries(listed, inputs, progress))
            return false;
    }
    return true;
}

void Packer::warn(ProgressLine &progress, const std::string &text) const
{
    // Warnings go through the progress line so they do not break into it; --quiet drops them.
    if (!m_options.quiet)
        progress.printLine(std::string(kProgram) + ": warning: " + text);
}

// Called for every memo, and most give no warning: the path is copied only
// for one.
void Packer::reportMemo(ProgressLine &progress, const notepack::MemoProgress &memo, int total) const
{
    using Status = notepack::MemoText::Status;
    using notepack::groupedDigits;
    // At most one warning per memo: an unreadable file first, then the archive itself, then a text
    // longer than the handheld edits.
    if (memo.status == Status::Unreadable)
        warn(progress, std::string(memo.path) + ": cannot be read (" + memo.error.message() +
                           "); packed as an empty memo");
    else if (memo.status == Status::LeftOut)
        warn(progress, std::string(memo.path) + ": is the archive being written; left out");
    else if (memo.longestText > notepack::kMemoPadEditLimit)
        warn(progress,
             std::string(memo.path) +
                 (memo.memoCount == 1 ? ": memo is " + groupedDigits(memo.longestText)
                                      : ": split into " + groupedDigits(memo.memoCount) +
                                            " memos of up to " + groupedDigits(memo.longestText)) +
                 " bytes; the handheld's Memo Pad edits memos only up to " +
                 groupedDigits(notepack::kMemoPadEditLimit));
    // Progress is shown for every memo, warned or not.
    progress.show(memo.memoNumber, total, memo.currentFileName);
}

Packer::ExitCode Packer::run()
{
    Destination destination(m_options.archive, m_options.force);
    // The destination is checked before any input is read, so a refusal reads and writes nothing.
    switch (destination.check()) {
    case Destination::Verdict::Writable:
        break;
    case Destination::Verdict::Refused:
        printError(destination.problem());
        return Failure;
    case Destination::Verdict::UsageError:
        printError(destination.problem());
        return UsageError;
    }

    ProgressLine progress(stderr, !m_options.quiet);
    Inputs inputs;
    if (!collectInputs(inputs, progress))
        return Failure;

    notepack::ConversionOptions conversion;
    // The file being replaced is passed as leaveOut, which reportMemo sees as a memo with status
    // LeftOut.
    conversion.leaveOut = destination.identity();
    conversion.memo = m_options.memo;
    conversion.categories = std::move(inputs.categories);
    // total is the number of input files, passed with each memo to progress.show.
    const int total = static_cast<int>(inputs.paths.size());
    std::string archive;
    const notepack::ConversionResult result = notepack::BuildArchive(
        inputs.paths, m_options.category, archive, conversion,
        [&](const notepack::MemoProgress &memo) { reportMemo(progress, memo, total); });
    // The progress line is cleared before any final message, so the two do not mix.
    progress.clear();
    if (!result.succeeded()) {
        printError(ResultText::of(result));
        return Failure;
    }
    // The archive is built whole in memory and written only after the build succeeds.
    if (const std::error_code error = destination.write(archive)) {
        printError(destination.shownName() + ": " + error.message());
        return Failure;
    }
    return Success;
}
