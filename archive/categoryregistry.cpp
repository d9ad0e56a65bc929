// SPDX-License-Identifier: MIT
#include "categoryregistry.h"

#include "archiveformat.h"
#include "windows1252.h"

#include <algorithm>

namespace notepack {
namespace {

// Where a category of that name is in names, or names.size().
std::size_t find(const std::vector<std::string> &names, std::string_view name)
{
    // Case-insensitive linear search where the first match wins; with no match the result equals
    // names.size(), which callers test as "not found".
    const auto found = std::find_if(names.begin(), names.end(), [name](const std::string &known) {
        return equalIgnoringCase(known, name);
    });
    return static_cast<std::size_t>(found - names.begin());
}

} // namespace

CategoryRegistry::TooManyError::TooManyError(std::vector<std::string> names)
    : std::length_error("more than " + std::to_string(kMaxCategoryCount) + " categories")
    , m_names(std::move(names))
{
}

std::uint32_t CategoryRegistry::indexOf(std::string_view name)
{
    if (name.empty() || name.size() > kMaxCategoryNameLength)
        throw std::length_error("a category name must be 1 to 15 bytes");
    const std::size_t found = find(m_names, name);
    // The index is the position plus one, so with names {"Work", "home"} asking for "HOME" finds
    // position 1 and returns 2, keeping the stored spelling "home".
    if (found < m_names.size())
        return static_cast<std::uint32_t>(found + 1);
    // At fifteen nothing is added, and a refused name is stored once however it is cased. The
    // error lists the fifteen first and then every refused name so far.
    if (m_names.size() == kMaxCategoryCount) {
        if (find(m_refused, name) == m_refused.size())
            m_refused.emplace_back(name);
        std::vector<std::string> all = m_names;
        all.insert(all.end(), m_refused.begin(), m_refused.end());
        throw TooManyError(std::move(all));
    }
    m_names.emplace_back(name);
    return static_cast<std::uint32_t>(m_names.size());
}

} // namespace notepack
