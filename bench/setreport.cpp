// SPDX-License-Identifier: MIT
#include "setreport.h"

#include "inputset.h"
#include "setbench.h"

#include <string>

namespace {

// The packer may hold the archive and a fixed amount more, never a copy of
// everything it read on top.
constexpr long kMemorySlackKiB = 16 * 1024;

// Inserts a comma every three digits counting from the right, working leftwards so that earlier
// positions stay valid: "1234567" gets a comma at index 4, then at 1, giving 1,234,567; three
// digits or fewer stay unchanged.
std::string grouped(unsigned long long value)
{
    std::string digits = std::to_string(value);
    for (auto i = static_cast<long>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    return digits;
}

double mebibytes(long kibibytes)
{
    return static_cast<double>(kibibytes) / 1024.0;
}

const char *verdict(bool met)
{
    return met ? "PASS" : "MISS";
}

} // namespace

SetReport::SetReport(const InputSet &input, const SetFigures &figures, long startupRssKiB,
                     double timeRatioTarget, double memoOptionsTarget)
    : m_input(input)
    , m_figures(figures)
    , m_startupRssKiB(startupRssKiB)
    , m_timeRatioTarget(timeRatioTarget)
    , m_memoOptionsTarget(memoOptionsTarget)
{
}

// Median packer time over median floor time: 110 ms against 100 ms gives 1.10. A zero floor median
// gives 0 rather than a division by zero.
double SetReport::timeRatio() const
{
    const double floor = m_figures.floor.medianSeconds();
    return floor > 0 ? m_figures.packer.medianSeconds() / floor : 0;
}

// The same ratio, with the plain packer's median as the baseline; a zero baseline gives 0.
double SetReport::memoOptionsRatio() const
{
    const double plain = m_figures.packer.medianSeconds();
    return plain > 0 ? m_figures.packerWithMemoOptions.medianSeconds() / plain : 0;
}

long SetReport::growthKiB() const
{
    // Growth is measured from the packer's --version start-up RSS, so the fixed cost of loading
    // the program is not charged against the limit.
    return m_figures.packer.highestRssKiB() - m_startupRssKiB;
}

long SetReport::growthLimitKiB() const
{
    // The archive size is rounded up to whole KiB and the slack is added: a 1,500,000-byte archive
    // is 1,465 KiB, so the limit is 1,465 + 16,384 = 17,849 KiB.
    const auto archiveKiB = static_cast<long>((m_figures.archiveBytes + 1023) / 1024);
    return archiveKiB + kMemorySlackKiB;
}

void SetReport::print(std::FILE *out) const
{
    const RunSeries &floor = m_figures.floor;
    const RunSeries &packer = m_figures.packer;
    // Grouped once because it is printed again in the archive-size line.
    const std::string files = grouped(static_cast<unsigned>(m_input.fileCount()));
    std::fprintf(out, "Set %s: %s files of %s bytes; %s bytes in, %s after conversion\n",
                 m_input.label().c_str(), files.c_str(), grouped(m_input.fileBytes()).c_str(),
                 grouped(m_input.inputBytes()).c_str(), grouped(m_input.convertedBytes()).c_str());
    // packer.count() stands for every row, since each timed series gets one sample per round and
    // so the same count.
    std::fprintf(out, "  %-24s %10s %10s %10s   (%d runs each)\n", "", "median", "fastest",
                 "slowest", packer.count());
    std::fprintf(out, "  %-24s %7.1f ms %7.1f ms %7.1f ms\n", "floor time",
                 floor.medianSeconds() * 1e3, floor.fastestSeconds() * 1e3,
                 floor.slowestSeconds() * 1e3);
    std::fprintf(out, "  %-24s %7.1f ms %7.1f ms %7.1f ms\n", "packer time",
                 packer.medianSeconds() * 1e3, packer.fastestSeconds() * 1e3,
                 packer.slowestSeconds() * 1e3);
    const RunSeries &unflushed = m_figures.unflushedFloor;
    std::fprintf(out, "  %-24s %7.1f ms %7.1f ms %7.1f ms   (for reference: not flushed to disk)\n",
                 "floor without flushing", unflushed.medianSeconds() * 1e3,
                 unflushed.fastestSeconds() * 1e3, unflushed.slowestSeconds() * 1e3);
    // The fastest runs are the least disturbed by the rest of the machine;
    // their ratio shows how much of a miss is noise.
    const double fastestRatio =
        floor.fastestSeconds() > 0 ? packer.fastestSeconds() / floor.fastestSeconds() : 0;
    std::fprintf(out, "  %-24s %10.2f   target <= %.2f   %s   (fastest to fastest %.2f)\n",
                 "ratio packer / floor", timeRatio(), m_timeRatioTarget, verdict(meetsTimeTarget()),
                 fastestRatio);
    // Printed as expected without a check here: a run whose archive differed from the expected
    // size already threw in SetBench, so its figures never reach a report.
    std::fprintf(out, "  %-24s %s bytes = %s + %s x %s + %s, as expected\n", "archive size",
                 grouped(m_figures.archiveBytes).c_str(), grouped(InputSet::kHeaderBytes).c_str(),
                 files.c_str(), grouped(InputSet::kRecordBytes).c_str(),
                 grouped(m_input.convertedBytes()).c_str());
    // The highest RSS over all runs is used rather than a median, because the memory target is a
    // ceiling that no run may pass.
    std::fprintf(out, "  %-24s %7.1f MiB (highest of the runs; floor %.1f MiB)\n",
                 "packer peak RSS", mebibytes(packer.highestRssKiB()),
                 mebibytes(floor.highestRssKiB()));
    std::fprintf(out, "  %-24s %7.1f MiB\n", "start-up RSS", mebibytes(m_startupRssKiB));
    // The 16 MiB in this text must match kMemorySlackKiB; changing one means changing the other.
    std::fprintf(out, "  %-24s %7.1f MiB   target <= archive + 16 MiB = %.1f MiB   %s\n",
                 "peak - start-up", mebibytes(growthKiB()), mebibytes(growthLimitKiB()),
                 verdict(meetsMemoryTarget()));
    // A set counts as timed with memo options when that series is non-empty.
    if (!m_figures.packerWithMemoOptions.isEmpty())
        printMemoOptions(out);
}

void SetReport::printMemoOptions(std::FILE *out) const
{
    const RunSeries &plain = m_figures.packer;
    const RunSeries &options = m_figures.packerWithMemoOptions;
    std::fprintf(out, "  packer %s, in %zu sub-folders:\n", SetBench::kMemoOptions,
                 m_input.subFolders().size());
    std::fprintf(out, "  %-24s %7.1f ms %7.1f ms %7.1f ms\n", "time", options.medianSeconds() * 1e3,
                 options.fastestSeconds() * 1e3, options.slowestSeconds() * 1e3);
    const double fastestRatio =
        plain.fastestSeconds() > 0 ? options.fastestSeconds() / plain.fastestSeconds() : 0;
    // The verdict is worked out inline, against m_memoOptionsTarget; the fastest-to-fastest ratio
    // shows how much of a miss is noise.
    std::fprintf(out, "  %-24s %10.2f   target <= %.2f   %s   (fastest to fastest %.2f)\n",
                 "ratio to the plain packer", memoOptionsRatio(), m_memoOptionsTarget,
                 verdict(memoOptionsRatio() <= m_memoOptionsTarget), fastestRatio);
    std::fprintf(out, "  %-24s %7.1f MiB (highest of the runs)\n", "peak RSS",
                 mebibytes(options.highestRssKiB()));
}
