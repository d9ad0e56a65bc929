// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The one message of the hand-over channel: the documents that a starting
// Notepack hands to the running one, as the bytes of their absolute paths. A
// fixed tag and the length come first, so that the receiver refuses what is
// not a hand-over, or is too long, before it keeps any of it.
class ChannelMessage {
public:
    // The longest list of paths taken; a longer message is refused unread.
    static constexpr std::uint64_t kMostPayloadBytes = 64ull * 1024 * 1024;
    // What the receiver answers once it has taken the documents.
    static constexpr std::string_view kAcknowledgement = "taken\n";

    static std::string encode(const std::vector<std::string> &documents);

    enum class State { Incomplete, Complete, Invalid };
    // Takes the next bytes as they arrive.
    State feed(std::string_view bytes);
    State state() const { return m_state; }
    // Once Complete: the documents, in the order sent.
    const std::vector<std::string> &documents() const { return m_documents; }

private:
    void decodePayload();

    std::string m_received;
    std::uint64_t m_payloadBytes = 0;
    State m_state = State::Incomplete;
    std::vector<std::string> m_documents;
};
