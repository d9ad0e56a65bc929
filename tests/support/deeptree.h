// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A chain of folders deeper than the longest path the system takes
// (PATH_MAX), with a file at the bottom: made, and removed when it goes, a
// folder at a time, as no single path may name all of it.
class DeepTree {
public:
    // levels folders named name below base (which must exist), the last
    // holding bottom.txt with text.
    DeepTree(const std::filesystem::path &base, int levels, const std::string &name,
             std::string_view text);
    ~DeepTree();
    DeepTree(const DeepTree &) = delete;
    DeepTree &operator=(const DeepTree &) = delete;

    bool made() const { return m_made; }
    // Its path, longer than the system takes.
    const std::filesystem::path &bottomFile() const { return m_bottomFile; }

private:
    std::filesystem::path m_base;
    std::string m_name;
    std::filesystem::path m_bottomFile;
    bool m_made = false;
};
