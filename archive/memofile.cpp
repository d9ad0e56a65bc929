// SPDX-License-Identifier: MIT
#include "memofile.h"

namespace notepack {

const MemoCategory *MemoFile::category(std::uint32_t index) const
{
    // A linear search in file order: an index that no category declares, Unfiled's 0 among them,
    // gives null.
    for (const MemoCategory &category : categories) {
        if (category.index == index)
            return &category;
    }
    return nullptr;
}

} // namespace notepack
