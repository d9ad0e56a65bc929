// SPDX-License-Identifier: MIT
#include "memolister.h"

#include "clierror.h"
#include "readarchive.h"

#include "memoextraction.h"
#include "memostringtext.h"
#include "systemfiles.h"
#include "utf8.h"
#include "windows1252.h"

#include <array>
#include <charconv>
#include <iterator>
#include <system_error>

namespace {

// Output is written in pieces of about this size, so that listing a huge
// archive needs no more memory than reading it.
constexpr std::size_t kOutputPiece = 64 * 1024;

void appendShown(std::string &out, char32_t character)
{
    if (character == '\t')
        out += ' ';
    else if (character < 0x20 || (character >= 0x7F && character <= 0x9F))
        out += '?';
    else if (character < 0x80)
        out += static_cast<char>(character);
    else
        notepack::appendUtf8(out, character);
}

void appendShown(std::string &out, std::string_view utf8)
{
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (const std::optional<char32_t> character = notepack::decodeUtf8(utf8, pos))
            appendShown(out, *character);
        else
            ++pos; // never met: the text was converted to UTF-8 here
    }
}

// The first line of a memo as the listing shows it. Windows-1252 text, by far
// the most common, is shown straight from its bytes, one a character.
void appendFirstLine(std::string &out, const notepack::MemoString &text)
{
    if (text.encoding != notepack::MemoString::Encoding::Windows1252) {
        appendShown(out, notepack::firstLineUtf8(text, notepack::kMaxMemoNameCharacters));
        return;
    }
    const std::string_view start = text.bytes.substr(0, notepack::kMaxMemoNameCharacters);
    for (const char byte : start.substr(0, start.find_first_of("\r\n")))
        appendShown(out, notepack::windows1252CodePoint(static_cast<unsigned char>(byte)));
}

void appendNumber(std::string &out, std::size_t number)
{
    char digits[24];
    const std::to_chars_result end = std::to_chars(std::begin(digits), std::end(digits), number);
    out.append(digits, end.ptr);
}

std::string_view flagsOf(const notepack::MemoRecord &record)
{
    if (record.isPrivate)
        return record.deleted() ? "private,deleted" : "private";
    return record.deleted() ? "deleted" : "-";
}

// False when the output cannot take more; a reader that has gone (a closed
// pipe) needs no message.
bool flush(std::string &out)
{
    const std::error_code error = notepack::systemfiles::writeStandardOutput(out);
    out.clear();
    if (error && error != std::errc::broken_pipe)
        printCliError("standard output: " + error.message());
    return !error;
}

} // namespace

MemoLister::MemoLister(std::string archive)
    : m_archive(std::move(archive))
{
}

MemoLister::ExitCode MemoLister::run() const
{
    ReadArchive archive(m_archive);
    if (const std::optional<std::string> problem = archive.load()) {
        printCliError(*problem);
        return Failure;
    }
    const notepack::MemoFile &file = archive.file();

    std::array<std::string, notepack::kHighestCategoryIndex + 1> categories;
    categories[notepack::kUnfiledCategoryIndex] = notepack::kUnfiledCategoryName;
    for (const notepack::MemoCategory &category : file.categories)
        appendShown(categories.at(category.index), notepack::utf8Text(category.name));

    std::string out;
    std::size_t number = 0;
    for (const notepack::MemoRecord &record : file.records) {
        appendNumber(out, ++number);
        out += '\t';
        out += categories.at(record.categoryIndex);
        out += '\t';
        out += flagsOf(record);
        out += '\t';
        appendNumber(out, record.text.bytes.size());
        out += '\t';
        appendFirstLine(out, record.text);
        out += '\n';
        if (out.size() >= kOutputPiece && !flush(out))
            return Failure;
    }
    return out.empty() || flush(out) ? Success : Failure;
}
