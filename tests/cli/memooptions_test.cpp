// SPDX-License-Identifier: MIT
// The memo options of the built notepack-cli: categories from folders,
// private memos, titles, splitting and line endings, end to end, each
// archive read back by the strict test reader.
#include "clitest.h"

#include "archivereader.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// One memo as read back from an archive; category 1 is the first category. operator== and PrintTo
// below let vectors of these be compared and shown.
struct Memo {
    std::string text;
    std::uint32_t category = 1;
    bool isPrivate = false;
};

// Lines "item N" for N from first to last.
std::string items(int first, int last, std::string_view lineBreak)
{
    // For example, items(10, 49, "\n") gives 40 lines from "item 10\n" to "item 49\n", each 8
    // bytes, 320 bytes in all.
    std::string lines;
    for (int i = first; i <= last; ++i)
        lines += "item " + std::to_string(i) + std::string(lineBreak);
    return lines;
}

// Fixture for the memo option tests; runs without -o write archive.mpa, which written() reads by
// default.
class MemoOptionsTest : public CliTest {
protected:
    // The archive written, read back strictly.
    ParsedArchive written(const std::string &name = "archive.mpa") const
    {
        // A parse failure fails the test with the reader's reason. An empty ParsedArchive is then
        // returned, so the comparisons that follow fail instead of throwing.
        std::string whyNot;
        const std::optional<ParsedArchive> parsed = readCategorizedArchive(read(name), &whyNot);
        EXPECT_TRUE(parsed) << whyNot;
        return parsed.value_or(ParsedArchive{});
    }

    static std::vector<Memo> memosOf(const ParsedArchive &archive)
    {
        // Pairs each memo text with the category and private flag found at the same index of
        // memoFields.
        std::vector<Memo> memos;
        for (std::size_t i = 0; i < archive.memos.size(); ++i)
            memos.push_back({archive.memos[i], archive.memoFields[i].category,
                             archive.memoFields[i].isPrivate});
        return memos;
    }
};

// Compares all three fields, so EXPECT_EQ on vectors of Memo checks texts, categories and privacy
// together.
bool operator==(const Memo &a, const Memo &b)
{
    return a.text == b.text && a.category == b.category && a.isPrivate == b.isPrivate;
}

// Prints a memo as {"text", 2, private}, with the flag only when it is set.
void PrintTo(const Memo &memo, std::ostream *out)
{
    *out << '{' << testing::PrintToString(memo.text) << ", " << memo.category
         << (memo.isPrivate ? ", private}" : "}");
}

// options come before the folder operand; categories are the expected names in archive order;
// memos are the expected memos in archive order.
struct OptionsCase {
    const char *name;
    std::vector<std::string> options;
    std::vector<std::string> categories;
    std::vector<Memo> memos;
};

class CliMemoOptionsTest : public MemoOptionsTest,
                           public testing::WithParamInterface<OptionsCase> {};

// notes/list.txt holds 40 lines of 8 bytes; notes/Work/plan.txt has a CR LF
// and its name as its first line.
TEST_P(CliMemoOptionsTest, WritesTheMemosTheOptionsAskFor)
{
    // The same bytes as kList and kPlan below. In every case the expectations put list.txt's memo
    // before plan.txt's.
    put("notes/list.txt", items(10, 49, "\n"));
    put("notes/Work/plan.txt", "plan\r\nsteps");
    std::vector<std::string> arguments = GetParam().options;
    arguments.push_back("notes");
    const ChildResult result = pack(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // None of these option sets should produce a warning.
    EXPECT_THAT(result.standardError, IsEmpty());
    const ParsedArchive archive = written();
    EXPECT_EQ(archive.categoryNames, GetParam().categories);
    EXPECT_EQ(memosOf(archive), GetParam().memos);
}

// Built the same way as the file content above, to form the expected memos.
const std::string kList = items(10, 49, "\n");
const std::string kPlan = "plan\r\nsteps";

// The default category "test" matches the name archiveOf puts in its header. With --title,
// list.txt gains "list\n". In SplitAtTheLeast the second memo is the 14-byte heading plus the last
// 8 lines, 64 bytes. In EveryOption, 6 + 27 × 9 = 249 fits in 256 while 28 lines would make 258.
// Each later part uses the title as its heading, and plan.txt goes to category 2 as private.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliMemoOptionsTest,
    testing::Values(
        OptionsCase{"None", {}, {"test"}, {{kList}, {kPlan}}},
        OptionsCase{"Private", {"--private"}, {"test"}, {{kList, 1, true}, {kPlan, 1, true}}},
        // plan.txt begins with its name already.
        OptionsCase{"Title", {"--title"}, {"test"}, {{"list\n" + kList}, {kPlan}}},
        OptionsCase{"LineEndingsKeep", {"--line-endings=keep"}, {"test"}, {{kList}, {kPlan}}},
        OptionsCase{"LineEndingsLf", {"--line-endings=lf"}, {"test"}, {{kList}, {"plan\nsteps"}}},
        OptionsCase{"LineEndingsCrLf",
                    {"--line-endings", "crlf"},
                    {"test"},
                    {{items(10, 49, "\r\n")}, {kPlan}}},
        OptionsCase{"SplitAtTheDefault", {"--split"}, {"test"}, {{kList}, {kPlan}}},
        // 32 lines make exactly 256 bytes; the heading takes 14.
        OptionsCase{"SplitAtTheLeast",
                    {"--split=256"},
                    {"test"},
                    {{kList.substr(0, 256)}, {"item 10 (2/2)\n" + kList.substr(256)}, {kPlan}}},
        OptionsCase{"SplitAtTheMost", {"--split=65533"}, {"test"}, {{kList}, {kPlan}}},
        OptionsCase{"FolderCategories",
                    {"--folder-categories"},
                    {"test", "Work"},
                    {{kList, 1}, {kPlan, 2}}},
        OptionsCase{"FolderCategoriesBesideTheGivenOne",
                    {"--category=Home", "--folder-categories"},
                    {"Home", "Work"},
                    {{kList, 1}, {kPlan, 2}}},
        // The title and CR LF take 6 bytes and each line 9: 27 lines fit.
        OptionsCase{"EveryOption",
                    {"--folder-categories", "--private", "--title", "--split=256",
                     "--line-endings=crlf", "--category", "Lists"},
                    {"Lists", "Work"},
                    {{"list\r\n" + items(10, 36, "\r\n"), 1, true},
                     {"list (2/2)\r\n" + items(37, 49, "\r\n"), 1, true},
                     {kPlan, 2, true}}}),
    [](const auto &info) { return std::string(info.param.name); });

// The folders of a real collection: nested, named alike but for letter case
// beyond 15 characters, not ASCII; files given by themselves and through a
// list go with the files beside the folders.
TEST_F(MemoOptionsTest, FolderCategoriesOnATreeFileTheMemosByTopFolder)
{
    // Both Correspondence folders share category 1 under the 15-character name "Correspondence ".
    // Leek, though nested, files under its top folder Recipes. Loose files and more/listed.txt go
    // to Unfiled. Category numbers follow the order of each category's first memo: Unfiled is 3
    // because top.txt comes before Zürich's file.
    put("tree/top.txt", "top");
    put("tree/Correspondence 2023/a.txt", "a");
    put("tree/Recipes/Soups/Winter/leek.txt", "leek");
    put("tree/CORRESPONDENCE 2024/b.txt", "b");
    put("tree/Recipes/bread.txt", "bread");
    put("tree/Z\xC3\xBCrich/c.txt", "c");
    put("loose.txt", "loose");
    put("more/Trips/Rome/day 1.txt", "rome");
    put("more/listed.txt", "listed");
    // -T reads paths from this file. more/listed.txt is packed once on its own and again inside
    // more, hence the two "listed" memos.
    put("list", "more/listed.txt\nmore\n");
    const ChildResult result =
        pack({"--folder-categories", "--category", "Unfiled", "tree", "loose.txt", "-T", "list"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;

    const ParsedArchive archive = written();
    EXPECT_EQ(archive.categoryNames, (std::vector<std::string>{"Correspondence ", "Recipes",
                                                               "Unfiled", "Z\xFCrich", "Trips"}));
    EXPECT_EQ(memosOf(archive), (std::vector<Memo>{{"a", 1},
                                                   {"b", 1},
                                                   {"bread", 2},
                                                   {"leek", 2},
                                                   {"top", 3},
                                                   {"c", 4},
                                                   {"loose", 3},
                                                   {"listed", 3},
                                                   {"listed", 3},
                                                   {"rome", 5}}));
}

// With every file in the one category, the archive is the plain packer's.
TEST_F(MemoOptionsTest, FolderCategoriesOnAFlatFolderChangeNothing)
{
    // A folder with no subfolders yields only the default category, so the two archives must be
    // byte for byte the same.
    put("flat/a.txt", "abc");
    put("flat/b.txt", "def");
    ASSERT_EQ(pack({"-o", "plain.mpa", "flat"}).exitCode, 0);
    ASSERT_EQ(pack({"--folder-categories", "-o", "categories.mpa", "flat"}).exitCode, 0);
    EXPECT_EQ(read("plain.mpa"), archiveOf({"abc", "def"}));
    EXPECT_EQ(read("categories.mpa"), read("plain.mpa"));
}

TEST_F(MemoOptionsTest, MoreThanFifteenCategoriesAreRefusedByName)
{
    // Fifteen folders fit. Fifteen folders plus a top-level file, which needs the default category
    // "test", make 16, as do sixteen folders.
    const struct {
        const char *name;
        int folders;
        bool topFile;
        int exitCode;
    } cases[] = {
        {"Fifteen", 15, false, 0},
        {"FifteenAndTheDefault", 15, true, 1},
        {"Sixteen", 16, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case packs its own tree, so the cases do not mix.
        const std::string tree = std::string("tree-") + c.name;
        std::string names;
        if (c.topFile) {
            put(tree + "/0.txt", "top");
            // When present, the default category comes first in the message's list.
            names = "\"test\"";
        }
        for (int i = 1; i <= c.folders; ++i) {
            // An accent shows that the message gives the names back in UTF-8.
            const std::string folder =
                "Fold\xC3\xA9r " + std::string(i < 10 ? "0" : "") + std::to_string(i);
            put(tree + "/" + folder + "/note.txt", "note");
            names += (names.empty() ? "\"" : ", \"") + folder + "\"";
        }
        // The old archive lets the refusing cases check that nothing was written over it.
        put("archive.mpa", archiveOf({"old"}));
        const ChildResult result = pack({"--folder-categories", tree});
        EXPECT_EQ(result.exitCode, c.exitCode) << result.standardError;
        if (c.exitCode == 0) {
            EXPECT_EQ(written().categoryNames.size(), 15u);
            continue;
        }
        // The message is expected to say 16, the count in both failing cases.
        EXPECT_EQ(result.standardError,
                  "notepack-cli: 16 categories, more than the 15 an archive can hold: " + names +
                      "; nothing was written\n");
        EXPECT_EQ(read("archive.mpa"), archiveOf({"old"}));
    }
}

TEST_F(MemoOptionsTest, SplitPacksFilesLongerThanAMemo)
{
    std::string lines;
    for (int i = 0; lines.size() < 70000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    put("long.txt", lines);
    const ChildResult result = pack({"--split", "long.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_THAT(result.standardError, IsEmpty());
    const std::vector<std::string> memos = written().memos;
    // With memos of at most 4,096 bytes, 70,000 bytes need at least 70000 / 4096 + 1 = 18 memos.
    ASSERT_GE(memos.size(), 70000u / 4096 + 1);
    std::string joined = memos[0];
    for (std::size_t k = 1; k < memos.size(); ++k) {
        // Every part after the first starts with a heading made of the file's first line and
        // "(k/n)". Removing the headings and joining the parts must give back the file exactly.
        const std::string heading =
            "line 0 (" + std::to_string(k + 1) + "/" + std::to_string(memos.size()) + ")\n";
        EXPECT_TRUE(memos[k].starts_with(heading)) << k;
        // The 4,096 limit includes the heading.
        EXPECT_LE(memos[k].size(), 4096u);
        joined += memos[k].substr(heading.size());
    }
    EXPECT_EQ(joined, lines);
}

TEST_F(MemoOptionsTest, PartsLongerThanTheHandheldEditsAreWarnedAbout)
{
    put("long.txt", std::string(10000, 'x'));
    // 10,000 bytes split at 8,000 give 2 memos, larger than the 4,096 the message names, so the
    // run warns but still succeeds.
    const ChildResult result = pack({"--split=8000", "long.txt"});
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    // The message names the file by the scratch folder's path joined with long.txt, not by the
    // argument as typed, and writes counts with thousands separators.
    EXPECT_EQ(result.standardError, "notepack-cli: warning: " + path("long.txt").string() +
                                        ": split into 2 memos of up to 8,000 bytes; the handheld's "
                                        "Memo Pad edits memos only up to 4,096\n");
}

TEST_F(MemoOptionsTest, FileTooLongEvenToSplitIsRefusedByName)
{
    put("archive.mpa", archiveOf({"old"}));
    put("a.txt", "a");
    put("huge.txt", "");
    // 64 × 1024 × 1024 + 1 = 67,108,865 bytes, one past the limit, made by resizing rather than
    // writing. The whole run is refused, so a.txt is not packed either and the old archive stays.
    std::filesystem::resize_file(path("huge.txt"), 64 * 1024 * 1024 + 1);
    const ChildResult result = pack({"--split", "a.txt", "huge.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              "notepack-cli: " + path("huge.txt").string() +
                  ": 67,108,865 bytes, more than the 67,108,864 bytes a file to "
                  "split may have; nothing was written\n");
    EXPECT_EQ(read("archive.mpa"), archiveOf({"old"}));
}

// The limit holds for each memo as written: a title can take a text over it.
TEST_F(MemoOptionsTest, MemoThatTheTitleMakesTooLongStopsTheRun)
{
    put("archive.mpa", archiveOf({"old"}));
    // The 5-byte title line "full\n" plus 65,530 bytes gives 65,535, 2 over the 65,533 limit.
    put("full.txt", std::string(65530, 'f'));
    const ChildResult result = pack({"--title", "full.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              "notepack-cli: " + path("full.txt").string() +
                  ": its memo would be 65,535 bytes, more than the 65,533 bytes a "
                  "memo can hold; nothing was written (--split makes several "
                  "memos of it)\n");
    EXPECT_EQ(read("archive.mpa"), archiveOf({"old"}));
    // The first part ends after the title's line break; the heading of
    // "full (k/3)" and its break leave 65,522 bytes.
    ASSERT_EQ(pack({"--title", "--split=65533", "full.txt"}).exitCode, 0);
    // 65,533 − 11 = 65,522: "full (2/3)\n" is 11 bytes. The 65,530 − 65,522 = 8 bytes left form
    // the third part.
    EXPECT_EQ(written().memos,
              (std::vector<std::string>{"full\n", "full (2/3)\n" + std::string(65522, 'f'),
                                        "full (3/3)\n" + std::string(8, 'f')}));
}

// message is compared only against the start of stderr, up to its first line break.
struct UsageErrorCase {
    const char *name;
    std::vector<std::string> arguments;
    std::string message; // the first line
};

class MemoOptionsUsageErrorTest : public MemoOptionsTest,
                                  public testing::WithParamInterface<UsageErrorCase> {};

// A usage error exits with 2, shows the --help hint and leaves the folder holding only a.txt.
TEST_P(MemoOptionsUsageErrorTest, NamesTheValueAndWritesNothing)
{
    put("a.txt", "abc");
    const ChildResult result = pack(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.standardError.starts_with(GetParam().message + "\n"))
        << result.standardError;
    EXPECT_THAT(result.standardError, HasSubstr("Try 'notepack-cli --help' for more information."));
    EXPECT_EQ(entries(), std::vector<std::string>{"a.txt"});
}

std::string splitError(const char *value)
{
    // The accepted range is 256 to 65,533 bytes. The rejected value is quoted exactly as given,
    // even when empty.
    return std::string("notepack-cli: --split takes a number of bytes from 256 to 65,533, not \"") +
           value + "\".";
}

std::string lineEndingsError(const char *value)
{
    return std::string("notepack-cli: --line-endings takes keep, crlf or lf, not \"") + value +
           "\".";
}

// A leading "+" or space is refused, though a lenient number parser such as strtoul would accept
// both. 18446744073709551617 is beyond the 64-bit unsigned range and is still reported as given.
// Only the lowercase words are accepted for --line-endings.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoOptionsUsageErrorTest,
    testing::Values(
        UsageErrorCase{"SplitTooSmall", {"--split=255", "a.txt"}, splitError("255")},
        UsageErrorCase{"SplitTooBig", {"--split=65534", "a.txt"}, splitError("65534")},
        UsageErrorCase{"SplitNotANumber", {"--split=4k", "a.txt"}, splitError("4k")},
        UsageErrorCase{"SplitEmpty", {"--split=", "a.txt"}, splitError("")},
        UsageErrorCase{"SplitSigned", {"--split=+300", "a.txt"}, splitError("+300")},
        UsageErrorCase{"SplitSpaced", {"--split= 300", "a.txt"}, splitError(" 300")},
        UsageErrorCase{"SplitBeyondAnyNumber",
                       {"--split=18446744073709551617", "a.txt"},
                       splitError("18446744073709551617")},
        UsageErrorCase{
            "LineEndingsInCapitals", {"--line-endings=CRLF", "a.txt"}, lineEndingsError("CRLF")},
        UsageErrorCase{
            "LineEndingsUnknown", {"--line-endings=cr", "a.txt"}, lineEndingsError("cr")},
        UsageErrorCase{"LineEndingsEmpty", {"--line-endings=", "a.txt"}, lineEndingsError("")},
        UsageErrorCase{"LineEndingsWithoutValue",
                       {"a.txt", "--line-endings"},
                       "notepack-cli: option '--line-endings' requires an argument"},
        UsageErrorCase{"TitleWithAValue",
                       {"--title=yes", "a.txt"},
                       "notepack-cli: option '--title' doesn't allow an argument"}),
    [](const auto &info) { return std::string(info.param.name); });

// A value for --split must be joined to it: alone, it is a file to pack.
TEST_F(MemoOptionsTest, SplitTakesItsValueOnlyAfterAnEqualsSign)
{
    put("a.txt", "abc");
    // Without "=", "300" is taken as a file to pack, so the run fails with exit code 1 on the
    // missing file instead of a usage error.
    const ChildResult result = pack({"--split", "300", "a.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "notepack-cli: 300: No such file or directory\n");
}

TEST_F(MemoOptionsTest, HelpShowsEachOptionWithAnExample)
{
    const ChildResult help = pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *option :
         {"--folder-categories", "--private", "--title", "--split", "--line-endings"}) {
        SCOPED_TRACE(option);
        // Each option must appear in the option list before "Examples:", and again after it
        // preceded by a space, as part of an example command.
        const std::size_t examples = help.standardOutput.find("Examples:");
        ASSERT_NE(examples, std::string::npos);
        EXPECT_LT(help.standardOutput.find(option), examples);
        EXPECT_NE(help.standardOutput.find(std::string(" ") + option, examples), std::string::npos);
    }
    EXPECT_THAT(help.standardOutput, AllOf(HasSubstr("--split[=BYTES]"),
                                           HasSubstr("--line-endings=WHICH"), HasSubstr("crlf")));
}

} // namespace
