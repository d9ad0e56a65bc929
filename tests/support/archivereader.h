// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a memo record holds besides its text.
struct ParsedMemoFields {
    std::uint32_t category = 1; // the index of the memo's category
    bool isPrivate = false;
    bool operator==(const ParsedMemoFields &) const = default;
};

// What a strict reading of a Memo Pad archive gives back.
struct ParsedArchive {
    std::string categoryName; // the first category's
    std::vector<std::string> memos;
    std::vector<std::string> categoryNames;   // all of them, index 1 first
    std::vector<ParsedMemoFields> memoFields; // one for each memo
};

// Reads an archive the way Notepack must write it, checking every byte: the
// fixed fields of the header, the category name (1 to 15 bytes) and its short
// name (its first 8 bytes), an entry count of 6 for each record actually
// present, each record's fixed fields, marker and length (at most 65,533), and
// nothing before or after the records but the header. It is written apart
// from the archive core so that tests can use it as an independent oracle.
// Gives nothing at the first deviation, with where and why in *whyNot when
// whyNot is given; on success *whyNot is cleared.
std::optional<ParsedArchive> readArchive(std::string_view bytes, std::string *whyNot = nullptr);

// The same reading for an archive of 1 to 15 categories and private memos:
// the header must declare categories with indexes 1 to n, IDs 130 to 129 + n
// and the next free ID 130 + n, each with the same checks of its names; each
// record's private flag must be 0 or 1 and its category index 1 to n. As a
// packer assigns categories in the order of their first memos, a memo may use
// at most the next category after those used before it, and with more than
// one category each must be used.
std::optional<ParsedArchive> readCategorizedArchive(std::string_view bytes,
                                                    std::string *whyNot = nullptr);
