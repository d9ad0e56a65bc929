// SPDX-License-Identifier: MIT
#include "linebreaks.h"

#include <gtest/gtest.h>

#include <random>

using namespace notepack;

namespace {

// Tests the line-ending rewrite and the first-line split. appendWithLineEndings appends text to a
// string and can keep its breaks as they are. It can also turn every CR, LF and CR LF pair into CR
// LF, or into LF. converted calls it after a fixed prefix, so the check also catches any change to
// what the output already held. Fixed cases and 2000 random texts are held against a slow bytewise
// rewrite. firstLineOf returns the text up to the first break, along with that break, or a
// fallback break when there is none.
std::string converted(std::string_view text, LineEndings endings)
{
    std::string out = "head ";
    appendWithLineEndings(out, text, endings);
    EXPECT_EQ(out.substr(0, 5), "head ");
    return out.substr(5);
}

struct EndingsCase {
    const char *name;
    std::string text;
    std::string crlf;
    std::string lf;
};

class LineEndingsTest : public testing::TestWithParam<EndingsCase> {};

TEST_P(LineEndingsTest, ConvertsEveryLineBreak)
{
    const EndingsCase &c = GetParam();
    // Keep must give the input back byte for byte, mixed breaks included.
    EXPECT_EQ(converted(c.text, LineEndings::Keep), c.text);
    EXPECT_EQ(converted(c.text, LineEndings::CrLf), c.crlf);
    EXPECT_EQ(converted(c.text, LineEndings::Lf), c.lf);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEndingsTest,
    testing::Values(EndingsCase{"Empty", "", "", ""}, EndingsCase{"NoBreak", "abc", "abc", "abc"},
                    EndingsCase{"Lf", "a\nb\n", "a\r\nb\r\n", "a\nb\n"},
                    EndingsCase{"CrLf", "a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n"},
                    EndingsCase{"Cr", "a\rb\r", "a\r\nb\r\n", "a\nb\n"},
                    EndingsCase{"Mixed", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd", "a\nb\nc\nd"},
                    EndingsCase{"CrBeforeCrLf", "\r\r\n", "\r\n\r\n", "\n\n"},
                    EndingsCase{"LfBeforeCr", "\n\r", "\r\n\r\n", "\n\n"},
                    EndingsCase{"BlankLines", "\n\n\r\n\r\r", "\r\n\r\n\r\n\r\n\r\n", "\n\n\n\n\n"},
                    // Windows-1252 has no other line break: 85 is an ellipsis there.
                    EndingsCase{"OtherBytesKept", std::string("a\x85\x0B\x0C\0b", 6),
                                std::string("a\x85\x0B\x0C\0b", 6),
                                std::string("a\x85\x0B\x0C\0b", 6)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LineEndingsTest, RandomTextsAgreeWithABytewiseRewrite)
{
    // A slow, plain rewrite to hold the fast one against.
    const auto rewrite = [](std::string_view text, std::string_view lineBreak) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each CR or LF is one break, and a CR directly followed by LF also consumes that LF,
            // so CR LF counts once.
            if (text[i] == '\r' || text[i] == '\n') {
                out += lineBreak;
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    // The fixed seed makes every run check the same texts, so a failure repeats.
    std::mt19937 random(12);
    // With only letters, space, CR and LF, breaks are dense and every pairing of CR and LF turns
    // up in short texts.
    const std::string alphabet = "ab \r\n";
    for (int round = 0; round < 2000; ++round) {
        // Each text is 0 to 60 bytes long. It is made of spaces and then overwritten from the
        // alphabet.
        std::string text(std::uniform_int_distribution<std::size_t>(0, 60)(random), ' ');
        for (char &byte : text)
            byte = alphabet[std::uniform_int_distribution<std::size_t>(0, 4)(random)];
        ASSERT_EQ(converted(text, LineEndings::CrLf), rewrite(text, "\r\n"))
            << testing::PrintToString(text);
        ASSERT_EQ(converted(text, LineEndings::Lf), rewrite(text, "\n"))
            << testing::PrintToString(text);
    }
}

struct FirstLineCase {
    const char *name;
    std::string text;
    std::string line;
    std::string lineBreak;
};

class FirstLineTest : public testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLineTest, EndsAtTheFirstLineBreak)
{
    const FirstLine first = firstLineOf(GetParam().text, "<none>");
    EXPECT_EQ(first.line, GetParam().line);
    EXPECT_EQ(first.lineBreak, GetParam().lineBreak);
}

// A CR at the very end is a break on its own, and a break at the start gives an empty first line.
INSTANTIATE_TEST_SUITE_P(Cases, FirstLineTest,
                         testing::Values(FirstLineCase{"Empty", "", "", "<none>"},
                                         FirstLineCase{"NoBreak", "abc", "abc", "<none>"},
                                         FirstLineCase{"CrLf", "ab\r\ncd\n", "ab", "\r\n"},
                                         FirstLineCase{"Lf", "ab\ncd\r\n", "ab", "\n"},
                                         FirstLineCase{"Cr", "ab\rcd\n", "ab", "\r"},
                                         FirstLineCase{"CrAtTheEnd", "ab\r", "ab", "\r"},
                                         FirstLineCase{"BreakFirst", "\nab", "", "\n"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(FirstLineTest, TheFallbackIsLfUnlessGiven)
{
    // With no fallback given, a text without a break reports LF. Keep, which names no break of its
    // own, also maps to LF.
    EXPECT_EQ(firstLineOf("abc").lineBreak, "\n");
    EXPECT_EQ(lineBreakOf(LineEndings::Keep), "\n");
    EXPECT_EQ(lineBreakOf(LineEndings::Lf), "\n");
    EXPECT_EQ(lineBreakOf(LineEndings::CrLf), "\r\n");
}

} // namespace
