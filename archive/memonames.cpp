// SPDX-License-Identifier: MIT
#include "memonames.h"

#include "archiveformat.h"
#include "linebreaks.h"
#include "windows1252.h"

#include <algorithm>

namespace notepack {

void appendNameAsWindows1252(std::string &out, std::string_view name)
{
    const std::size_t start = out.size();
    // The byte-order mark that a file's text drops is, in a name, a
    // character that Windows-1252 lacks: a name never converts to nothing.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    while (name.starts_with(kByteOrderMark)) {
        out += '?';
        name.remove_prefix(kByteOrderMark.size());
    }
    appendFileTextAsWindows1252(out, name);
    std::replace_if(
        out.begin() + static_cast<std::ptrdiff_t>(start), out.end(),
        [](char byte) { return byte == '\r' || byte == '\n'; }, ' ');
}

std::string categoryNameOfFolder(std::string_view folderName)
{
    std::string category;
    appendNameAsWindows1252(category, folderName);
    // One byte a character, so the cut never splits one.
    if (category.size() > kMaxCategoryNameLength)
        category.resize(kMaxCategoryNameLength);
    return category;
}

void appendMemoTitle(std::string &out, std::string_view fileName)
{
    const std::size_t lastDot = fileName.rfind('.');
    if (lastDot != std::string_view::npos && lastDot > 0)
        fileName = fileName.substr(0, lastDot);
    appendNameAsWindows1252(out, fileName);
}

void appendTitledText(std::string &out, std::string_view text, std::string_view title,
                      std::string_view fallbackBreak)
{
    appendTitleLine(out, text, title, firstLineOf(text, fallbackBreak).lineBreak);
    out += text;
}

void appendTitleLine(std::string &out, std::string_view text, std::string_view title,
                     std::string_view lineBreak)
{
    if (text.empty()) {
        out += title;
    } else if (firstLineOf(text).line != title) {
        out += title;
        out += lineBreak;
    }
}

} // namespace notepack
