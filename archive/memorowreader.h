// SPDX-License-Identifier: MIT
#pragma once

#include "memobytecursor.h"
#include "memofile.h"

#include <cstdint>
#include <vector>

namespace notepack {

// Reads the row layout that a memo file's header declares, then records by
// it. Each field of a record is its type, a long, then its value: a long for
// an integer, a date or a boolean; for a string a long holding 0, then the
// string. Fields beyond the memo's own are read and checked, then left out.
class MemoRowReader {
public:
    // Reads the layout from the resource ID to the last field type and checks
    // that the memo's fields are all there. Throws MemoFileProblem.
    static MemoRowReader read(MemoByteCursor &in);

    const MemoRowLayout &layout() const { return m_layout; }
    std::size_t fieldCount() const { return m_layout.fieldTypes.size(); }

    // No record by this layout takes fewer bytes.
    std::uint64_t smallestRecordSize() const;

    // Reads one record. declaredCategories has bit i set for each category
    // index i that a memo may name, Unfiled's bit 0 included. Throws
    // MemoFileProblem.
    MemoRecord readRecord(MemoByteCursor &in, std::uint32_t declaredCategories) const;

private:
    enum class Role : std::uint8_t { Other, RecordId, Status, Position, Text, Private, Category };

    void assignRoles(std::size_t positionsOffset, std::size_t fieldCountOffset);

    MemoRowLayout m_layout;
    std::vector<Role> m_roles; // one a field
};

} // namespace notepack
