// SPDX-License-Identifier: MIT
#include "memofilebuilder.h"

#include <stdexcept>

namespace memofixture {
namespace {

// Appends the low width bytes of value, least significant first. For example, 0x1234 with width 2
// gives 34 12. Bits above the width are dropped.
void appendNumber(std::string &out, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

} // namespace

std::string shortForm(std::string_view text)
{
    // ansiString moves to the 2-byte form at 255. A length byte of 255 would be the FF that begins
    // the longer forms.
    if (text.size() > 254)
        throw std::length_error("too long for the short form");
    std::string out(1, static_cast<char>(text.size()));
    out += text;
    return out;
}

std::string wordForm(std::string_view text)
{
    // This bound matches ansiString, which sends 0xFFFE bytes and up to the 4-byte form.
    if (text.size() > 0xFFFD)
        throw std::length_error("too long for the 2-byte form");
    std::string out = "\xFF";
    appendNumber(out, text.size(), 2);
    out += text;
    return out;
}

std::string longForm(std::string_view text)
{
    std::string out = "\xFF\xFF\xFF";
    appendNumber(out, text.size(), 4);
    out += text;
    return out;
}

std::string ansiString(std::string_view text)
{
    // Traced: 254 bytes give FE and the text; 255 bytes give FF FF 00 and the text; 0xFFFE bytes
    // give FF FF FF FE FF 00 00 and the text.
    if (text.size() < 0xFF)
        return shortForm(text);
    if (text.size() < 0xFFFE)
        return wordForm(text);
    return longForm(text);
}

std::string utf16String(std::u16string_view units, bool longLength)
{
    // The length counts code units, not bytes. Three units give FF FE FF 03 and six bytes; 300
    // units give FF FE FF FF 2C 01 and 600 bytes. longLength forces the 4-byte form even for short
    // text.
    std::string out = "\xFF\xFE\xFF";
    if (longLength) {
        out += "\xFF\xFF\xFF";
        appendNumber(out, units.size(), 4);
    } else if (units.size() < 0xFF) {
        appendNumber(out, units.size(), 1);
    } else if (units.size() < 0xFFFF) {
        out += "\xFF";
        appendNumber(out, units.size(), 2);
    } else {
        out += "\xFF\xFF\xFF";
        appendNumber(out, units.size(), 4);
    }
    return out + utf16Bytes(units);
}

std::string utf16Bytes(std::u16string_view units)
{
    std::string out;
    // Each unit is written low byte first, so u'A' becomes 41 00.
    for (const char16_t unit : units)
        appendNumber(out, unit, 2);
    return out;
}

// These are the type codes build() writes: 1 for an integer, 6 for a boolean, 3 for a date and 5
// for a string. A string field keeps value 0 and a stringPrefix of 0, and carries its whole
// encoded text.
Field integer(std::uint32_t value)
{
    return {1, value};
}
Field boolean(bool value)
{
    return {6, value ? 1u : 0u};
}
Field date(std::uint32_t value)
{
    return {3, value};
}
Field string(std::string whole)
{
    return {5, 0, std::move(whole)};
}

// The fields come in the order of the default fieldTypes {1, 1, 1, 5, 6, 1}.
std::vector<Field> memo(std::uint32_t recordId, std::uint32_t status, std::uint32_t position,
                        std::string text, bool isPrivate, std::uint32_t category)
{
    return {integer(recordId),       integer(status),    integer(position),
            string(std::move(text)), boolean(isPrivate), integer(category)};
}

// Parts are written in file order, with every number little-endian. Offsets are taken just before
// each part, so a test can patch any part with putLong afterwards. Header strings are copied
// exactly as given, already encoded.
MemoFileImage build(const MemoFileSpec &spec)
{
    MemoFileImage image;
    std::string &out = image.bytes;
    out += spec.versionTag;
    out += spec.fileName;
    out += spec.tableString;
    appendNumber(out, spec.nextFreeCategoryId, 4);
    image.categoryCountOffset = out.size();
    // countCategories set writes the real number of categories. Otherwise categoryCount is
    // written, which may disagree with the categories that follow.
    appendNumber(out, spec.countCategories ? spec.categories.size() : spec.categoryCount, 4);
    for (const Category &category : spec.categories) {
        image.categoryOffsets.push_back(out.size());
        appendNumber(out, category.index, 4);
        appendNumber(out, category.id, 4);
        appendNumber(out, category.dirty, 4);
        out += category.name;
        out += category.shortName;
    }
    image.layoutOffset = out.size();
    appendNumber(out, spec.resourceId, 4);
    appendNumber(out, spec.fieldsPerRowFromTypes ? spec.fieldTypes.size() : spec.fieldsPerRow, 4);
    for (const std::uint32_t position : spec.positions)
        appendNumber(out, position, 4);
    image.fieldCountOffset = out.size();
    appendNumber(out, spec.fieldTypes.size(), 2);
    for (const std::uint16_t type : spec.fieldTypes)
        appendNumber(out, type, 2);
    image.entryCountOffset = out.size();
    // The count is of fields, not records: two records with six types give 12.
    appendNumber(
        out, spec.countEntries ? spec.records.size() * spec.fieldTypes.size() : spec.entryCount, 4);
    for (const std::vector<Field> &record : spec.records) {
        image.recordOffsets.push_back(out.size());
        std::vector<std::size_t> &fieldOffsets = image.fieldOffsets.emplace_back();
        for (const Field &field : record) {
            fieldOffsets.push_back(out.size());
            appendNumber(out, field.type, 4);
            // The layout follows each field's own type, not spec.fieldTypes. Type 5 writes a
            // 4-byte prefix and then the whole string; any other type writes a 4-byte value.
            if (field.type == 5) {
                appendNumber(out, field.stringPrefix, 4);
                out += field.string;
            } else {
                appendNumber(out, field.value, 4);
            }
        }
    }
    return image;
}

void putLong(std::string &bytes, std::size_t offset, std::uint32_t value)
{
    // at() throws std::out_of_range instead of growing the string. Bytes before the first
    // out-of-range one are already written by then.
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + i) = static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace memofixture
