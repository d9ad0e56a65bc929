// SPDX-License-Identifier: MIT
#pragma once

#include "memofile.h"
#include "memofilefault.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace notepack {

// Reads a memo file front to back: little-endian numbers, and strings in the
// forms the desktop's class library writes them. Every read is checked
// against the bytes left; one that does not fit throws a MemoFileProblem
// naming where the item starts.
class MemoByteCursor {
public:
    explicit MemoByteCursor(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::size_t offset() const { return m_offset; }
    std::size_t bytesLeft() const { return m_bytes.size() - m_offset; }
    bool atEnd() const { return m_offset == m_bytes.size(); }

    std::string_view bytes(std::size_t count);
    std::uint8_t byte() { return static_cast<std::uint8_t>(number(1)); }
    std::uint16_t shortValue() { return static_cast<std::uint16_t>(number(2)); }
    std::uint32_t longValue() { return number(4); }

    // A length byte below FF and that many bytes. FF is followed by a 2-byte
    // length; a 2-byte FFFF by a 4-byte one; a 2-byte FFFE announces UTF-16,
    // whose length follows in the same forms and counts code units.
    MemoString string();

    [[noreturn]] static void fail(MemoFileFault fault, std::size_t offset);

private:
    // Inline: a memo file is mostly numbers, and this is read for each one.
    std::uint32_t number(std::size_t width)
    {
        if (width > bytesLeft())
            fail(MemoFileFault::Truncated, m_offset);
        const auto *digits = reinterpret_cast<const unsigned char *>(m_bytes.data() + m_offset);
        m_offset += width;
        std::uint32_t value = 0;
        for (std::size_t i = width; i-- > 0;)
            value = value << 8 | digits[i];
        return value;
    }
    std::uint32_t stringLength(MemoString::Encoding &encoding);

    std::string_view m_bytes;
    std::size_t m_offset = 0;
};

} // namespace notepack
