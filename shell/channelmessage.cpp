// SPDX-License-Identifier: MIT
#include "channelmessage.h"

#include <algorithm>

namespace {

// The tag names the message and its layout: a tag, the payload's length in
// 8 bytes, least significant first, then each absolute path followed by a
// zero byte, which no path holds.
constexpr std::string_view kTag = "notepack open 1\n";
constexpr std::size_t kLengthBytes = 8;
constexpr std::size_t kHeaderBytes = kTag.size() + kLengthBytes;

} // namespace

std::string ChannelMessage::encode(const std::vector<std::string> &documents)
{
    std::string payload;
    for (const std::string &document : documents) {
        payload += document;
        payload += '\0';
    }
    std::string message(kTag);
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        message +=
            static_cast<char>((static_cast<std::uint64_t>(payload.size()) >> (8 * i)) & 0xFF);
    return message + payload;
}

ChannelMessage::State ChannelMessage::feed(std::string_view bytes)
{
    if (m_state != State::Incomplete)
        return m_state = bytes.empty() ? m_state : State::Invalid;
    const std::size_t tagSeen = std::min(m_received.size(), kTag.size());
    m_received += bytes;
    // The tag is checked as it arrives, so that garbage is refused at once.
    const std::size_t tagHere = std::min(m_received.size(), kTag.size());
    if (m_received.compare(tagSeen, tagHere - tagSeen, kTag, tagSeen, tagHere - tagSeen) != 0)
        return m_state = State::Invalid;
    if (m_received.size() < kHeaderBytes)
        return m_state;
    m_payloadBytes = 0;
    for (std::size_t i = 0; i < kLengthBytes; ++i)
        m_payloadBytes |=
            static_cast<std::uint64_t>(static_cast<unsigned char>(m_received[kTag.size() + i]))
            << (8 * i);
    if (m_payloadBytes > kMostPayloadBytes || m_received.size() > kHeaderBytes + m_payloadBytes)
        return m_state = State::Invalid;
    if (m_received.size() == kHeaderBytes + m_payloadBytes)
        decodePayload();
    return m_state;
}

void ChannelMessage::decodePayload()
{
    const std::string_view payload = std::string_view(m_received).substr(kHeaderBytes);
    if (!payload.empty() && payload.back() != '\0') {
        m_state = State::Invalid;
        return;
    }
    std::size_t start = 0;
    while (start < payload.size()) {
        const std::size_t end = payload.find('\0', start);
        const std::string_view document = payload.substr(start, end - start);
        // Relative paths would mean the receiver's working folder.
        if (!document.starts_with('/')) {
            m_state = State::Invalid;
            m_documents.clear();
            return;
        }
        m_documents.emplace_back(document);
        start = end + 1;
    }
    m_received.clear();
    m_received.shrink_to_fit();
    m_state = State::Complete;
}
