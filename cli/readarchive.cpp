// SPDX-License-Identifier: MIT
#include "readarchive.h"

#include "memofilereader.h"
#include "systemfiles.h"

#include <cstring>
#include <string_view>

namespace sys = notepack::systemfiles;

ReadArchive::ReadArchive(std::string name)
    : m_name(std::move(name))
{
}

std::optional<std::string> ReadArchive::readWhole()
{
    std::error_code error;
    sys::ReadableFile file = sys::ReadableFile::open(m_name, error);
    // The type is checked only when opening succeeded, so an open error is reported as it is; a
    // folder and any other non-file give their own errors.
    if (file && file.facts().type == sys::EntryType::Folder)
        error = std::make_error_code(std::errc::is_a_directory);
    else if (file && file.facts().type != sys::EntryType::File)
        error = sys::notRegularFileError();
    if (error)
        return m_name + ": " + error.message();

    // One byte more than the size, so that a file that grew meanwhile shows.
    std::size_t capacity = file.facts().size + 1;
    // Left uninitialised, since every byte counted in m_size comes from a read.
    m_bytes = std::make_unique_for_overwrite<char[]>(capacity);
    for (;;) {
        // The buffer is full, so its size is doubled: a file of 100 bytes gets 101, and if it grew
        // to fill them, 202.
        if (m_size == capacity) {
            std::unique_ptr<char[]> larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
            std::memcpy(larger.get(), m_bytes.get(), m_size);
            m_bytes = std::move(larger);
            capacity *= 2;
        }
        const std::size_t got = file.read(m_bytes.get() + m_size, capacity - m_size, error);
        if (error)
            return m_name + ": " + error.message();
        // A read of 0 bytes is the end of the file; what was read is m_size bytes long.
        if (got == 0)
            return std::nullopt;
        m_size += got;
    }
}

std::optional<std::string> ReadArchive::load()
{
    if (std::optional<std::string> problem = readWhole())
        return problem;
    // The memo file keeps views into m_bytes, so it is made only after the buffer is final and
    // never grows again.
    notepack::MemoFileReading reading =
        notepack::readMemoFile(std::string_view(m_bytes.get(), m_size));
    // The message names the reason and the byte offset where reading stopped.
    if (!reading.file)
        return m_name + ": not a Memo Pad archive: " +
               std::string(notepack::reasonText(reading.problem.fault)) + " at byte " +
               std::to_string(reading.problem.offset);
    m_file = std::move(reading.file);
    return std::nullopt;
}
