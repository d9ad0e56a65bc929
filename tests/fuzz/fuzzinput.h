// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// A fuzzer's input read front to back; past its end every byte is 0.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_pos == m_size; }
    unsigned byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Little-endian, like the archive's numbers.
    std::uint32_t number(int width)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return value;
    }

    // Up to count bytes: fewer where the input ends.
    std::string bytes(std::size_t count)
    {
        count = std::min(count, m_size - m_pos);
        std::string taken(reinterpret_cast<const char *>(m_data + m_pos), count);
        m_pos += count;
        return taken;
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// The pattern over and over, up to length bytes. The text doubles rather than
// grows a pattern at a time, which would be most of a run's time. An empty
// pattern would never fill it.
inline std::string repeated(std::string_view pattern, std::size_t length)
{
    if (pattern.empty() && length > 0)
        std::abort();
    std::string text;
    text.reserve(length);
    text.append(pattern.substr(0, length));
    while (text.size() < length)
        text.append(text, 0, std::min(text.size(), length - text.size()));
    return text;
}
