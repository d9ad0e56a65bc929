// SPDX-License-Identifier: MIT
// Feeds memo files to the reader: the input's bytes as they are, and a file
// that the input describes, built field by field with the tests' own builder
// (random bytes seldom get past the header). The described file must read
// back as described; cut short it must be refused; with one byte changed it
// must be read or refused cleanly. Whatever is read must give well-formed
// UTF-8 that the packer's conversion turns back into the stored bytes.
#include "fuzzinput.h"
#include "memofilebuilder.h"
#include "memofilereader.h"
#include "memostringtext.h"
#include "utf8.h"
#include "windows1252.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace memofixture;
using notepack::MemoFile;
using notepack::MemoFileReading;
using notepack::MemoString;

namespace {

[[noreturn]] void fail(const char *what, const std::string &detail = {})
{
    std::fprintf(stderr, "memofile_fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

// One text an input may reach past 65,535 bytes; more would make runs slow
// without reaching more of the reader.
constexpr std::size_t kLongTextsAnInput = 1;
constexpr std::size_t kLongestText = 70000;
constexpr std::size_t kListedCharacters = 60;

// A string the input describes, as stored and as written.
struct Described {
    std::string bytes;
    MemoString::Encoding encoding = MemoString::Encoding::Windows1252;
    std::string whole;
};

class Describer {
public:
    explicit Describer(FuzzInput &in)
        : m_in(in)
    {
    }

    Described string()
    {
        const unsigned kind = m_in.byte();
        std::size_t length = m_in.byte() % 32;
        if (kind >= 0xFC && m_longTexts < kLongTextsAnInput) {
            ++m_longTexts;
            length = m_in.number(3) % (kLongestText + 1);
        }
        Described described;
        if (kind % 5 < 3) {
            described.bytes = repeated(patternOr("\xFF"), length);
            switch (kind % 5) {
            case 0:
                described.whole = ansiString(described.bytes);
                break;
            case 1:
                described.bytes.resize(std::min<std::size_t>(length, 0xFFFD));
                described.whole = wordForm(described.bytes);
                break;
            default:
                described.whole = longForm(described.bytes);
                break;
            }
            return described;
        }
        // Any units, lone surrogates included.
        const std::string pattern = patternOr(std::string_view("\x00\xD8", 2));
        const std::string bytes =
            repeated(pattern.size() % 2 ? pattern + pattern : pattern, 2 * length);
        std::u16string units;
        for (std::size_t i = 0; i < bytes.size(); i += 2)
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
        described.bytes = bytes;
        described.encoding = MemoString::Encoding::Utf16;
        described.whole = utf16String(units, kind % 5 == 4);
        return described;
    }

private:
    std::string patternOr(std::string_view fallback)
    {
        const std::string pattern = m_in.bytes(1 + m_in.byte() % 4);
        return pattern.empty() ? std::string(fallback) : pattern;
    }

    FuzzInput &m_in;
    std::size_t m_longTexts = 0;
};

// Each string's UTF-8 is well formed; a Windows-1252 one converts back to
// its bytes; the first line is the text's start, cut at a line end or at the
// limit. Of a long string only the start is checked: the conversions are the
// text fuzzer's business, and checking all of it would be most of a run.
constexpr std::size_t kCheckedTextBytes = 4096;

void checkText(MemoString string)
{
    if (string.bytes.size() > kCheckedTextBytes)
        string.bytes = string.bytes.substr(0, kCheckedTextBytes);
    const std::string utf8 = notepack::utf8Text(string);
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < utf8.size(); ++characters) {
        if (!notepack::decodeUtf8(utf8, pos))
            fail("utf8Text gave malformed UTF-8");
    }
    if (string.encoding == MemoString::Encoding::Windows1252) {
        if (characters != string.bytes.size())
            fail("a Windows-1252 byte did not become one character");
        std::string back;
        notepack::appendFileTextAsWindows1252(back, utf8);
        if (back != string.bytes)
            fail("the packer's conversion did not give the stored bytes back");
    }
    const std::string line = notepack::firstLineUtf8(string, kListedCharacters);
    if (!utf8.starts_with(line) || line.find_first_of("\r\n") != std::string::npos)
        fail("the first line is not the start of the text before a line end");
    std::size_t lineCharacters = 0;
    for (std::size_t pos = 0; pos < line.size(); ++lineCharacters)
        notepack::decodeUtf8(line, pos);
    const bool atLineEnd =
        line.size() == utf8.size() || utf8[line.size()] == '\r' || utf8[line.size()] == '\n';
    if (lineCharacters > kListedCharacters || (lineCharacters < kListedCharacters && !atLineEnd))
        fail("the first line stops short of a line end or the limit");
}

bool within(std::string_view part, std::string_view whole)
{
    return part.empty() || (part.data() >= whole.data() &&
                            part.data() + part.size() <= whole.data() + whole.size());
}

void checkRead(const MemoFile &file, std::string_view bytes)
{
    std::size_t lastOffset = 0;
    for (const notepack::MemoRecord &record : file.records) {
        if (record.offset < lastOffset || record.offset >= bytes.size())
            fail("record offsets out of order");
        lastOffset = record.offset + 1;
        if (record.categoryIndex != notepack::kUnfiledCategoryIndex &&
            !file.category(record.categoryIndex))
            fail("a memo in an undeclared category was read");
        if (!within(record.text.bytes, bytes))
            fail("a text lies outside the file");
        checkText(record.text);
    }
    for (const notepack::MemoCategory &category : file.categories)
        checkText(category.name);
    checkText(file.fileName);
}

// Reads any bytes: a reading is checked, a refusal must lie within the file.
void checkReading(std::string_view bytes)
{
    const MemoFileReading reading = notepack::readMemoFile(bytes);
    if (reading.file)
        checkRead(*reading.file, bytes);
    else if (reading.problem.offset > bytes.size())
        fail("a fault placed past the end of the file");
}

struct DescribedRecord {
    std::vector<Field> fields;
    std::uint32_t recordId, status, position, category;
    bool isPrivate;
    Described text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkReading({reinterpret_cast<const char *>(data), size});
    if (size == 0)
        return 0;

    FuzzInput in(data, size);
    Describer describer(in);
    MemoFileSpec spec;
    spec.fileName = describer.string().whole;

    // Distinct indexes from 1 to 15, picked by the input.
    std::vector<std::uint32_t> unused;
    for (std::uint32_t index = 1; index <= 15; ++index)
        unused.push_back(index);
    std::vector<std::uint32_t> declared = {notepack::kUnfiledCategoryIndex};
    std::vector<Described> names;
    for (unsigned count = in.byte() % 16; count > 0; --count) {
        const std::size_t pick = in.byte() % unused.size();
        const Described name = describer.string();
        spec.categories.push_back(
            {unused[pick], in.number(4), in.number(4), name.whole, ansiString("s")});
        names.push_back(name);
        declared.push_back(unused[pick]);
        unused.erase(unused.begin() + static_cast<std::ptrdiff_t>(pick));
    }

    // The memo's fields in order, extra fields after them, and the record ID,
    // status and position fields put in anywhere.
    const std::uint16_t kTypes[] = {1, 3, 5, 6};
    std::vector<std::uint16_t> types = {5, 6, 1};
    for (unsigned extra = in.byte() % 4; extra > 0; --extra)
        types.push_back(kTypes[in.byte() % 4]);
    std::vector<int> roles = {3, 4, 5}; // text, private, category; -1 for an extra
    roles.resize(types.size(), -1);
    for (int positioned = 0; positioned < 3; ++positioned) {
        const std::size_t at = in.byte() % (types.size() + 1);
        types.insert(types.begin() + static_cast<std::ptrdiff_t>(at), 1);
        roles.insert(roles.begin() + static_cast<std::ptrdiff_t>(at), positioned);
    }
    spec.fieldTypes = types;
    for (std::size_t field = 0; field < roles.size(); ++field) {
        if (roles[field] >= 0 && roles[field] < 3)
            spec.positions[roles[field]] = static_cast<std::uint32_t>(field);
    }

    std::vector<DescribedRecord> records;
    for (unsigned count = in.byte() % 8; count > 0; --count) {
        DescribedRecord record{{},
                               in.number(4),
                               in.number(1),
                               in.number(2),
                               declared[in.byte() % declared.size()],
                               in.byte() % 2 == 1,
                               describer.string()};
        const std::uint32_t values[] = {record.recordId, record.status, record.position};
        for (std::size_t field = 0; field < types.size(); ++field) {
            switch (roles[field]) {
            case 0:
            case 1:
            case 2:
                record.fields.push_back(integer(values[roles[field]]));
                break;
            case 3:
                record.fields.push_back(string(record.text.whole));
                break;
            case 4:
                record.fields.push_back(boolean(record.isPrivate));
                break;
            case 5:
                record.fields.push_back(integer(record.category));
                break;
            default:
                record.fields.push_back(types[field] == 5 ? string(describer.string().whole)
                                                          : Field{types[field], in.number(4)});
            }
        }
        spec.records.push_back(record.fields);
        records.push_back(record);
    }

    const MemoFileImage image = build(spec);
    const MemoFileReading reading = notepack::readMemoFile(image.bytes);
    if (!reading.file)
        fail("a described file was refused:",
             std::string(notepack::reasonText(reading.problem.fault)) + " at byte " +
                 std::to_string(reading.problem.offset));
    const MemoFile &file = *reading.file;
    checkRead(file, image.bytes);
    if (file.layout.fieldTypes != types || file.categories.size() != names.size() ||
        file.records.size() != records.size())
        fail("the layout, categories or records read differ from the described ones");
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (file.categories[i].index != spec.categories[i].index ||
            file.categories[i].name.bytes != names[i].bytes ||
            file.categories[i].name.encoding != names[i].encoding)
            fail("a category read differs from the described one");
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const notepack::MemoRecord &read = file.records[i];
        const DescribedRecord &described = records[i];
        if (read.recordId != described.recordId || read.status != described.status ||
            read.position != described.position || read.categoryIndex != described.category ||
            read.isPrivate != described.isPrivate || read.text.bytes != described.text.bytes ||
            read.text.encoding != described.text.encoding || read.offset != image.recordOffsets[i])
            fail("a record read differs from the described one, number", std::to_string(i + 1));
    }

    // Cut where the input's last bytes say: never read. One byte changed there:
    // read or refused, without harm.
    const std::size_t offset = (data[size - 1] * 257u + size) % image.bytes.size();
    if (notepack::readMemoFile(std::string_view(image.bytes).substr(0, offset)).file)
        fail("a file cut short to", std::to_string(offset) + " bytes was read");
    std::string changed = image.bytes;
    changed[offset] = static_cast<char>(changed[offset] ^ (data[size / 2] | 1));
    checkReading(changed);
    return 0;
}
