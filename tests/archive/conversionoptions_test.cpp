// SPDX-License-Identifier: MIT
// BuildArchive with memo options and categories, its archives read back by
// the strict test reader.
#include "conversionrun.h"

#include "archiveformat.h"
#include "archivereader.h"
#include "categoryregistry.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace notepack;
using Outcome = ConversionResult::Outcome;

namespace {

// Two MemoProgress fields recorded for each progress call; the defaulted equality lets whole
// vectors of them be compared.
struct Reported {
    std::size_t memoCount;
    std::size_t longestText;
    bool operator==(const Reported &) const = default;
};

// The fixture packs with BuildArchive into the in-memory string m_archive, with "Unfiled" as the
// run's own category. It records one Reported per progress call and parses the result back with
// readCategorizedArchive.
class ConversionOptionsTest : public testing::Test {
protected:
    // Writes the files, named name.txt, and packs them in the order given.
    ConversionResult build(const std::vector<std::pair<std::string, std::string>> &files,
                           const ConversionOptions &options)
    {
        std::vector<std::string> paths;
        for (const auto &[name, text] : files)
            paths.push_back(m_folder.write(name + ".txt", text).string());
        return buildPaths(paths, options);
    }

    ConversionResult buildPaths(const std::vector<std::string> &paths,
                                const ConversionOptions &options)
    {
        // Cleared on every build, so the reports describe only the latest run; the tests that
        // build in a loop or build twice rely on this.
        m_reports.clear();
        return BuildArchive(paths, "Unfiled", m_archive, options, [this](const MemoProgress &memo) {
            m_reports.push_back({memo.memoCount, memo.longestText});
        });
    }

    // If parsing fails, the test is marked failed with the reader's reason and an empty
    // ParsedArchive is returned. The checks that follow then fail instead of reading an empty
    // optional.
    ParsedArchive readBack() const
    {
        std::string whyNot;
        const std::optional<ParsedArchive> parsed = readCategorizedArchive(m_archive, &whyNot);
        EXPECT_TRUE(parsed) << whyNot;
        return parsed.value_or(ParsedArchive{});
    }

    ScratchFolder m_folder;
    std::string m_archive;
    std::vector<Reported> m_reports;
};

// options.categories names one category per path. Categories are numbered from 1 in the order of
// their first memo, so a, c and e get 1 (Work), b gets 2 (Unfiled) and d gets 3 (Home). The second
// field of each memo is the private flag, false by default.
TEST_F(ConversionOptionsTest, CategoriesAreDeclaredInTheOrderOfTheirFirstMemos)
{
    ConversionOptions options;
    options.categories = {"Work", "Unfiled", "work", "Home", "WORK"};
    ASSERT_TRUE(
        build({{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}}, options).succeeded());
    const ParsedArchive parsed = readBack();
    // Names equal apart from case are one category, spelt as first met.
    EXPECT_EQ(parsed.categoryNames, (std::vector<std::string>{"Work", "Unfiled", "Home"}));
    EXPECT_EQ(parsed.memos, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(parsed.memoFields, (std::vector<ParsedMemoFields>{
                                     {1, false}, {2, false}, {1, false}, {3, false}, {1, false}}));
}

// The header of a run whose memos share one category is the one a run
// without categories writes, whichever it is.
TEST_F(ConversionOptionsTest, OneCategoryGivesThePlainHeader)
{
    const struct {
        const char *name;
        std::vector<std::string> categories;
        const char *declared;
    } cases[] = {
        {"TheRunsOwn", {"Unfiled", "unfiled"}, "Unfiled"},
        {"AFoldersCategory", {"Recipes", "Recipes"}, "Recipes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConversionOptions options;
        options.categories = c.categories;
        ASSERT_TRUE(build({{"a", "abc"}, {"b", ""}}, options).succeeded());
        // The expected bytes are built on their own: a header for 2 memos declaring only the
        // single category, then each memo record in path order.
        std::string expected = MakeArchiveHeader(2, c.declared);
        appendMemoRecord(expected, "abc");
        appendMemoRecord(expected, "");
        EXPECT_EQ(m_archive, expected);
    }
}

// There are 18 names with two repeats: "C1" again at i == 3, and "c16", which matches "C16" apart
// from case. That leaves 16 distinct categories, one over the limit. The run returns
// TooManyCategories with the 16 in first-use order, and the empty report list shows that no file
// was read.
TEST_F(ConversionOptionsTest, SixteenCategoriesAreRefusedBeforeAnyFileIsRead)
{
    ConversionOptions options;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> expected;
    for (int i = 1; i <= 18; ++i) {
        // The third and last are the same category as others.
        const std::string name = i == 3 ? "C1" : i == 18 ? "c16" : "C" + std::to_string(i);
        options.categories.push_back(name);
        if (i != 3 && i != 18)
            expected.push_back(name);
        files.emplace_back("f" + std::to_string(i), "text");
    }
    const ConversionResult result = build(files, options);
    EXPECT_EQ(result.outcome, Outcome::TooManyCategories);
    EXPECT_EQ(result.categories, expected);
    EXPECT_TRUE(m_reports.empty());
}

// The archive's own file, left out, must not leave its category declared
// and unused, nor out of the order of the memos written.
TEST_F(ConversionOptionsTest, FileLeftOutTakesNoCategory)
{
    // old.mpa is the file matched by leaveOut, so it gets no memo. In the first case "Old" is
    // first used by b and is declared after "New". In the second case "Old" belongs only to the
    // left-out file and is never declared.
    const auto old = m_folder.write("old.mpa", "not packed");
    const auto a = m_folder.write("a.txt", "alpha");
    const auto b = m_folder.write("b.txt", "beta");
    std::error_code error;
    const struct {
        const char *name;
        std::vector<std::string> categories;
        std::vector<std::string> declared;
        std::vector<ParsedMemoFields> fields;
    } cases[] = {
        {"FirstOfItsCategory", {"Old", "New", "Old"}, {"New", "Old"}, {{1, true}, {2, true}}},
        {"OnlyOneOfItsCategory", {"Old", "New", "New"}, {"New"}, {{1, true}, {1, true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConversionOptions options;
        // leaveOut matches a file by the identity that factsOfPath reports for it, not by its path
        // string.
        options.leaveOut = systemfiles::factsOfPath(old.string(), error)->identity;
        options.memo.isPrivate = true;
        options.categories = c.categories;
        ASSERT_TRUE(buildPaths({old.string(), a.string(), b.string()}, options).succeeded());
        const ParsedArchive parsed = readBack();
        EXPECT_EQ(parsed.categoryNames, c.declared);
        EXPECT_EQ(parsed.memos, (std::vector<std::string>{"alpha", "beta"}));
        EXPECT_EQ(parsed.memoFields, c.fields);
    }
}

// With titles on and splitBytes 256, each memo begins with the file's stem and a line break.
// "long\n" plus 300 x's is too long for one memo, so it becomes three parts. The first is "long\n"
// alone. The second is "long (2/3)\n" (11 bytes) plus 245 x's, which makes exactly 256. The third
// is the header plus the remaining 55.
TEST_F(ConversionOptionsTest, SplitMemosAreCountedInTheHeader)
{
    ConversionOptions options;
    options.memo = {.title = true, .splitBytes = 256};
    const std::string longText = std::string(300, 'x');
    ASSERT_TRUE(build({{"short", "abc"}, {"long", longText}, {"empty", ""}}, options).succeeded());
    const ParsedArchive parsed = readBack();
    // The first part ends after the title's line break, the last that fits.
    EXPECT_EQ(parsed.memos, (std::vector<std::string>{
                                "short\nabc", "long\n", "long (2/3)\n" + longText.substr(0, 245),
                                "long (3/3)\n" + longText.substr(245), "empty"}));
    // There is one report per file, not per part: memoCount is the number of parts and longestText
    // is the longest part, for example 9 for "short\nabc" and 3 parts of at most 256 bytes for
    // "long".
    EXPECT_EQ(m_reports, (std::vector<Reported>{{1, 9}, {3, 256}, {1, 5}}));
}

// Files too long for one memo are read and split, up to a size far beyond.
TEST_F(ConversionOptionsTest, SplitReadsFilesUpToTheirOwnLimit)
{
    // The text grows just past four times kMaxMemoTextLength, so it could only be packed split,
    // here into parts of kMaxSplitBytes.
    std::string lines;
    for (int i = 0; lines.size() < 4 * kMaxMemoTextLength + 10; ++i)
        lines += "line " + std::to_string(i) + "\n";
    const auto tooLong = m_folder.path() / "huge.txt";
    m_folder.write("huge.txt", "");
    // resize_file extends the empty file without writing any text; only its size, one byte over
    // kMaxSplitFileBytes, matters here.
    std::filesystem::resize_file(tooLong, kMaxSplitFileBytes + 1);

    ConversionOptions options;
    options.memo.splitBytes = kMaxSplitBytes;
    ASSERT_TRUE(build({{"lines", lines}}, options).succeeded());
    std::string joined;
    for (const std::string &memo : readBack().memos)
        joined += memo.substr(memo.starts_with("line 0 (") ? memo.find('\n') + 1 : 0);
    EXPECT_EQ(joined, lines);

    // The same split options refuse the oversized file as FileTooLong, reporting its path and its
    // size.
    const ConversionResult refused = buildPaths({tooLong.string()}, options);
    EXPECT_EQ(refused.outcome, Outcome::FileTooLong);
    EXPECT_EQ(refused.path, tooLong.string());
    EXPECT_EQ(refused.fileSize, kMaxSplitFileBytes + 1);
}

// The limit holds for each memo as the options make it.
TEST_F(ConversionOptionsTest, MemoMadeTooLongWithoutSplitStopsTheRun)
{
    // Without splitting, the limit applies to each memo as the options shape it. A title "long\n"
    // (5 bytes) on kMaxMemoTextLength - 2 bytes gives kMaxMemoTextLength + 3. CR LF turns 40000
    // line breaks into 80000 bytes.
    const struct {
        const char *name;
        MemoOptions memo;
        std::string text;
        std::size_t memoLength;
    } cases[] = {
        {"Title",
         {.title = true},
         std::string(kMaxMemoTextLength - 2, 'x'),
         kMaxMemoTextLength + 3},
        {"CrLf", {.lineEndings = LineEndings::CrLf}, std::string(40000, '\n'), 80000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ConversionOptions options;
        options.memo = c.memo;
        const ConversionResult result =
            build({{"fits", "a"}, {"long", c.text}, {"after", "b"}}, options);
        EXPECT_EQ(result.outcome, Outcome::MemoTooLong);
        EXPECT_EQ(result.memoLength, c.memoLength);
        // Only "fits" was reported: the run ends at "long" and never reaches "after".
        EXPECT_EQ(m_reports.size(), 1u);
        EXPECT_THAT(result.path, testing::EndsWith("long.txt"));
    }
}

TEST_F(ConversionOptionsTest, EveryOptionAtOnce)
{
    ConversionOptions options;
    options.memo = {
        .lineEndings = LineEndings::CrLf, .title = true, .splitBytes = 256, .isPrivate = true};
    options.categories = {"Lists", "Unfiled", "lists", "Unfiled"};
    std::string items;
    for (int i = 10; i < 50; ++i)
        items += "item " + std::to_string(i) + "\n";
    // This path is never written. It still gives a memo, which with titles on is the title "gone"
    // alone.
    const std::string missing = (m_folder.path() / "gone.txt").string();
    const std::vector<std::string> paths = {
        m_folder.write("Shopping.txt", items).string(),
        m_folder.write("Shopping.txt.bak", "Shopping\rmilk").string(),
        m_folder.write("todo.txt", "call\nwrite").string(), missing};
    ASSERT_TRUE(buildPaths(paths, options).succeeded());
    const ParsedArchive parsed = readBack();
    EXPECT_EQ(parsed.categoryNames, (std::vector<std::string>{"Lists", "Unfiled"}));
    // "Shopping" and CR LF take 10 bytes, each item line 9: 27 lines fit.
    std::string first = "Shopping\r\n";
    std::string second = "Shopping (2/2)\r\n";
    for (int i = 10; i < 50; ++i)
        (i < 37 ? first : second) += "item " + std::to_string(i) + "\r\n";
    EXPECT_EQ(parsed.memos,
              (std::vector<std::string>{first, second, "Shopping.txt\r\nShopping\r\nmilk",
                                        "todo\r\ncall\r\nwrite", "gone"}));
    EXPECT_EQ(parsed.memoFields, (std::vector<ParsedMemoFields>{
                                     {1, true}, {1, true}, {2, true}, {1, true}, {2, true}}));
}

// A categories list whose size differs from the number of paths (one name for two paths) throws
// invalid_argument. A splitBytes of 100 throws out_of_range, while 256 is accepted in the tests
// above.
TEST_F(ConversionOptionsTest, CategoriesThatDoNotFitThePathsAreRefused)
{
    ConversionOptions options;
    options.categories = {"One"};
    EXPECT_THROW(build({{"a", "1"}, {"b", "2"}}, options), std::invalid_argument);
    options.memo.splitBytes = 100;
    options.categories.clear();
    EXPECT_THROW(build({{"a", "1"}}, options), std::out_of_range);
}

} // namespace
