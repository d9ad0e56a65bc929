// SPDX-License-Identifier: MIT
#include "conversionrun.h"

#include "archiveformat.h"
#include "filereplacement.h"
#include "textfilereader.h"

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

constexpr std::string_view kSeparators =
    std::filesystem::path::preferred_separator == '/' ? "/" : "/\\";

// The last part of a path, without asking the system.
std::string_view fileNameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

ConversionResult BuildArchive(const std::vector<std::string> &paths, std::string_view category,
                              std::string &archive, const ConversionOptions &options,
                              const ProgressCallback &progress, std::stop_token stop)
{
    using Outcome = ConversionResult::Outcome;
    if (paths.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many memos for one archive");
    archive = MakeArchiveHeader(static_cast<std::int32_t>(paths.size()), category);
    const std::size_t headerSize = archive.size();
    const systemfiles::FileIdentity *leaveOut = options.leaveOut ? &*options.leaveOut : nullptr;
    TextFileReader reader;
    std::string currentFileName;
    std::int32_t memoCount = 0;

    for (std::size_t i = 0; i < paths.size(); ++i) {
        makeRoomForNextRecord(archive, headerSize, i, paths.size());
        // The text is converted straight into its record, not into a copy.
        const std::size_t recordStart = archive.size();
        const std::size_t textStart = startMemoRecord(archive);
        const TextFileReader::Result text = reader.appendText(archive, paths[i], leaveOut);
        if (text.status == MemoText::Status::TooLong)
            return {.outcome = Outcome::MemoTooLong, .path = paths[i], .fileSize = text.fileSize};
        const std::size_t textLength = archive.size() - textStart;
        if (text.status == MemoText::Status::LeftOut) {
            archive.resize(recordStart);
        } else {
            finishMemoRecord(archive, textStart);
            ++memoCount;
        }
        if (text.opened)
            currentFileName = fileNameOf(paths[i]);

        if (progress) {
            progress({.memoNumber = static_cast<int>(i + 1),
                      .currentFileName = currentFileName,
                      .path = paths[i],
                      .status = text.status,
                      .textLength = textLength,
                      .error = text.error});
        }
        if (stop.stop_requested())
            return {.outcome = Outcome::Stopped};
    }
    if (stop.stop_requested())
        return {.outcome = Outcome::Stopped};
    // The header counted every path; one left out is no memo.
    if (memoCount != static_cast<std::int32_t>(paths.size()))
        archive.replace(0, headerSize, MakeArchiveHeader(memoCount, category));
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
