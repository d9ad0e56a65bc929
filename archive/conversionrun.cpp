// SPDX-License-Identifier: MIT
#include "conversionrun.h"

#include "archiveformat.h"
#include "categoryregistry.h"
#include "filereplacement.h"
#include "memoappender.h"
#include "runcategories.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace notepack {
namespace {

constexpr std::size_t kLongestRecord = kMemoRecordOverhead + kMaxMemoTextLength;
constexpr std::size_t kMostGrowthAhead = 16 * 1024 * 1024;

// Keeps room for a record at its longest. The archive grows to what the
// files still to come would need at the average record so far, and an
// eighth more, so that files of about one size do not copy it again and
// again as doubling would. It grows at least by half, so that uneven inputs
// do not copy it every few files, and at most fourfold plus 16 MiB, so that
// a long first memo before short ones cannot reserve far more than needed.
void makeRoomForNextRecord(std::string &archive, std::size_t headerSize, std::size_t recordsDone,
                           std::size_t recordCount)
{
    const std::size_t capacity = archive.capacity();
    if (capacity - archive.size() >= kLongestRecord)
        return;
    const std::size_t average = recordsDone == 0 ? 0 : (archive.size() - headerSize) / recordsDone;
    const std::size_t toCome = (recordCount - recordsDone) * average;
    const std::size_t estimate = archive.size() + toCome + toCome / 8 + kLongestRecord;
    archive.reserve(std::clamp(estimate, capacity + capacity / 2, 4 * capacity + kMostGrowthAhead));
}

} // namespace

ConversionResult BuildArchive(const std::vector<std::string> &paths, std::string_view category,
                              std::string &archive, const ConversionOptions &options,
                              const ProgressCallback &progress, std::stop_token stop)
{
    using Outcome = ConversionResult::Outcome;
    using Status = MemoText::Status;
    if (paths.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many memos for one archive");
    RunCategories categories(options.categories, paths.size(), category);
    if (!categories.refused().empty())
        return {.outcome = Outcome::TooManyCategories, .categories = categories.refused()};
    MemoAppender appender(options.memo, categories,
                          options.leaveOut ? &*options.leaveOut : nullptr);
    // The header counts every path; a split or a file left out changes the
    // count once the memos are written.
    archive = categories.header(static_cast<std::int32_t>(paths.size()));
    const std::size_t headerSize = archive.size();
    std::string currentFileName;
    std::size_t memoCount = 0;

    for (std::size_t i = 0; i < paths.size(); ++i) {
        makeRoomForNextRecord(archive, headerSize, i, paths.size());
        const MemoAppender::Memo memo = appender.append(archive, paths[i], i);
        const Status status = memo.read.status;
        if (status == Status::TooLong) {
            return {.outcome =
                        options.memo.splitBytes ? Outcome::FileTooLong : Outcome::MemoTooLong,
                    .path = paths[i],
                    .fileSize = memo.read.fileSize};
        }
        if (MemoAppender::addsMemo(status) && memo.prepared.recordCount == 0)
            return {.outcome = Outcome::MemoTooLong,
                    .path = paths[i],
                    .memoLength = memo.prepared.textLength};
        memoCount += memo.prepared.recordCount;
        if (memo.read.opened)
            currentFileName = fileNameOfPath(paths[i]);

        if (progress) {
            progress({.memoNumber = static_cast<int>(i + 1),
                      .currentFileName = currentFileName,
                      .path = paths[i],
                      .status = status,
                      .textLength = memo.prepared.textLength,
                      .memoCount = memo.prepared.recordCount,
                      .longestText = memo.prepared.longestText,
                      .error = memo.read.error});
        }
        if (stop.stop_requested())
            return {.outcome = Outcome::Stopped};
    }
    if (stop.stop_requested())
        return {.outcome = Outcome::Stopped};
    categories.finishHeader(archive, headerSize, memoCount);
    return {.outcome = Outcome::Written};
}

ConversionResult ConvertFiles(const std::vector<std::string> &paths, std::string_view category,
                              const std::filesystem::path &destination,
                              const ProgressCallback &progress, std::stop_token stop)
{
    using Outcome = ConversionResult::Outcome;
    std::string archive;
    ConversionResult result = BuildArchive(paths, category, archive, {}, progress, stop);
    if (!result.succeeded())
        return result;
    if (const std::error_code error = replaceFileContents(destination, archive))
        return {.outcome = Outcome::WriteFailed, .path = destination.string(), .error = error};
    return {.outcome = Outcome::Written, .path = destination.string()};
}

} // namespace notepack
