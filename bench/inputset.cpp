// SPDX-License-Identifier: MIT
#include "inputset.h"

#include "folderflush.h"
#include "sampletext.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// The longest memo the archive can hold.
constexpr std::size_t kMemoLimit = 65533;

// fclose is checked as well, since buffered bytes may only fail to reach the file on close. Either
// failure throws with errno's text.
void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(errno));
}

} // namespace

// Only the names are made here, and nothing is written until create(). For example, i = 1 gives
// "Notebook 01 from the old handheld" and i = 2 gives "NOTEBOOK 02 from the old handheld".
InputSet::InputSet(std::string label, std::filesystem::path folder, int fileCount,
                   std::size_t fileBytes, std::uint64_t seed, int subFolderCount)
    : m_label(std::move(label))
    , m_folder(std::move(folder))
    , m_fileList(m_folder.string() + ".list")
    , m_fileCount(fileCount)
    , m_fileBytes(fileBytes)
    , m_seed(seed)
{
    // Longer than a category name, alike but for letter case: what the
    // packer has to cut and fold. The numbers keep them apart and in order.
    for (int i = 1; i <= subFolderCount; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s %02d from the old handheld",
                      i % 2 ? "Notebook" : "NOTEBOOK", i);
        m_subFolders.emplace_back(name);
    }
}

// The counts are reset, so a second create() recounts them instead of adding to the first.
void InputSet::create()
{
    std::filesystem::create_directories(m_folder);
    for (const std::string &subFolder : m_subFolders)
        std::filesystem::create_directories(m_folder / subFolder);
    SampleText generator(m_seed);
    std::string list;
    m_inputBytes = 0;
    m_convertedBytes = 0;
    m_longestMemo = 0;
    m_titleBytes = 0;
    for (int i = 0; i < m_fileCount; ++i) {
        // Zero-padded names sort the same way in any order a packer may use.
        char stem[32];
        std::snprintf(stem, sizeof stem, "note-%05d", i + 1);
        const std::string name = std::string(stem) + ".txt";
        // The index i × n / fileCount puts files into each sub-folder in unbroken runs. For
        // example, 10 files over 3 folders puts i 0–3 in the first, 4–6 in the second and 7–9 in
        // the third.
        const std::filesystem::path file =
            m_subFolders.empty()
                ? m_folder / name
                : m_folder /
                      m_subFolders[static_cast<std::size_t>(i) * m_subFolders.size() /
                                   static_cast<std::size_t>(m_fileCount)] /
                      name;
        // Every fifth file comes from Windows, with its line breaks.
        const std::string lineBreak = i % 5 == 4 ? "\r\n" : "\n";
        const SampleFile sample = generator.make(m_fileBytes, lineBreak);
        // The limit applies to the converted Windows-1252 size, which is what the memo holds. A
        // size of exactly 65533 also throws.
        if (sample.windows1252.size() >= kMemoLimit)
            throw std::logic_error("a sample file does not fit a memo");
        writeFile(file, sample.utf8);
        list += file.string() + "\n";

        // For example, "note-00001" adds 10 bytes, plus 1 for "\n" or 2 for "\r\n".
        m_titleBytes += std::strlen(stem) + lineBreak.size();
        m_inputBytes += sample.utf8.size();
        m_convertedBytes += sample.windows1252.size();
        m_longestMemo = std::max(m_longestMemo, sample.windows1252.size());
        // With a single file, the first and last memos are the same text.
        if (i == 0)
            m_firstMemo = sample.windows1252;
        if (i == m_fileCount - 1)
            m_lastMemo = sample.windows1252;
    }
    // The list is written only after every file exists. Its paths follow i, and the zero-padded
    // names keep that in name order.
    writeFile(m_fileList, list);
    flushFileSystemOf(m_folder);
}

// For example, 2 files converting to 2000 bytes in all give 88 + 2 × 51 + 2000 = 2190 bytes.
std::uintmax_t InputSet::expectedArchiveBytes() const
{
    return kHeaderBytes + static_cast<std::uintmax_t>(m_fileCount) * kRecordBytes +
           m_convertedBytes;
}
