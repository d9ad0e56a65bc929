// SPDX-License-Identifier: MIT
// Packing a tree of category folders with --title --folder-categories and
// extracting the archive with --title gives back the same files.
#include "clitest.h"

#include "windows1252.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>; // relative path to text

// Characters that Windows-1252 holds, in UTF-8: ASCII, accented letters, the
// euro sign and typographic quotes, so that every text packs without loss.
const std::vector<std::string> kNameCharacters = {"a",
                                                  "b",
                                                  "k",
                                                  "x",
                                                  "Z",
                                                  "Q",
                                                  "0",
                                                  "7",
                                                  " ",
                                                  "-",
                                                  "_",
                                                  "(",
                                                  ")",
                                                  "'",
                                                  "&",
                                                  "+",
                                                  ",",
                                                  "!",
                                                  "\xC3\xA9",
                                                  "\xC3\xBC",
                                                  "\xC3\x9F",
                                                  "\xC3\x89",
                                                  "\xE2\x82\xAC",
                                                  "\xE2\x80\x9C",
                                                  "\xE2\x80\x9D"};
// Texts hold more: a tab, a no-break space, the last letter of the range and
// U+0081, which stands for one of the bytes that Windows-1252 leaves undefined.
const std::vector<std::string> kTextCharacters = [] {
    std::vector<std::string> characters = kNameCharacters;
    characters.insert(characters.end(), {"\t", "\xC2\xA0", "\xC3\xBF", "\xC2\x81"});
    return characters;
}();
const std::vector<std::string> kLineBreaks = {"\n", "\r\n", "\r"};

class RandomTree {
public:
    explicit RandomTree(std::uint32_t seed)
        : m_random(seed)
    {
    }

    // Up to six category folders of up to eight text files each.
    Tree make()
    {
        Tree files;
        std::vector<std::string> categories;
        for (int folders = below(6) + 1; static_cast<int>(categories.size()) < folders;) {
            const std::string name = word(1, 15);
            // Names that differ only in letter case would be one category.
            const std::string encoded = *notepack::toWindows1252Exactly(name);
            const auto sameCategory = [&](const std::string &other) {
                return notepack::equalIgnoringCase(*notepack::toWindows1252Exactly(other), encoded);
            };
            if (std::ranges::none_of(categories, sameCategory))
                categories.push_back(name);
        }
        for (const std::string &category : categories) {
            for (int count = below(8) + 1; count > 0; --count) {
                const std::string title = word(1, 60);
                std::string text = this->text();
                // Packing does not repeat a first line that is the title already,
                // and extracting takes that line for the title: such a file
                // comes back without its first line.
                if (text.substr(0, text.find_first_of("\r\n")) == title)
                    text.insert(0, "x");
                files[category + "/" + title + ".txt"] = text;
            }
        }
        return files;
    }

private:
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // A name of minCharacters to maxCharacters characters that a packer
    // takes as a file's: it does not start with a dot, which would hide it.
    std::string word(int minCharacters, int maxCharacters,
                     const std::vector<std::string> &alphabet = kNameCharacters)
    {
        std::string name;
        const int characters = minCharacters + below(maxCharacters - minCharacters + 1);
        for (int count = characters; count > 0; --count) {
            const int index = below(static_cast<int>(alphabet.size()));
            name += alphabet[static_cast<std::size_t>(index)];
        }
        return name;
    }

    // Lines of words with every kind of line break, an empty first line or
    // none at all now and then, up to a few kilobytes.
    std::string text()
    {
        std::string text;
        for (int lines = below(12); lines > 0; --lines) {
            if (below(4) != 0)
                text += word(0, 70, kTextCharacters);
            text += kLineBreaks[static_cast<std::size_t>(below(3))];
        }
        if (below(2) == 0)
            text += word(0, 30, kTextCharacters);
        return text;
    }

    std::mt19937 m_random;
};

class RoundTripTest : public CliTest {};

TEST_F(RoundTripTest, TitlesAndFolderCategoriesComeBackAsTheyWere)
{
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string name = "tree" + std::to_string(seed);
        const Tree files = RandomTree(seed).make();
        for (const auto &[file, text] : files)
            put(fs::path(name) / file, text);

        const ChildResult packed =
            pack({"--quiet", "--title", "--folder-categories", "-o", name + ".mpa", name});
        ASSERT_EQ(packed.exitCode, 0) << packed.standardError;
        const ChildResult extracted =
            pack({"--extract", name + ".mpa", "--title", "-C", name + ".out"});
        ASSERT_EQ(extracted.exitCode, 0) << extracted.standardError;
        EXPECT_EQ(filesBelow(name + ".out"), files);
    }
}

} // namespace
