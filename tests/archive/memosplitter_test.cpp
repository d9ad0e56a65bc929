// SPDX-License-Identifier: MIT
#include "memosplitter.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

using namespace notepack;

namespace {

using Parts = std::vector<std::string>;

// Appends piece to itself times times, so a count of zero gives an empty string.
std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// One splitting case: name is used as the test name, parts are the exact expected parts in order,
// and fallbackBreak is the third argument of splitMemoText. In NoBreakWithCrLfFallback it is the
// break that ends the headings of a text with no line break of its own.
struct SplitCase {
    const char *name;
    std::string text;
    Parts parts;
    std::string fallbackBreak = "\n";
};

// GoogleTest calls this to print a parameter, so failures show the case name rather than the long
// texts.
void PrintTo(const SplitCase &c, std::ostream *out)
{
    *out << c.name;
}

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, CutsAtTheLastBreakThenSpaceThenTheLimit)
{
    const SplitCase &c = GetParam();
    // 256 is the smallest limit the splitter accepts, so every case here also checks the tightest
    // fit.
    const Parts parts = splitMemoText(c.text, 256, c.fallbackBreak);
    // The size is asserted first because the loop below indexes c.parts with the count of parts
    // actually returned.
    ASSERT_EQ(parts.size(), c.parts.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k], c.parts[k]) << "part " << k + 1;
        EXPECT_LE(parts[k].size(), 256u) << "part " << k + 1;
    }
}

// A text without a line break counts whole as its first line, so its title is cut to 40 bytes. For
// 600 x, the heading of 40 x, " (2/3)" and LF takes 47 bytes, leaving 209: the parts hold 256, 209
// and 600 − 256 − 209 = 135 bytes.
const std::string k40x(40, 'x');

// All with the smallest limit, 256 bytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    testing::Values(
        SplitCase{"Empty", "", {""}},
        SplitCase{"ExactlyTheLimit",
                  "Title\n" + std::string(250, 'a'),
                  {"Title\n" + std::string(250, 'a')}},
        SplitCase{
            "OneOverTheLimit",
            "Title\n" + std::string(200, 'a') + "\n" + std::string(50, 'b'),
            {"Title\n" + std::string(200, 'a') + "\n", "Title (2/2)\n" + std::string(50, 'b')}},
        SplitCase{"BreakOnTheLastByte",
                  "Title\n" + std::string(249, 'a') + "\nb",
                  {"Title\n" + std::string(249, 'a') + "\n", "Title (2/2)\nb"}},
        // Headings of 40 x, " (k/3)" and LF leave 209 bytes.
        SplitCase{"NoBreakNoSpace",
                  std::string(600, 'x'),
                  {std::string(256, 'x'), k40x + " (2/3)\n" + std::string(209, 'x'),
                   k40x + " (3/3)\n" + std::string(135, 'x')}},
        SplitCase{"NoBreakWithCrLfFallback",
                  std::string(300, 'x'),
                  {std::string(256, 'x'), k40x + " (2/2)\r\n" + std::string(44, 'x')},
                  "\r\n"},
        // Words of five bytes: the 51st ends at byte 255 with its space.
        SplitCase{
            "LastSpaceWithoutBreak",
            repeated("word ", 60),
            {repeated("word ", 51), repeated("word ", 8) + " (2/2)\n" + repeated("word ", 9)}},
        SplitCase{
            "BreakBeatsALaterSpace",
            "Title\n" + std::string(100, 'a') + "\n" + repeated("b ", 100),
            {"Title\n" + std::string(100, 'a') + "\n", "Title (2/2)\n" + repeated("b ", 100)}},
        SplitCase{"CrLf",
                  "Title\r\n" + std::string(247, 'a') + "\r\n" + std::string(10, 'b'),
                  {"Title\r\n" + std::string(247, 'a') + "\r\n",
                   "Title (2/2)\r\n" + std::string(10, 'b')}},
        // The CR LF would end at byte 257: the part ends at the break before it.
        SplitCase{"CrLfAcrossTheLimit",
                  "Title\r\n" + std::string(248, 'a') + "\r\n" + std::string(10, 'b'),
                  {"Title\r\n", "Title (2/3)\r\n" + std::string(243, 'a'),
                   "Title (3/3)\r\n" + std::string(5, 'a') + "\r\n" + std::string(10, 'b')}},
        // Nor is the pair torn apart when there is nothing else to cut at.
        SplitCase{"CrLfAcrossTheLimitAlone",
                  std::string(255, 'a') + "\r\n" + std::string(10, 'b'),
                  {std::string(255, 'a'),
                   std::string(40, 'a') + " (2/2)\r\n\r\n" + std::string(10, 'b')}},
        SplitCase{
            "Cr",
            "Title\r" + std::string(200, 'a') + "\r" + std::string(60, 'b'),
            {"Title\r" + std::string(200, 'a') + "\r", "Title (2/2)\r" + std::string(60, 'b')}},
        SplitCase{"LongFirstLineCutTo40",
                  std::string(50, 'T') + "\n" + std::string(206, 'a'),
                  {std::string(50, 'T') + "\n",
                   std::string(40, 'T') + " (2/2)\n" + std::string(206, 'a')}},
        SplitCase{"EmptyFirstLine",
                  "\n" + std::string(300, 'a'),
                  {"\n", " (2/3)\n" + std::string(249, 'a'), " (3/3)\n" + std::string(51, 'a')}}),
    [](const auto &info) { return std::string(info.param.name); });

// Headings of 40 x, " (k/N)" and LF: nine parts hold 256 + 8 × 209 bytes
// with N of one digit; one byte more needs ten parts, and their longer
// headings leave 208 bytes, then 207 from the tenth.
TEST(SplitTest, TheNumberOfPartsIsKnownBeforeTheyAreCut)
{
    // 256 + 8 × 209 = 1928 bytes: 256 in the first part, which has no heading, and 209 in each of
    // the eight parts after it.
    const Parts nine = splitMemoText(std::string(256 + 8 * 209, 'x'), 256);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine[8], k40x + " (9/9)\n" + std::string(209, 'x'));

    // At 1929 bytes nine parts no longer suffice. With N = 10, " (k/10)" makes each heading 48
    // bytes and leaves 208, and " (10/10)" leaves 207. So 256 + 8 × 208 = 1920 bytes come before
    // the tenth part, which holds the remaining 9. Headings therefore depend on N before any cut
    // is made.
    const Parts ten = splitMemoText(std::string(256 + 8 * 209 + 1, 'x'), 256);
    ASSERT_EQ(ten.size(), 10u);
    // k runs from 1 to 8 and covers parts 2 to 9, whose numbers have one digit.
    for (std::size_t k = 1; k < 9; ++k)
        EXPECT_EQ(ten[k], k40x + " (" + std::to_string(k + 1) + "/10)\n" + std::string(208, 'x'));
    EXPECT_EQ(ten[9], k40x + " (10/10)\n" + std::string(9, 'x'));
}

TEST(SplitTest, RefusesALimitOutside256To65533)
{
    // The accepted range is 256 to 65533 inclusive, and the constructor throws out_of_range on
    // each side of it.
    EXPECT_THROW(MemoSplitter(0), std::out_of_range);
    EXPECT_THROW(MemoSplitter(255), std::out_of_range);
    EXPECT_THROW(MemoSplitter(65534), std::out_of_range);
    EXPECT_EQ(MemoSplitter(256).partBytes(), 256u);
    EXPECT_EQ(MemoSplitter(65533).partBytes(), 65533u);
    EXPECT_EQ(kDefaultSplitBytes, 4096u);
}

TEST(SplitTest, OneSplitterCutsTextAfterText)
{
    MemoSplitter splitter(256);
    // "Long (2/3)" and LF leave 245 bytes.
    const std::string longText = "Long\n" + std::string(300, 'a');
    // cut returns the number of parts. The first part ends after "Long\n", the last line break
    // that fits. The heading "Long (k/3)" with its LF takes 11 bytes, so 256 − 11 = 245 leaves 245
    // bytes for part 2 and 300 − 245 = 55 for part 3.
    ASSERT_EQ(splitter.cut(longText), 3u);
    // piece gives the text of a part without its heading.
    EXPECT_EQ(splitter.piece(0), "Long\n");
    EXPECT_EQ(splitter.piece(1), std::string(245, 'a'));
    std::string out = "head ";
    // appendPart adds the heading and the piece to what out already holds, and does not replace
    // it.
    splitter.appendPart(out, 2);
    EXPECT_EQ(out, "head Long (3/3)\n" + std::string(55, 'a'));

    // A second cut replaces the first text's parts. A text within the limit gives one part with no
    // heading, so asking for a second piece throws.
    ASSERT_EQ(splitter.cut("short"), 1u);
    out = "head ";
    splitter.appendPart(out, 0);
    EXPECT_EQ(out, "head short");
    EXPECT_THROW(splitter.piece(1), std::out_of_range);
}

// A plain statement of the rules, checked against every part of random texts:
// within the limit; the heading; nothing lost; and each cut at the last line
// break that fits, else the last space, else the limit.
void checkParts(const std::string &text, std::size_t limit, const Parts &parts)
{
    // Even an empty text must give one part.
    ASSERT_FALSE(parts.empty());
    if (text.size() <= limit) {
        ASSERT_EQ(parts, Parts{text});
        return;
    }
    // firstEnd stops at the first CR or LF, or at the end of a text with no break.
    std::size_t firstEnd = 0;
    while (firstEnd < text.size() && text[firstEnd] != '\r' && text[firstEnd] != '\n')
        ++firstEnd;
    // Headings end with the first line's own break: CR LF when the pair stands there, otherwise
    // the single byte found. A text with no break expects LF, the splitter's default.
    std::string lineBreak = "\n";
    if (firstEnd < text.size())
        lineBreak = text.compare(firstEnd, 2, "\r\n") == 0 ? "\r\n" : text.substr(firstEnd, 1);
    const std::string title = text.substr(0, std::min<std::size_t>(firstEnd, 40));

    // joined gathers the pieces, so start is the offset in text where each piece begins. Reading
    // text at those offsets relies on joined matching text, which the last check confirms.
    std::string joined;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        SCOPED_TRACE("part " + std::to_string(k + 1) + " of " + std::to_string(parts.size()));
        ASSERT_LE(parts[k].size(), limit);
        std::string heading;
        // Only parts after the first carry a heading.
        if (k > 0) {
            heading = title + " (" + std::to_string(k + 1) + "/" + std::to_string(parts.size()) +
                      ")" + lineBreak;
            ASSERT_EQ(parts[k].substr(0, heading.size()), heading);
        }
        const std::string piece = parts[k].substr(heading.size());
        // An empty piece would be a part with nothing but a heading.
        ASSERT_FALSE(piece.empty());
        const std::size_t start = joined.size();
        joined += piece;
        // The last part ends where the text ends, so the cut rules below do not apply to it.
        if (k + 1 == parts.size())
            break;
        const std::size_t end = joined.size();
        // window holds the bytes this part could have carried after its heading.
        std::string window = text.substr(start, limit - heading.size());
        // A CR that is the last byte of the window while its LF lies beyond cannot end the part,
        // because the pair is never split. It is dropped so that it is neither a break nor a byte
        // the part could have held.
        if (window.back() == '\r' && text[start + window.size()] == '\n')
            window.pop_back();
        const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
        // after is what the window held beyond the actual cut, and it must contain nothing the
        // rules would have preferred.
        const std::string after = window.substr(end - start);
        // A cut after a break must be the last break in the window.
        if (isBreak(text[end - 1])) {
            EXPECT_TRUE(std::none_of(after.begin(), after.end(), isBreak));
        } else if (text[end - 1] == ' ') {
            EXPECT_TRUE(std::none_of(window.begin(), window.end(), isBreak));
            EXPECT_EQ(after.find(' '), std::string::npos);
        } else {
            EXPECT_TRUE(after.empty());
            EXPECT_TRUE(std::none_of(window.begin(), window.end(), isBreak));
            EXPECT_EQ(window.find(' '), std::string::npos);
        }
    }
    EXPECT_EQ(joined, text);
}

TEST(SplitTest, RandomTextsJoinBackAndFollowTheRules)
{
    // A fixed seed makes every run draw the same texts.
    std::mt19937 random(4096);
    // The run of 60 L holds no space or break, so texts rich in it force cuts at the limit.
    const std::string pieces[] = {"a", "word", " ", "\n", "\r\n", "\r", std::string(60, 'L')};
    for (int round = 0; round < 3000; ++round) {
        const std::size_t limit = std::uniform_int_distribution<std::size_t>(256, 400)(random);
        const std::size_t length = std::uniform_int_distribution<std::size_t>(0, 4000)(random);
        // Texts rich in one kind of piece or another: some have no break or no space.
        std::discrete_distribution<std::size_t> pick(
            {double(random() % 8), double(random() % 4), double(random() % 3), double(random() % 2),
             double(random() % 2), double(random() % 2), double(random() % 2) + 0.1});
        // The weights drawn above may be zero for any piece but the last, which gets 0.1 added, so
        // they are never all zero. A text may overshoot length by part of one piece.
        std::string text;
        while (text.size() < length)
            text += pieces[pick(random)];
        SCOPED_TRACE("round " + std::to_string(round) + ", limit " + std::to_string(limit));
        checkParts(text, limit, splitMemoText(text, limit));
        // A fatal failure only returns from checkParts, so the loop stops here rather than
        // reporting thousands of rounds.
        if (testing::Test::HasFatalFailure())
            return;
    }
}

TEST(SplitTest, LongestTextsJoinBack)
{
    // Some 2.5 MB reach five-digit part numbers with the smallest limit.
    std::string text = "Diary\n";
    while (text.size() < 2'500'000)
        text += "A line of the diary that goes on for a while.\n";
    const Parts parts = splitMemoText(text, 256);
    // More than 10,000 parts means N has five digits, the widest headings this text reaches.
    EXPECT_GT(parts.size(), 10'000u);
    checkParts(text, 256, parts);
}

} // namespace
