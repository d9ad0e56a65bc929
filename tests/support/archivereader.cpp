// SPDX-License-Identifier: MIT
#include "archivereader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// The limits are restated here rather than taken from the core, so that a
// wrong limit there shows up as a disagreement.
constexpr std::size_t kLongestMemo = 65533; // FFFE and FFFF are string markers
// Long category names must be 1 to this many bytes.
constexpr std::size_t kLongestCategoryName = 15;
// The short name must equal the first 8 bytes of the long name; a long name of 8 bytes or fewer is
// repeated whole, since substr stops at its end.
constexpr std::size_t kShortNameLength = 8;
// The header's entry count is this many per record: 3 records need an entry count of 18.
constexpr std::uint32_t kEntriesPerMemo = 6;
constexpr std::uint32_t kMostCategories = 15; // of 16 slots, one is Unfiled
// The category with index i has ID 130 + i − 1, so 3 categories have IDs 130 to 132 and a next
// free ID of 133.
constexpr std::uint32_t kFirstCategoryId = 130;

// Built with an explicit length of 4 so that its leading zero byte is part of the view; it is
// compared byte for byte.
constexpr std::string_view kVersionTag{"\x00\x01\x50\x4D", 4};
constexpr std::string_view kFileName = "C:\\puzzles.mpa";

// Thrown at the first deviation and caught by readArchive; it never leaves
// this file.
struct Deviation {
    // The whole message, field, byte offset and problem, as readArchive hands it back through
    // whyNot.
    std::string why;
};

// Reads fields one after the other. Each field is named as it starts, so that
// a deviation is reported as "<field> at byte <where it starts>: <problem>".
class Cursor {
public:
    // Only a view is kept: the bytes must outlive the cursor and every copy made of it.
    explicit Cursor(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_offset == m_bytes.size(); }

    // Put in front of every field's name; it says which record went wrong.
    void setContext(std::string context) { m_context = std::move(context); }

    // The start of the field is recorded here, so a failure reports where the field begins, not
    // how far its reading got.
    void startField(const std::string &name)
    {
        m_field = m_context + name;
        m_fieldStart = m_offset;
    }

    // Const, so a copy of the cursor kept from an earlier field can report that field once a later
    // check shows it wrong.
    [[noreturn]] void fail(const std::string &problem) const
    {
        throw Deviation{m_field + " at byte " + std::to_string(m_fieldStart) + ": " + problem};
    }

    std::string_view take(std::size_t count)
    {
        // The offset never passes the size, so this cannot wrap; with 2 bytes left and 4 needed
        // the message reads "truncated, 4 bytes needed but 2 left".
        const std::size_t left = m_bytes.size() - m_offset;
        if (left < count)
            fail("truncated, " + std::to_string(count) + " bytes needed but " +
                 std::to_string(left) + " left");
        const std::string_view taken = m_bytes.substr(m_offset, count);
        m_offset += count;
        return taken;
    }

    // Little-endian, like every number in the archive.
    std::uint32_t number(std::size_t width)
    {
        const std::string_view bytes = take(width);
        std::uint32_t value = 0;
        // The bytes are folded from the last to the first: 34 12 with a width of 2 gives 0x1234.
        for (std::size_t i = width; i-- > 0;)
            value = value << 8 | static_cast<unsigned char>(bytes[i]);
        return value;
    }

    void expectNumber(const std::string &name, std::size_t width, std::uint32_t expected)
    {
        startField(name);
        const std::uint32_t value = number(width);
        if (value != expected)
            fail(std::to_string(value) + " instead of " + std::to_string(expected));
    }

    void expectBytes(const std::string &name, std::string_view expected)
    {
        startField(name);
        if (take(expected.size()) != expected)
            fail("not the expected bytes");
    }

    // A length byte and that many bytes; FF would announce a longer form.
    std::string_view shortString(const std::string &name)
    {
        startField(name);
        const std::size_t length = number(1);
        if (length == 0xFF)
            fail("length byte FF, not a short-form string");
        return take(length);
    }

private:
    std::string_view m_bytes;
    std::size_t m_offset = 0;
    std::string m_context;
    std::string m_field;
    // Where the field in m_field starts, given in every failure message.
    std::size_t m_fieldStart = 0;
};

// Where each category is declared, and the highest index a memo used so far.
struct CategoryUse {
    // Cursor copies taken just after each category's index was read, still naming that field, so
    // an unused category can be reported at its own declaration.
    std::vector<Cursor> declarations;
    // Stays 0 until a memo is read, and stays 0 in a plain archive, whose records never update it.
    std::uint32_t highestUsed = 0;
};

void readCategory(Cursor &in, ParsedArchive &archive, CategoryUse &use, const std::string &context)
{
    // The expected index is one more than the categories read so far, so the declarations must run
    // 1, 2, 3 in order.
    const std::uint32_t index = static_cast<std::uint32_t>(archive.categoryNames.size()) + 1;
    in.setContext(context);
    in.expectNumber("category index", 4, index);
    use.declarations.push_back(in);
    in.expectNumber("category ID", 4, kFirstCategoryId + index - 1);
    in.expectNumber("category dirty flag", 4, 1);

    const std::string_view name = in.shortString("long category name");
    if (name.empty() || name.size() > kLongestCategoryName)
        in.fail(std::to_string(name.size()) + " bytes long, not 1 to 15");
    if (in.shortString("short category name") != name.substr(0, kShortNameLength))
        in.fail("not the first 8 bytes of the long name");
    archive.categoryNames.emplace_back(name);
    // Cleared so the header fields after the categories carry no category prefix.
    in.setContext({});
}

void readHeader(Cursor &in, ParsedArchive &archive, CategoryUse &use, bool categorized)
{
    in.expectBytes("version tag", kVersionTag);
    if (in.shortString("file name") != kFileName)
        in.fail("not C:\\puzzles.mpa");
    if (!in.shortString("table string").empty())
        in.fail("not empty");
    // A plain archive declares exactly one category, with a next free ID of 131.
    if (!categorized) {
        in.expectNumber("next free category ID", 4, 131);
        in.expectNumber("category count", 4, 1);
        readCategory(in, archive, use, {});
    } else {
        in.startField("next free category ID");
        // Kept so that a wrong next free ID is reported at its own field, though it can be checked
        // only once the count after it is known.
        const Cursor atNextFreeId = in;
        const std::uint32_t nextFreeId = in.number(4);
        in.startField("category count");
        const std::uint32_t count = in.number(4);
        if (count < 1 || count > kMostCategories)
            in.fail(std::to_string(count) + ", not 1 to 15");
        if (nextFreeId != kFirstCategoryId + count)
            atNextFreeId.fail(std::to_string(nextFreeId) + " instead of " +
                              std::to_string(kFirstCategoryId + count));
        for (std::uint32_t i = 1; i <= count; ++i)
            readCategory(in, archive, use, "category " + std::to_string(i) + ", ");
    }
    // There is always at least one name here: a plain archive reads one category and a categorized
    // one needs a count of 1 or more.
    archive.categoryName = archive.categoryNames.front();

    in.expectNumber("resource ID", 4, 64);
    in.expectNumber("fields a row", 4, 6);
    in.expectNumber("field position 0", 4, 0);
    in.expectNumber("field position 1", 4, 1);
    in.expectNumber("field position 2", 4, 2);
    in.expectNumber("field type count", 2, 6);
    // Integer, integer, integer, string, boolean, integer.
    const std::uint32_t fieldTypes[] = {1, 1, 1, 5, 6, 1};
    for (std::size_t i = 0; i < 6; ++i)
        in.expectNumber("field type " + std::to_string(i + 1), 2, fieldTypes[i]);
}

std::string readRecord(Cursor &in, ParsedArchive &archive, CategoryUse &use, bool categorized)
{
    // Each field is its type, then its value.
    in.expectNumber("record ID field type", 4, 1);
    in.expectNumber("record ID", 4, 0);
    in.expectNumber("status field type", 4, 1);
    in.expectNumber("status", 4, 1);
    in.expectNumber("position field type", 4, 1);
    in.expectNumber("position", 4, 0);
    in.expectNumber("text field type", 4, 5);
    in.expectNumber("long before the text", 4, 0);
    // Records always use the long form: FF, then a 2-byte length.
    in.expectNumber("long-form marker", 1, 0xFF);
    in.startField("text length");
    const std::size_t length = in.number(2);
    if (length > kLongestMemo)
        in.fail(std::to_string(length) + ", longer than 65533");
    in.startField("text");
    std::string text(in.take(length));
    in.expectNumber("private field type", 4, 6);
    // A plain record must be public and in category 1, and gets the default fields, which say the
    // same.
    if (!categorized) {
        in.expectNumber("private flag", 4, 0);
        in.expectNumber("category field type", 4, 1);
        in.expectNumber("category index of the memo", 4, 1);
        archive.memoFields.push_back({});
        return text;
    }
    in.startField("private flag");
    const std::uint32_t isPrivate = in.number(4);
    if (isPrivate > 1)
        in.fail(std::to_string(isPrivate) + ", not 0 or 1");
    in.expectNumber("category field type", 4, 1);
    in.startField("category index of the memo");
    const std::uint32_t category = in.number(4);
    if (category < 1 || category > archive.categoryNames.size())
        in.fail(std::to_string(category) + ", not 1 to " +
                std::to_string(archive.categoryNames.size()));
    // A memo may open at most the next unused category: after memos in 1 and 2, one in 3 passes
    // and one in 4 fails.
    if (category > use.highestUsed + 1)
        in.fail(std::to_string(category) + " before any memo of category " +
                std::to_string(use.highestUsed + 1));
    use.highestUsed = std::max(use.highestUsed, category);
    archive.memoFields.push_back({.category = category, .isPrivate = isPrivate == 1});
    return text;
}

std::optional<ParsedArchive> read(std::string_view bytes, std::string *whyNot, bool categorized)
{
    ParsedArchive archive;
    CategoryUse use;
    try {
        Cursor in(bytes);
        readHeader(in, archive, use, categorized);
        in.startField("entry count");
        const std::uint32_t entryCount = in.number(4);
        // Copied after the count is read, still naming it, so a count that disagrees with the
        // records found is reported at the count.
        const Cursor atEntryCount = in;
        // Records are read until the bytes end, so any trailing bytes must form a whole, valid
        // record.
        while (!in.atEnd()) {
            in.setContext("record " + std::to_string(archive.memos.size() + 1) + ", ");
            archive.memos.push_back(readRecord(in, archive, use, categorized));
        }
        // 64 bits, so that no number of records can wrap around to a match.
        const std::uint64_t present = std::uint64_t{kEntriesPerMemo} * archive.memos.size();
        if (entryCount != present)
            atEntryCount.fail(std::to_string(entryCount) + " for " +
                              std::to_string(archive.memos.size()) + " records, not " +
                              std::to_string(present));
        // As no memo can skip a category, every category up to highestUsed is used and the first
        // unused one is at the 0-based position highestUsed: 3 categories with highest used 2
        // report category 3, and with no memos category 1 is reported.
        if (use.declarations.size() > 1 && use.highestUsed < use.declarations.size())
            use.declarations[use.highestUsed].fail("no memo is in this category");
    } catch (const Deviation &deviation) {
        if (whyNot)
            *whyNot = deviation.why;
        return std::nullopt;
    }
    // Cleared on success, so a caller reusing the string finds no message left from an earlier
    // failure.
    if (whyNot)
        whyNot->clear();
    return archive;
}

} // namespace

std::optional<ParsedArchive> readArchive(std::string_view bytes, std::string *whyNot)
{
    // A plain archive: one category, every memo public.
    return read(bytes, whyNot, false);
}

std::optional<ParsedArchive> readCategorizedArchive(std::string_view bytes, std::string *whyNot)
{
    // Reads with the category and private-flag checks.
    return read(bytes, whyNot, true);
}
