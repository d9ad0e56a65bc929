// SPDX-License-Identifier: MIT
#pragma once

#include "memopreparer.h"
#include "memotext.h"
#include "systemfiles.h"
#include "textfilereader.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace notepack {

class RunCategories;

// Reads the files of a conversion run one after another and appends the
// memos of each to the archive, as the run's memo options and categories
// ask. When the options leave texts as they are, each text is converted
// straight into its record.
class MemoAppender {
public:
    struct Memo {
        TextFileReader::Result read;
        PreparedMemo prepared; // of a file that adds a memo
    };

    // With a split, files up to kMaxSplitFileBytes are read. leaveOut, if
    // given, is the file that adds no memo (see TextFileReader).
    // Throws std::out_of_range for a split limit outside kMinSplitBytes to
    // kMaxSplitBytes.
    MemoAppender(const MemoOptions &options, RunCategories &categories,
                 const systemfiles::FileIdentity *leaveOut);

    // Appends the memos of the file at path, the run's path number pathIndex
    // counting from 0. A file too long for its memos, or whose memo the
    // options would make too long, appends nothing (prepared.recordCount is
    // 0 though it adds a memo).
    Memo append(std::string &archive, const std::string &path, std::size_t pathIndex);

    // Whether a file read with that status is packed: one that cannot be
    // read is, as an empty text.
    static bool addsMemo(MemoText::Status status)
    {
        return status == MemoText::Status::Loaded || status == MemoText::Status::Unreadable;
    }

private:
    Memo appendAsRead(std::string &archive, const std::string &path, std::size_t pathIndex);
    Memo appendPrepared(std::string &archive, const std::string &path, std::size_t pathIndex);

    MemoPreparer m_preparer;
    RunCategories &m_categories;
    TextFileReader m_reader;
    const systemfiles::FileIdentity *m_leaveOut;
    std::string m_text; // of the file being read, when the options change it
};

// The last part of a path, without asking the system.
std::string_view fileNameOfPath(std::string_view path);

} // namespace notepack
