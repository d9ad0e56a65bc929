// SPDX-License-Identifier: MIT
#include "runcategories.h"

#include "archiveformat.h"

#include <limits>
#include <stdexcept>

namespace notepack {

RunCategories::RunCategories(const std::vector<std::string> &pathCategories, std::size_t pathCount,
                             std::string_view runCategory)
    : m_pathCategories(pathCategories)
    , m_runCategory(runCategory)
{
    if (!pathCategories.empty() && pathCategories.size() != pathCount)
        throw std::invalid_argument("a run needs one category a path, or none");
    const std::string *previous = nullptr;
    for (const std::string &name : pathCategories) {
        // Paths of one folder come in a row: most repeat the category before.
        if (previous && name == *previous)
            continue;
        previous = &name;
        try {
            m_planned.indexOf(name);
        } catch (const CategoryRegistry::TooManyError &error) {
            // The registry remembers what it refused: the last error names
            // every category.
            m_refused = error.names();
        }
    }
}

std::string RunCategories::headerFor(std::int32_t memoCount,
                                     const std::vector<std::string> &names) const
{
    // A run without memos of its own categories has the run's category, as
    // a run in one category always has.
    if (names.empty())
        return MakeArchiveHeader(memoCount, m_runCategory);
    return MakeArchiveHeader(memoCount, names);
}

std::string RunCategories::header(std::int32_t memoCount) const
{
    return headerFor(memoCount, m_planned.names());
}

std::uint32_t RunCategories::indexOfMemo(std::size_t i)
{
    if (m_pathCategories.empty())
        return 1;
    const std::string &name = m_pathCategories[i];
    if (!m_lastName || name != *m_lastName) {
        m_lastIndex = m_written.indexOf(name);
        m_lastName = &name;
    }
    return m_lastIndex;
}

void RunCategories::finishHeader(std::string &archive, std::size_t headerSize,
                                 std::size_t memoCount) const
{
    if (memoCount > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("too many memos for one archive");
    const auto count = static_cast<std::int32_t>(memoCount);
    if (m_written.names() == m_planned.names())
        setArchiveMemoCount(archive, headerSize, count);
    else
        archive.replace(0, headerSize, headerFor(count, m_written.names()));
}

} // namespace notepack
