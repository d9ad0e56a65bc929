// SPDX-License-Identifier: MIT
// Lists of paths for notepack-cli (-T, -0): as many as a list holds, in the
// order read, after the paths of the command line.
#include "archivereader.h"
#include "clitest.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Before each test, puts a fixed set of files under notes/ and more/. The names include a space, a
// byte that is not UTF-8 and a line break.
class PathListTest : public CliTest {
protected:
    PathListTest()
    {
        put("notes/a.txt", "alpha");
        put("notes/b c.txt", "beta");
        put("notes/caf\xE9.txt", "gamma");
        // A name with a line break can only be listed with NUL separators (-0), since a
        // line-separated list would split it.
        put("notes/line\nbreak.txt", "delta");
        put("more/d.txt", "epsilon");
    }
};

// The arguments to pass, the list's content and the memos expected, in order.
struct ListCase {
    const char *name;
    std::vector<std::string> arguments;
    std::string list; // in list.txt, and on standard input when an argument is "-"
    std::vector<std::string> memos;
};
// Lets gtest print a case by its name instead of its raw list bytes.
void PrintTo(const ListCase &c, std::ostream *out)
{
    *out << c.name;
}

class PathListCaseTest : public PathListTest, public testing::WithParamInterface<ListCase> {};

TEST_P(PathListCaseTest, PacksTheListedPathsAfterTheArguments)
{
    const ListCase &listCase = GetParam();
    // The list goes to standard input only when an argument is "-"; otherwise the child gets empty
    // input.
    const bool fromStandardInput =
        std::ranges::find(listCase.arguments, "-") != listCase.arguments.end();
    put("list.txt", listCase.list);
    const ChildResult result =
        pack(listCase.arguments, {.standardInput = fromStandardInput ? listCase.list : ""});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_THAT(result.standardError, IsEmpty());
    EXPECT_EQ(read("archive.mpa"), archiveOf(listCase.memos));
}

// Command-line paths come first in their order, then listed ones in the order read. A listed
// folder is walked, empty lines are skipped, and an unended last line still counts. Two lists may
// be given, and a path met twice is packed twice; an empty list gives an archive of no memos. NUL
// lists pass their lengths because the literals hold NUL bytes: 33 for the two names, 11 for
// "more/d.txt" and its NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathListCaseTest,
    testing::Values(
        ListCase{"LinesInTheirOrder",
                 {"-T", "list.txt"},
                 "notes/b c.txt\nnotes/a.txt\nnotes/caf\xE9.txt\n",
                 {"beta", "alpha", "gamma"}},
        ListCase{"AfterThePathArguments",
                 {"more", "--files-from=list.txt", "notes/a.txt"},
                 "notes/b c.txt\n",
                 {"epsilon", "alpha", "beta"}},
        ListCase{"FoldersWalked", {"-T", "list.txt"}, "more\n", {"epsilon"}},
        ListCase{"EmptyLinesSkippedLastLineUnended",
                 {"-T", "list.txt"},
                 "\nnotes/a.txt\n\n\nmore/d.txt",
                 {"alpha", "epsilon"}},
        ListCase{"NulSeparated",
                 {"-0", "-T", "list.txt"},
                 std::string("notes/line\nbreak.txt\0notes/a.txt\0", 33),
                 {"delta", "alpha"}},
        ListCase{
            "StandardInput", {"--null", "-T", "-"}, std::string("more/d.txt\0", 11), {"epsilon"}},
        ListCase{"TwoLists", {"-T", "list.txt", "-T", "-"}, "notes/a.txt\n", {"alpha", "alpha"}},
        ListCase{"EmptyListGivesAnEmptyArchive", {"-T", "list.txt"}, "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PathListTest, MissingPathInAListFailsAndWritesNothing)
{
    put("list.txt", "notes/a.txt\nnotes/gone.txt\n");
    const ChildResult result = pack({"-T", "list.txt"});
    EXPECT_EQ(result.exitCode, 1);
    // The missing path is named as the list wrote it, and the good path before it is not packed
    // alone.
    EXPECT_EQ(result.standardError, "notepack-cli: notes/gone.txt: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(path("archive.mpa")));
}

TEST_F(PathListTest, MissingListFailsAndWritesNothing)
{
    const ChildResult result = pack({"-T", "nowhere.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "notepack-cli: nowhere.txt: No such file or directory\n");
    EXPECT_FALSE(std::filesystem::exists(path("archive.mpa")));
}

// Far more than a command line takes: every one is packed, where xargs would
// have split them over several runs that each replaced the archive.
TEST_F(PathListTest, TwoHundredThousandPathsMakeOneArchive)
{
    constexpr int kPaths = 200'000;
    std::string list;
    for (int i = 0; i < kPaths; ++i)
        list += i % 2 == 0 ? "notes/a.txt\n" : "more/d.txt\n";
    // Half the lines are 12 bytes and half 11, so the list is 2,300,000 bytes, above 2u << 20 =
    // 2,097,152.
    ASSERT_GT(list.size(), 2u << 20); // more than the system's limit for arguments

    const ChildResult result = pack({"-T", "-"}, {.standardInput = list});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    std::string whyNot;
    // The archive is parsed, not compared whole; whyNot receives the reader's reason if parsing
    // fails.
    const std::optional<ParsedArchive> archive = readArchive(read("archive.mpa"), &whyNot);
    ASSERT_TRUE(archive) << whyNot;
    ASSERT_EQ(archive->memos.size(), static_cast<std::size_t>(kPaths));
    EXPECT_EQ(archive->memos.front(), "alpha");
    EXPECT_EQ(archive->memos.back(), "epsilon");
    // Exactly 100,000 alpha memos show that no line was lost or doubled.
    EXPECT_EQ(std::ranges::count(archive->memos, "alpha"), kPaths / 2);
}

} // namespace
