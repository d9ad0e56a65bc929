// SPDX-License-Identifier: MIT
#include "textfilereader.h"

#include "archiveformat.h"
#include "windows1252.h"

#include <algorithm>
#include <string_view>

namespace notepack {
namespace {

// Converting never gives fewer bytes than a quarter of the input (a 4-byte
// UTF-8 sequence gives one "?"), after a 3-byte byte-order mark. A file
// longer than this cannot make a memo that fits, whatever it holds.
constexpr std::size_t kLongestUsefulFile = 4 * kMaxMemoTextLength + 3;

// Big enough for most notes; the first size for files that do not tell theirs.
constexpr std::size_t kFirstBufferSize = 16 * 1024;

} // namespace

TextFileReader::TextFileReader()
    : m_longestFile(kLongestUsefulFile)
{
}

TextFileReader::TextFileReader(std::size_t longestFile)
    : m_longestFile(longestFile)
    , m_limitsText(false)
{
}

TextFileReader::Result TextFileReader::appendText(std::string &out, const std::string &path,
                                                  const systemfiles::FileIdentity *leaveOut)
{
    Result result;
    systemfiles::ReadableFile file = open(path, result.error);
    if (!file)
        return result;
    const systemfiles::FileFacts &facts = file.facts();
    if (facts.type != systemfiles::EntryType::File) {
        result.error = systemfiles::notRegularFileError();
        return result;
    }
    result.opened = true;
    if (leaveOut && facts.identity == *leaveOut) {
        result.status = MemoText::Status::LeftOut;
        return result;
    }
    if (facts.size > m_longestFile) {
        result.status = MemoText::Status::TooLong;
        result.fileSize = facts.size;
        return result;
    }

    const std::optional<std::size_t> size = readWhole(file, m_longestFile, result.error);
    if (!size)
        return result;
    if (*size > m_longestFile) {
        // It grew since it was opened.
        result.status = MemoText::Status::TooLong;
        result.fileSize = *size;
        return result;
    }
    const std::size_t start = out.size();
    appendFileTextAsWindows1252(out, std::string_view(m_buffer.data(), *size));
    if (m_limitsText && out.size() - start > kMaxMemoTextLength) {
        result.status = MemoText::Status::TooLong;
        result.fileSize = *size;
        out.resize(start);
        return result;
    }
    result.status = MemoText::Status::Loaded;
    return result;
}

systemfiles::ReadableFile TextFileReader::open(const std::string &path, std::error_code &error)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
        return systemfiles::ReadableFile::open(path, error);
    const std::string_view folder(path.data(), slash);
    if (m_folder && folder == m_folderPath)
        return systemfiles::ReadableFile::openIn(m_folder, path.substr(slash + 1), error);
    if (folder == m_previousFolderPath) {
        std::error_code folderError;
        m_folder = systemfiles::Folder::open(m_previousFolderPath, folderError);
        m_folderPath = m_previousFolderPath;
        if (m_folder)
            return systemfiles::ReadableFile::openIn(m_folder, path.substr(slash + 1), error);
    }
    m_previousFolderPath.assign(folder);
    return systemfiles::ReadableFile::open(path, error);
}

std::optional<std::size_t> TextFileReader::readWhole(systemfiles::ReadableFile &file,
                                                     std::size_t limit, std::error_code &error)
{
    // A file that gives its size is read in one call that asks for a byte
    // more: getting exactly the size back means the end was reached. Files
    // that say they are empty (those under /proc) and files that grow are
    // read on to their end.
    const std::size_t expected = static_cast<std::size_t>(file.facts().size);
    std::size_t wanted = expected + 1;
    std::size_t filled = 0;
    for (;;) {
        if (m_buffer.size() < wanted)
            m_buffer.resize(std::max(wanted, std::min(m_buffer.size() * 2, limit + 1)));
        const std::size_t got = file.read(m_buffer.data() + filled, wanted - filled, error);
        if (error)
            return std::nullopt;
        filled += got;
        if (got == 0 || filled > limit || (filled == expected && expected > 0))
            return filled;
        if (filled == wanted)
            wanted = std::min(std::max(2 * wanted, kFirstBufferSize), limit + 1);
    }
}

} // namespace notepack
