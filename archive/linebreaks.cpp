// SPDX-License-Identifier: MIT
#include "linebreaks.h"

#include <algorithm>

namespace notepack {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";

// The length of the line break at text[pos], a CR or an LF.
std::size_t breakLength(std::string_view text, std::size_t pos)
{
    return text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

void appendWithLf(std::string &out, std::string_view text)
{
    // Only CRs change; the search for them runs at memchr speed.
    std::size_t pos = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos;
         cr = text.find('\r', pos)) {
        out.append(text.data() + pos, cr - pos);
        out.push_back('\n');
        pos = cr + breakLength(text, cr);
    }
    out.append(text.data() + pos, text.size() - pos);
}

void appendWithCrLf(std::string &out, std::string_view text)
{
    // The next CR and the next LF are each searched for again only once
    // passed, so a text that has only one kind is not scanned for the other
    // at every line.
    std::size_t pos = 0;
    std::size_t cr = text.find('\r');
    std::size_t lf = text.find('\n');
    while (cr != std::string_view::npos || lf != std::string_view::npos) {
        const std::size_t lineBreak = std::min(cr, lf);
        out.append(text.data() + pos, lineBreak - pos);
        out += kCrLf;
        pos = lineBreak + breakLength(text, lineBreak);
        if (cr < pos)
            cr = text.find('\r', pos);
        if (lf < pos)
            lf = text.find('\n', pos);
    }
    out.append(text.data() + pos, text.size() - pos);
}

} // namespace

std::string_view lineBreakOf(LineEndings endings)
{
    return endings == LineEndings::CrLf ? kCrLf : kLf;
}

void appendWithLineEndings(std::string &out, std::string_view text, LineEndings endings)
{
    switch (endings) {
    case LineEndings::Keep:
        out += text;
        return;
    case LineEndings::CrLf:
        appendWithCrLf(out, text);
        return;
    case LineEndings::Lf:
        appendWithLf(out, text);
        return;
    }
}

FirstLine firstLineOf(std::string_view text, std::string_view fallbackBreak)
{
    // A CR is looked for only before the first LF: the search ends with the first line.
    const std::size_t lf = text.find('\n');
    const std::size_t end = std::min(text.substr(0, lf).find('\r'), lf);
    if (end == std::string_view::npos)
        return {text, fallbackBreak};
    const std::size_t length = breakLength(text, end);
    return {text.substr(0, end), length == 2 ? kCrLf : text[end] == '\r' ? kCr : kLf};
}

} // namespace notepack
