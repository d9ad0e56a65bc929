// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace notepack {

// The categories of one archive, numbered in the order in which they are
// first asked for, so that the header can declare them in the order of their
// first memos. Names equal apart from letter case (equalIgnoringCase) are one
// category, which keeps the spelling it was first asked for with.
class CategoryRegistry {
public:
    // Thrown for a category beyond the archive's fifteen.
    class TooManyError : public std::length_error {
    public:
        explicit TooManyError(std::vector<std::string> names);
        // Every category asked for so far, in Windows-1252, in the order of
        // first use: the fifteen that fit, then those refused. The callers
        // word them for their users.
        const std::vector<std::string> &names() const { return m_names; }

    private:
        std::vector<std::string> m_names;
    };

    // The index, 1 to kMaxCategoryCount, of the category named name
    // (Windows-1252, 1 to kMaxCategoryNameLength bytes), added when it is new.
    // Throws TooManyError when it would be a sixteenth category; the names it
    // refuses are remembered, so that a caller that goes on through its
    // memos gets an error naming them all. Throws std::length_error for a
    // name of the wrong length.
    std::uint32_t indexOf(std::string_view name);

    // The categories so far, index 1 first: what the header declares.
    const std::vector<std::string> &names() const { return m_names; }

private:
    std::vector<std::string> m_names;
    std::vector<std::string> m_refused;
};

} // namespace notepack
