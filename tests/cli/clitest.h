// SPDX-License-Identifier: MIT
#pragma once

#include "archiveformat.h"
#include "childprocess.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Runs the built notepack-cli in a scratch folder of its own.
class CliTest : public testing::Test {
protected:
    ChildResult pack(const std::vector<std::string> &arguments,
                     const ChildOptions &options = {}) const
    {
        return runChild(NOTEPACK_CLI, arguments, m_folder.path(), options);
    }

    std::filesystem::path path(const std::filesystem::path &relative) const
    {
        return m_folder.path() / relative;
    }
    std::filesystem::path put(const std::filesystem::path &relative, std::string_view bytes) const
    {
        return m_folder.write(relative, bytes);
    }
    std::string read(const std::filesystem::path &relative) const
    {
        return ScratchFolder::read(path(relative));
    }
    // Every name in the folder, hidden ones too: a temporary file left
    // behind shows here.
    std::vector<std::string> entries(const std::filesystem::path &relative = {}) const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(path(relative)))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    // Every file below the folder with its content, by relative path; a link
    // is shown as "-> TARGET", and is not followed.
    std::map<std::string, std::string> filesBelow(const std::filesystem::path &relative) const
    {
        namespace fs = std::filesystem;
        std::map<std::string, std::string> files;
        const fs::path top = path(relative);
        for (auto it = fs::recursive_directory_iterator(top);
             it != fs::recursive_directory_iterator(); ++it) {
            const std::string name = it->path().lexically_relative(top).string();
            if (it->is_symlink())
                files[name] = "-> " + fs::read_symlink(it->path()).string();
            else if (it->is_regular_file())
                files[name] = ScratchFolder::read(it->path());
        }
        return files;
    }

    static std::string archiveOf(const std::vector<std::string> &memos)
    {
        std::string archive =
            notepack::MakeArchiveHeader(static_cast<std::int32_t>(memos.size()), "test");
        for (const std::string &memo : memos)
            notepack::appendMemoRecord(archive, memo);
        return archive;
    }
    static long lineCount(const std::string &text) { return std::ranges::count(text, '\n'); }

    ScratchFolder m_folder;
};
