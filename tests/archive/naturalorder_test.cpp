// SPDX-License-Identifier: MIT
#include "naturalorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using notepack::naturalCompare;

namespace {

struct OrderCase {
    const char *before;
    const char *after;
};

// Names shown with their bytes above 7F in hex, as they are in the cases.
void PrintTo(const OrderCase &names, std::ostream *out)
{
    const auto show = [out](std::string_view name) {
        *out << '"';
        for (const char c : name) {
            if (static_cast<unsigned char>(c) < 0x80)
                *out << c;
            else
                *out << "\\x" << std::hex << std::uppercase << int(static_cast<unsigned char>(c))
                     << std::dec;
        }
        *out << '"';
    };
    show(names.before);
    *out << " before ";
    show(names.after);
}

class NaturalOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrderTest, PutsTheFirstBeforeTheSecond)
{
    EXPECT_LT(naturalCompare(GetParam().before, GetParam().after), 0);
    EXPECT_GT(naturalCompare(GetParam().after, GetParam().before), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, NaturalOrderTest,
                         testing::Values(OrderCase{"note 2", "note 10"},
                                         OrderCase{"a.txt", "B.txt"}, OrderCase{"b", "C"},
                                         OrderCase{"file9", "file10"}, OrderCase{"x", "x1"},
                                         OrderCase{"a1b2", "a1b10"}, OrderCase{"007", "8"},
                                         // Equal but for case or zeros: bytes decide.
                                         OrderCase{"A.txt", "a.txt"}, OrderCase{"01", "1"}));

// Accented Latin letters sort with their base letter, in UTF-8 names and in
// names whose bytes are Windows-1252 (not valid UTF-8) alike.
INSTANTIATE_TEST_SUITE_P(
    Accents, NaturalOrderTest,
    testing::Values(OrderCase{"\xC3\xA9"
                              "clair",
                              "\xC3\x89"
                              "mile"}, // éclair, Émile
                    OrderCase{"\xC3\x89"
                              "mile",
                              "Zoo"}, // Émile, Zoo
                    OrderCase{"\xE9"
                              "clair",
                              "\xC9"
                              "mile"}, // the same in Windows-1252
                    OrderCase{"\xC9"
                              "mile",
                              "Zoo"},
                    OrderCase{"\xE9"
                              "t\xE9",
                              "\xC3\xA9"
                              "tude"}, // été, étude: mixed encodings
                    OrderCase{"\xC3\xA9"
                              "t\xC3\xA9 2",
                              "\xC3\x89"
                              "T\xC3\x89 10"}, // numbers still by value
                    OrderCase{"\xC3\xA6"
                              "on",
                              "af"}, // æ is "ae"
                    OrderCase{"Stra\xC3\x9F"
                              "e",
                              "Strasse1"}, // ß is "ss"
                    OrderCase{"\x9A"
                              "al",
                              "t"}, // š from the Windows-1252 range 80 to 9F
                    OrderCase{"\xC5\x81"
                              "\xC3\xB3"
                              "d\xC5\xBA",
                              "Lyon"}, // Łódź, Lyon
                    OrderCase{"\xC3"
                              "x",
                              "b"}, // a lone C3 is Windows-1252 "Ã"
                    // Not valid UTF-8 as a whole, so Windows-1252 throughout: "Ã©té".
                    OrderCase{"\xC3\xA9t\xE9", "b"},
                    OrderCase{"z", "\xE2\x82\xAC"}, // other characters after the letters
                    // Equal once folded: bytes decide.
                    OrderCase{"emile", "\xC3\xA9"
                                       "mile"},
                    OrderCase{"\xC3\xA9", "\xE9"}));

TEST(NaturalOrderTest, EqualNamesCompareEqual)
{
    EXPECT_EQ(naturalCompare("same 12", "same 12"), 0);
    EXPECT_EQ(naturalCompare("", ""), 0);
}

TEST(NaturalOrderTest, SortsAListAsAFileManagerDoes)
{
    std::vector<std::string> names = {"Note 10.txt",
                                      "note 2.txt",
                                      "apple",
                                      "Banana",
                                      "note 1.txt",
                                      "Zoo",
                                      "\xC3\x89mile",
                                      "\xC3\xA9"
                                      "clair"};
    std::ranges::sort(names, notepack::naturalLess);
    EXPECT_EQ(names, (std::vector<std::string>{"apple", "Banana",
                                               "\xC3\xA9"
                                               "clair",
                                               "\xC3\x89mile", "note 1.txt", "note 2.txt",
                                               "Note 10.txt", "Zoo"}));
}

} // namespace
