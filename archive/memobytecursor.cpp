// SPDX-License-Identifier: MIT
#include "memobytecursor.h"

namespace notepack {

void MemoByteCursor::fail(MemoFileFault fault, std::size_t offset)
{
    // The cursor never returns from here, so a read that fails leaves m_offset where the failing
    // item starts.
    throw MemoFileProblem{fault, offset};
}

std::string_view MemoByteCursor::bytes(std::size_t count)
{
    // The check runs before the offset moves, so Truncated names the start of the bytes that did
    // not fit.
    if (count > bytesLeft())
        fail(MemoFileFault::Truncated, m_offset);
    const std::string_view taken = m_bytes.substr(m_offset, count);
    m_offset += count;
    return taken;
}

std::uint32_t MemoByteCursor::stringLength(MemoString::Encoding &encoding)
{
    encoding = MemoString::Encoding::Windows1252;
    std::uint32_t length = byte();
    // Byte 05 is length 5. FF 34 12 is 1234. FF FF FF is followed by a four-byte length. FF FE FF
    // is the UTF-16 marker and then a length byte.
    if (length < 0xFF)
        return length;
    length = shortValue();
    if (length == 0xFFFE) {
        // The marker is not repeated: after it, FFFE is a length like any other.
        encoding = MemoString::Encoding::Utf16;
        length = byte();
        if (length < 0xFF)
            return length;
        length = shortValue();
    }
    if (length < 0xFFFF)
        return length;
    return longValue();
}

MemoString MemoByteCursor::string()
{
    const std::size_t start = m_offset;
    MemoString string;
    const std::uint64_t length = stringLength(string.encoding);
    // The count is widened to 64 bits so that doubling it for UTF-16, whose units take two bytes
    // each, cannot overflow.
    const std::uint64_t size = string.encoding == MemoString::Encoding::Utf16 ? 2 * length : length;
    // This check comes before bytes() so that the fault is StringPastEnd at the length's first
    // byte, not Truncated.
    if (size > bytesLeft())
        fail(MemoFileFault::StringPastEnd, start);
    string.bytes = bytes(static_cast<std::size_t>(size));
    return string;
}

} // namespace notepack
