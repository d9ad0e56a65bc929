// SPDX-License-Identifier: MIT
#pragma once

#include "archiveformat.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The archive the core's writer makes of a category and memo texts.
inline std::string archiveOf(std::string_view category, const std::vector<std::string> &memos)
{
    std::string archive =
        notepack::MakeArchiveHeader(static_cast<std::int32_t>(memos.size()), category);
    for (const std::string &memo : memos)
        notepack::appendMemoRecord(archive, memo);
    return archive;
}

// The 256 byte values in order: a text that every byte-wise step must keep.
inline std::string everyByteValue()
{
    std::string text;
    for (int value = 0; value < 256; ++value)
        text.push_back(static_cast<char>(value));
    return text;
}
