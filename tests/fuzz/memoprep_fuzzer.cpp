// SPDX-License-Identifier: MIT
// Feeds memo texts and file names, with options the first bytes pick, to the
// memo preparer, reads its records back with the strict reader and checks
// them against a plain bytewise statement of the options: line endings
// converted, the title put first once, and parts that fit the limit, each
// after the first behind its heading, that join back into the text.
#include "archiveformat.h"
#include "archivereader.h"
#include "memonames.h"
#include "memopreparer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Prints the reason and aborts, so that the fuzzer records the input as a crash together with the
// message.
[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "memoprep_fuzzer: %s\n", what);
    std::abort();
}

// Treats CR LF, a lone CR and a lone LF each as one line break and puts lineBreak in its place; an
// empty lineBreak keeps each break as it was. For example, "a\r\nb\rc" with "\n" gives "a\nb\nc".
std::string withLineBreaks(std::string_view text, std::string_view lineBreak)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            out += text[i];
            continue;
        }
        // A CR counts as part of CR LF only when an LF follows it, so a CR at the very end is a
        // one-byte break.
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        out += lineBreak.empty() ? text.substr(i, crLf ? 2 : 1) : lineBreak;
        i += crLf ? 1 : 0;
    }
    return out;
}

// The first line and the break after it; LF or fallback when there is none.
std::pair<std::string, std::string> firstLine(const std::string &text, const std::string &fallback)
{
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string::npos)
        return {text, fallback};
    // For "ab\r\ncd" this gives {"ab", "\r\n"}, and for "ab\rcd" it gives {"ab", "\r"}.
    return {text.substr(0, end), text.compare(end, 2, "\r\n") == 0 ? "\r\n" : text.substr(end, 1)};
}

struct Input {
    notepack::MemoOptions options;
    std::string fileName;
    std::string text;
};

// The input is laid out as a flag byte, two bytes for the split limit and a name-length byte, then
// the name and the text. Input shorter than four bytes gives the default options with an empty
// name and text.
Input readInput(const std::uint8_t *data, std::size_t size)
{
    Input input;
    if (size < 4)
        return input;
    const unsigned flags = data[0];
    // Taking the two low bits modulo 3 folds 3 onto 0, so only the values 0 to 2 are ever cast to
    // the enum.
    input.options.lineEndings = static_cast<notepack::LineEndings>((flags & 3) % 3);
    input.options.title = flags & 4;
    input.options.isPrivate = flags & 16;
    if (flags & 8) {
        // Bytes 1 and 2 are read big-endian. With flag 32 clear, a value of 1000 gives
        // kMinSplitBytes + 100.
        const unsigned value = data[1] << 8 | data[2];
        // Mostly small limits, so that short inputs make several parts.
        input.options.splitBytes =
            notepack::kMinSplitBytes +
            (flags & 32 ? value % (notepack::kMaxSplitBytes - 255) : value % 300);
    }
    // The name is 0 to 23 bytes long, clipped to what the input holds; everything after it is the
    // text.
    const std::size_t nameLength = std::min<std::size_t>(data[3] % 24, size - 4);
    input.fileName.assign(reinterpret_cast<const char *>(data + 4), nameLength);
    input.text.assign(reinterpret_cast<const char *>(data + 4 + nameLength), size - 4 - nameLength);
    return input;
}

void check(const Input &input)
{
    const notepack::MemoOptions &options = input.options;
    const std::string converted =
        withLineBreaks(input.text, options.lineEndings == notepack::LineEndings::CrLf ? "\r\n"
                                   : options.lineEndings == notepack::LineEndings::Lf ? "\n"
                                                                                      : "");
    // The break that goes after the title when the converted text has no break of its own.
    const std::string fallback = options.lineEndings == notepack::LineEndings::CrLf ? "\r\n" : "\n";
    std::string expected = converted;
    // The title is not added again when the text already starts with it as its own first line. An
    // empty text becomes the title alone.
    if (options.title) {
        std::string title;
        notepack::appendMemoTitle(title, input.fileName);
        const auto [line, lineBreak] = firstLine(converted, fallback);
        if (converted.empty())
            expected = title;
        else if (line != title)
            expected = title + lineBreak + converted;
    }

    notepack::MemoPreparer preparer(options);
    // The archive already holds one record in category 1 before the memo, so the check can tell
    // whether the preparer appends after existing records and uses category 2, the index passed to
    // it. withFirst is a snapshot used to show that a refused memo leaves the archive untouched.
    std::string archive = notepack::MakeArchiveHeader(0, std::vector<std::string>{"A", "B"});
    const std::size_t headerSize = archive.size();
    notepack::appendMemoRecord(archive, "first", {.categoryIndex = 1});
    const std::string withFirst = archive;
    const notepack::PreparedMemo memo =
        preparer.appendRecords(archive, input.text, input.fileName, 2);
    if (memo.textLength != expected.size())
        fail("the prepared length is not the expected text's");

    const std::size_t limit = options.splitBytes.value_or(notepack::kMaxMemoTextLength);
    // Zero records is allowed only when no split limit is set, the text is longer than the maximum
    // and the archive is unchanged.
    if (memo.recordCount == 0) {
        if (options.splitBytes || expected.size() <= limit || archive != withFirst)
            fail("a memo was left out that fits, or the archive changed");
        return;
    }
    // The header was made with a count of 0, and the strict reader needs it to count the memo's
    // records plus the "first" record.
    notepack::setArchiveMemoCount(archive, headerSize,
                                  static_cast<std::int32_t>(memo.recordCount + 1));
    std::string whyNot;
    const std::optional<ParsedArchive> parsed = readCategorizedArchive(archive, &whyNot);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", whyNot.c_str());
        fail("the strict reader refuses the archive");
    }
    if (parsed->memos.size() != memo.recordCount + 1)
        fail("the record count is wrong");

    // Headings of the parts after the first use at most 40 bytes of the first line. Part 2 of 3
    // with the title "Notes" and LF breaks begins "Notes (2/3)\n".
    const auto [line, lineBreak] = firstLine(expected, fallback);
    const std::string title = line.substr(0, 40);
    std::string joined;
    std::size_t longest = 0;
    // k starts at 1 to skip the "first" record that was put in before the memo.
    for (std::size_t k = 1; k < parsed->memos.size(); ++k) {
        const std::string &text = parsed->memos[k];
        if (text.size() > limit)
            fail("a record is longer than the limit");
        if (parsed->memoFields[k].category != 2 ||
            parsed->memoFields[k].isPrivate != options.isPrivate)
            fail("a record has the wrong category or private flag");
        longest = std::max(longest, text.size());
        std::string heading;
        if (k > 1)
            heading = title + " (" + std::to_string(k) + "/" + std::to_string(memo.recordCount) +
                      ")" + lineBreak;
        if (text.compare(0, heading.size(), heading) != 0)
            fail("a part does not start with its heading");
        if (k > 1 && text.size() == heading.size())
            fail("a part holds nothing of the text");
        // Once its heading is removed, each part adds its text to the rebuilt text, which must
        // then equal expected.
        joined += text.substr(heading.size());
    }
    if (joined != expected)
        fail("the parts do not join into the prepared text");
    if (longest != memo.longestText)
        fail("the longest record text is misreported");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    check(readInput(data, size));
    return 0;
}
