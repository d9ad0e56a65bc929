// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes memo data files for tests, field by field, the way the desktop
// software lays them out; every part can be set to what a test needs,
// broken included. Written apart from the core's reader, from the format's
// description, so that the two check each other.
namespace memofixture {

// Strings in the forms of the desktop's class library. Each result is the
// whole string: its length prefix and its bytes.
std::string shortForm(std::string_view text);  // length byte (0 to 254)
std::string wordForm(std::string_view text);   // FF, 2-byte length
std::string longForm(std::string_view text);   // FF FF FF, 4-byte length
std::string ansiString(std::string_view text); // the shortest of the three
// UTF-16: FF FE FF, then the number of code units in the shortest form, or in
// the 4-byte form when asked, then the units, little-endian.
std::string utf16String(std::u16string_view units, bool longLength = false);
// The units alone, little-endian, as a string's bytes hold them.
std::string utf16Bytes(std::u16string_view units);

struct Field {
    std::uint32_t type = 1;
    std::uint32_t value = 0;        // for every type but a string
    std::string string = {};        // for a string: the whole string, prefix and all
    std::uint32_t stringPrefix = 0; // the long in front of a string
};
Field integer(std::uint32_t value);
Field boolean(bool value);
Field date(std::uint32_t value);
Field string(std::string whole);

struct Category {
    std::uint32_t index = 1;
    std::uint32_t id = 128;
    std::uint32_t dirty = 0;
    std::string name = ansiString("Business"); // whole strings
    std::string shortName = ansiString("Business");
};

// A record of the usual layout: record ID, status, position, text, private,
// category.
std::vector<Field> memo(std::uint32_t recordId, std::uint32_t status, std::uint32_t position,
                        std::string text, bool isPrivate, std::uint32_t category);

struct MemoFileSpec {
    std::string versionTag{"\x00\x01\x50\x4D", 4};
    std::string fileName = ansiString("C:\\Palm\\SmithJ\\memopad\\MemoPad.dat");
    std::string tableString = ansiString("");
    std::uint32_t nextFreeCategoryId = 133;
    std::vector<Category> categories;
    bool countCategories = true; // false: categoryCount is written instead
    std::uint32_t categoryCount = 0;
    std::uint32_t resourceId = 54;
    std::vector<std::uint16_t> fieldTypes = {1, 1, 1, 5, 6, 1};
    bool fieldsPerRowFromTypes = true; // false: fieldsPerRow is written instead
    std::uint32_t fieldsPerRow = 0;
    std::uint32_t positions[3] = {0, 1, 2}; // record ID, status, position
    bool countEntries = true;               // false: entryCount is written instead
    std::uint32_t entryCount = 0;
    std::vector<std::vector<Field>> records;
};

// The bytes, and where some of their parts start.
struct MemoFileImage {
    std::string bytes;
    std::size_t categoryCountOffset = 0;
    std::vector<std::size_t> categoryOffsets;
    std::size_t layoutOffset = 0; // the resource ID
    std::size_t fieldCountOffset = 0;
    std::size_t entryCountOffset = 0;
    std::vector<std::size_t> recordOffsets;
    // Of each record's fields: where the field's type starts.
    std::vector<std::vector<std::size_t>> fieldOffsets;
};

MemoFileImage build(const MemoFileSpec &spec);

// Little-endian numbers, for patching images.
void putLong(std::string &bytes, std::size_t offset, std::uint32_t value);

} // namespace memofixture
