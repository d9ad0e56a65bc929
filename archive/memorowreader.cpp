// SPDX-License-Identifier: MIT
#include "memorowreader.h"

namespace notepack {
namespace {

// The field types whose values can be read; the desktop declares others
// (float, alpha, bit flags, repeating events) only for other kinds of data.
constexpr std::uint16_t kIntegerField = 1;
constexpr std::uint16_t kDateField = 3;
constexpr std::uint16_t kStringField = 5;
constexpr std::uint16_t kBooleanField = 6;

// Date fields are accepted here even though readRecord only checks them and never keeps their
// values.
bool isReadable(std::uint16_t type)
{
    return type == kIntegerField || type == kDateField || type == kStringField ||
           type == kBooleanField;
}

} // namespace

MemoRowReader MemoRowReader::read(MemoByteCursor &in)
{
    MemoRowReader reader;
    MemoRowLayout &layout = reader.m_layout;
    // The header is read as a long resource ID, a long count of fields, three long field
    // positions, then a short field count followed by one short type per field; the offsets are
    // kept so that a failure can point at the exact bytes.
    layout.resourceId = in.longValue();
    const std::size_t fieldsPerRowOffset = in.offset();
    const std::uint32_t fieldsPerRow = in.longValue();
    const std::size_t positionsOffset = in.offset();
    layout.recordIdField = in.longValue();
    layout.statusField = in.longValue();
    layout.positionField = in.longValue();
    const std::size_t fieldCountOffset = in.offset();
    const std::uint16_t fieldCount = in.shortValue();
    // The two counts must agree; the mismatch is reported at the long count.
    if (fieldsPerRow != fieldCount)
        MemoByteCursor::fail(MemoFileFault::FieldCountMismatch, fieldsPerRowOffset);
    // Grown a type at a time as it is read, so a count the file cannot back
    // claims no memory.
    for (std::uint16_t i = 0; i < fieldCount; ++i) {
        const std::size_t typeOffset = in.offset();
        const std::uint16_t type = in.shortValue();
        if (!isReadable(type))
            MemoByteCursor::fail(MemoFileFault::UnknownFieldType, typeOffset);
        layout.fieldTypes.push_back(type);
    }
    // Roles are assigned only once every type has been read, because the positions may name any
    // field.
    reader.assignRoles(positionsOffset, fieldCountOffset);
    return reader;
}

void MemoRowReader::assignRoles(std::size_t positionsOffset, std::size_t fieldCountOffset)
{
    const std::vector<std::uint16_t> &types = m_layout.fieldTypes;
    // Every field starts as Other, and a field's role is set only once, so a field left as Other
    // is free for a later role.
    m_roles.assign(types.size(), Role::Other);

    const std::uint32_t positioned[] = {m_layout.recordIdField, m_layout.statusField,
                                        m_layout.positionField};
    const Role positionedRoles[] = {Role::RecordId, Role::Status, Role::Position};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::uint32_t field = positioned[i];
        // Each positioned field must exist, be an integer, and not be claimed already, so two
        // positions naming the same field fail. The positions are three consecutive longs, so the
        // second is reported at positionsOffset + 4.
        if (field >= types.size() || types[field] != kIntegerField || m_roles[field] != Role::Other)
            MemoByteCursor::fail(MemoFileFault::FieldPosition, positionsOffset + 4 * i);
        m_roles[field] = positionedRoles[i];
    }

    // The memo's own fields follow in this order among the rest.
    const struct {
        Role role;
        std::uint16_t type;
    } memoFields[] = {{Role::Text, kStringField},
                      {Role::Private, kBooleanField},
                      {Role::Category, kIntegerField}};
    // Types start right after the two-byte field count, at two bytes each. With types
    // [1,1,1,5,6,1] and positions 0, 1 and 2, text becomes field 3, private field 4 and category
    // field 5.
    const std::size_t typesOffset = fieldCountOffset + 2;
    std::size_t field = 0;
    for (const auto &memoField : memoFields) {
        // Fields already given a role are skipped, so the memo's own fields may be interleaved
        // with the positioned ones.
        while (field < types.size() && m_roles[field] != Role::Other)
            ++field;
        // Running out of fields fails as a whole-layout fault at the field count; a field of the
        // wrong type fails at that field's own type.
        if (field == types.size())
            MemoByteCursor::fail(MemoFileFault::NotMemoLayout, fieldCountOffset);
        if (types[field] != memoField.type)
            MemoByteCursor::fail(MemoFileFault::NotMemoLayout, typesOffset + 2 * field);
        m_roles[field++] = memoField.role;
    }
}

std::uint64_t MemoRowReader::smallestRecordSize() const
{
    std::uint64_t size = 0;
    for (const std::uint16_t type : m_layout.fieldTypes)
        size += type == kStringField ? 4 + 4 + 1 : 4 + 4;
    return size;
}

MemoRecord MemoRowReader::readRecord(MemoByteCursor &in, std::uint32_t declaredCategories) const
{
    MemoRecord record;
    record.offset = in.offset();
    for (std::size_t i = 0; i < m_roles.size(); ++i) {
        const std::uint16_t type = m_layout.fieldTypes[i];
        const std::size_t typeOffset = in.offset();
        // Each record repeats each field's type, and it must match the layout read from the
        // header.
        if (in.longValue() != type)
            MemoByteCursor::fail(MemoFileFault::FieldTypeMismatch, typeOffset);
        if (type == kStringField) {
            const std::size_t prefixOffset = in.offset();
            if (in.longValue() != 0)
                MemoByteCursor::fail(MemoFileFault::StringPrefix, prefixOffset);
            const MemoString string = in.string();
            // Only the Text role keeps its string; any other string field is read past and
            // dropped.
            if (m_roles[i] == Role::Text)
                record.text = string;
            continue;
        }
        const std::size_t valueOffset = in.offset();
        const std::uint32_t value = in.longValue();
        switch (m_roles[i]) {
        case Role::RecordId:
            record.recordId = value;
            break;
        case Role::Status:
            record.status = value;
            break;
        case Role::Position:
            record.position = value;
            break;
        case Role::Private:
            // Any nonzero value counts as private.
            record.isPrivate = value != 0;
            break;
        case Role::Category:
            // The bound is tested first, so the shift only ever uses an index no higher than
            // kHighestCategoryIndex. With declaredCategories 0b101, index 2 is accepted and index
            // 1 fails.
            if (value > kHighestCategoryIndex || (declaredCategories >> value & 1) == 0)
                MemoByteCursor::fail(MemoFileFault::UnknownCategory, valueOffset);
            record.categoryIndex = value;
            break;
        case Role::Text:
        case Role::Other:
            break;
        }
    }
    return record;
}

} // namespace notepack
