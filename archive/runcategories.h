// SPDX-License-Identifier: MIT
#pragma once

#include "categoryregistry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace notepack {

// The categories of one conversion run. Every path's category is known from
// the start, so the run can refuse more categories than an archive holds
// before it reads a file, and write a header that declares them in the order
// of their first paths. The memos take their indexes in the order in which
// they are written; only a path that adds no memo can make that order differ,
// and finishHeader then declares the categories anew.
class RunCategories {
public:
    // pathCategories holds each path's category (Windows-1252, 1 to
    // kMaxCategoryNameLength bytes), or nothing for a run whose memos all go
    // to runCategory. Both must outlive this object.
    // Throws std::invalid_argument when pathCategories is neither empty nor
    // one name a path, and std::length_error for a name of the wrong length.
    RunCategories(const std::vector<std::string> &pathCategories, std::size_t pathCount,
                  std::string_view runCategory);

    // Every category asked for, in the order of first use, when there are
    // more than an archive holds; empty when they fit.
    const std::vector<std::string> &refused() const { return m_refused; }

    // The header for memoCount memos and the categories of every path.
    std::string header(std::int32_t memoCount) const;

    // The index of path i's category, for a memo of that path being written.
    std::uint32_t indexOfMemo(std::size_t i);

    // Makes the header at the start of archive, headerSize bytes long,
    // declare memoCount memos and the categories of the memos written.
    // Throws std::length_error for a memo count the format cannot hold.
    void finishHeader(std::string &archive, std::size_t headerSize, std::size_t memoCount) const;

private:
    std::string headerFor(std::int32_t memoCount, const std::vector<std::string> &names) const;

    const std::vector<std::string> &m_pathCategories;
    std::string_view m_runCategory;
    CategoryRegistry m_planned;
    CategoryRegistry m_written;
    std::vector<std::string> m_refused;
    // The category of the memo written last, asked for again by the next.
    const std::string *m_lastName = nullptr;
    std::uint32_t m_lastIndex = 0;
};

} // namespace notepack
