// SPDX-License-Identifier: MIT
// Runs the built notepack-cli as a person would and checks what it writes.
#include "archiveformat.h"
#include "childprocess.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

using namespace notepack;
using testing::AllOf;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Fixture that runs the binary named by NOTEPACK_CLI in a scratch folder of its own. Relative
// paths in the arguments, and the default archive name, resolve against that folder.
class PackerTest : public testing::Test {
protected:
    // Starts the program with the scratch folder as its working folder and returns its exit code
    // and both output streams.
    ChildResult pack(const std::vector<std::string> &arguments) const
    {
        return runChild(NOTEPACK_CLI, arguments, m_folder.path());
    }

    // Builds the bytes the packer is expected to write: the header MakeArchiveHeader makes for the
    // memo count and category, then one record per text, in order. Texts must already be in the
    // archive's byte form, so tests pass single-byte texts, not the UTF-8 they wrote to files. The
    // default "test" is the category a run without --category is compared against.
    static std::string archiveOf(const std::vector<std::string> &texts,
                                 std::string_view category = "test")
    {
        std::string archive = MakeArchiveHeader(static_cast<std::int32_t>(texts.size()), category);
        for (const std::string &text : texts)
            appendMemoRecord(archive, text);
        return archive;
    }

    // "archive.mpa" is the name the program writes to when -o is not given.
    std::string written(const std::string &name = "archive.mpa") const
    {
        return ScratchFolder::read(m_folder.path() / name);
    }

    bool exists(const std::string &name) const
    {
        return std::filesystem::exists(m_folder.path() / name);
    }

    // Every path the helpers build is relative to this folder.
    ScratchFolder m_folder;
};

TEST_F(PackerTest, PacksFoldersAndFilesInArgumentOrder)
{
    m_folder.write("docs/b.txt", "second");
    m_folder.write("docs/a.txt", "caf\xC3\xA9");
    m_folder.write("docs/.hidden", "never");
    m_folder.write("docs/sub/c.txt", "line\r\nbreak");
    m_folder.write("z.txt", "\xEF\xBB\xBF\xE2\x82\xAC");

    // Paths are packed in argument order even with -o between them. A folder's files go in by
    // name, with its subfolder walked, and a name starting with a dot is skipped. A path given
    // twice gives two memos, so the order is z, a, b, sub/c, z.
    const ChildResult result = pack({"z.txt", "-o", "out.mpa", "docs", "z.txt"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // A run with no over-long memo prints nothing on standard error.
    EXPECT_THAT(result.standardError, IsEmpty());
    const std::string archive = written("out.mpa");
    // Expected texts are the inputs as the archive stores them, one byte per character: CR LF
    // stays as it was, and z.txt's six bytes become one.
    EXPECT_EQ(archive, archiveOf({"\x80", "caf\xE9", "second", "line\r\nbreak", "\x80"}));
    // The header is the one of the format, byte for byte.
    EXPECT_EQ(archive.substr(0, 19), std::string("\x00\x01\x50\x4D\x0E"
                                                 "C:\\puzzles.mpa",
                                                 19));
    // Like the 19-byte span above, this 4-byte span is compared with literal bytes of explicit
    // length. That keeps the embedded zero bytes, and it catches a header fault shared by
    // MakeArchiveHeader and the program, which the archiveOf comparison alone would pass.
    EXPECT_EQ(archive.substr(84, 4), std::string("\x1E\0\0\0", 4));
}

TEST_F(PackerTest, WritesArchiveMpaInTheWorkingFolderByDefault)
{
    m_folder.write("a.txt", "abc");
    // ASSERT, because without an archive the comparison below means nothing.
    ASSERT_EQ(pack({"a.txt"}).exitCode, 0);
    EXPECT_EQ(written(), archiveOf({"abc"}));
}

TEST_F(PackerTest, NoPathIsAUsageError)
{
    // No path at all is a usage error, exit 2, apart from the exit 1 of failures met while
    // packing, and no empty archive is written.
    const ChildResult result = pack({});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.standardError, HasSubstr("Usage: notepack-cli"));
    EXPECT_FALSE(exists("archive.mpa"));
}

TEST_F(PackerTest, MissingPathFailsAndWritesNothing)
{
    m_folder.write("a.txt", "abc");
    // One missing path among good ones fails the whole run with exit 1 and the system's reason. No
    // archive holding only a.txt is left behind.
    const ChildResult result = pack({"a.txt", "nowhere.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "notepack-cli: nowhere.txt: No such file or directory\n");
    EXPECT_FALSE(exists("archive.mpa"));
}

TEST_F(PackerTest, TooLongMemoFailsAndLeavesTheArchiveAlone)
{
    // An archive from an earlier run is put in place, so the test can show it survives unchanged.
    m_folder.write("archive.mpa", archiveOf({"old"}));
    // 70,000 bytes is over the 65,533-byte memo limit named in the message.
    m_folder.write("big.txt", std::string(70000, 'x'));
    const ChildResult result = pack({"big.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.standardError,
                AllOf(HasSubstr("big.txt"), HasSubstr("70,000 bytes"), HasSubstr("65,533"),
                      HasSubstr("--split makes several memos of it")));
    // The path in the message is the scratch folder joined with the name, not the bare argument
    // given.
    EXPECT_EQ(result.standardError, "notepack-cli: " + (m_folder.path() / "big.txt").string() +
                                        ": 70,000 bytes, more than the 65,533 bytes a memo can "
                                        "hold; nothing was written (--split makes several memos "
                                        "of it)\n");
    // A single line: the refusal, the limit and the hint about --split all share it.
    EXPECT_EQ(std::ranges::count(result.standardError, '\n'), 1);
    // The old archive is byte for byte what it was, so the size check came before any writing.
    EXPECT_EQ(written(), archiveOf({"old"}));
}

TEST_F(PackerTest, UnwritableDestinationFailsWithTheReason)
{
    m_folder.write("a.txt", "abc");
    // The output path runs through a regular file as if it were a folder, so creating it fails.
    // The message must carry both the path and the system's reason.
    const ChildResult result = pack({"-o", "a.txt/archive.mpa", "a.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.standardError,
                AllOf(HasSubstr("a.txt/archive.mpa"), HasSubstr("Not a directory")));
}

// Unreadable inputs, a named pipe among them: badinput_test.cpp.

TEST_F(PackerTest, MemoLongerThanMemoPadEditsIsPackedWithAWarning)
{
    // Past kMemoPadEditLimit the memo is still packed, only with a warning naming the file and
    // both sizes.
    const std::string text(5000, 'l');
    m_folder.write("long.txt", text);
    // A memo of exactly kMemoPadEditLimit bytes draws no warning, so only lengths strictly above
    // the limit warn.
    m_folder.write("edge.txt", std::string(kMemoPadEditLimit, 'e'));
    const ChildResult result = pack({"edge.txt", "long.txt"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.standardError,
                AllOf(HasSubstr("long.txt"), HasSubstr("5,000"), HasSubstr("4,096")));
    // The warning names only the file that is over the limit.
    EXPECT_THAT(result.standardError, testing::Not(HasSubstr("edge.txt")));
    EXPECT_EQ(written(), archiveOf({std::string(kMemoPadEditLimit, 'e'), text}));
}

TEST_F(PackerTest, QuietPrintsNoWarnings)
{
    m_folder.write("long.txt", std::string(5000, 'l'));
    // Packing long.txt twice would otherwise warn once per copy. With --quiet standard error stays
    // empty and the run still succeeds.
    const ChildResult result = pack({"--quiet", "long.txt", "long.txt"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_THAT(result.standardError, IsEmpty());
}

// One --category value: name labels the test, argument is passed as written in UTF-8, and encoded
// is the category the archive must then hold.
struct CategoryCase {
    const char *name;
    const char *argument;
    const char *encoded; // nullptr: refused
};

class PackerCategoryTest : public PackerTest, public testing::WithParamInterface<CategoryCase> {};

TEST_P(PackerCategoryTest, AcceptsOnlyNamesTheHandheldCanHold)
{
    // "." packs the scratch folder, empty at that point, so a good run writes an archive of zero
    // memos and only the category part differs.
    const ChildResult result = pack({"--category", GetParam().argument, "."});
    if (GetParam().encoded) {
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_EQ(written(), archiveOf({}, GetParam().encoded));
    } else {
        // A refused category is a usage error, exit 2, found before anything is written.
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_THAT(result.standardError, HasSubstr("category"));
        EXPECT_FALSE(exists("archive.mpa"));
    }
}

// Fifteen characters pass and sixteen fail; an empty name fails, and so does a character with no
// Windows-1252 form. An accepted UTF-8 argument is stored as its Windows-1252 bytes. The lambda
// turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackerCategoryTest,
    testing::Values(CategoryCase{"Plain", "Recipes", "Recipes"},
                    CategoryCase{"Windows1252", "\xE2\x82\xAC and \xC3\xA9", "\x80 and \xE9"},
                    CategoryCase{"Fifteen", "Fifteen chars!!", "Fifteen chars!!"},
                    CategoryCase{"Sixteen", "Sixteen chars!!!", nullptr},
                    CategoryCase{"Empty", "", nullptr},
                    CategoryCase{"NotWindows1252", "\xCE\xA9mega", nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PackerTest, AnswersHelpAndVersion)
{
    const ChildResult version = pack({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // NOTEPACK_VERSION is a string literal joined to the expected text at compile time. The
    // version printed must be the one built, on standard output.
    EXPECT_EQ(version.standardOutput, "notepack-cli " NOTEPACK_VERSION "\n");

    const ChildResult help = pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Help goes to standard output with exit 0 and must name the packing options and those for
    // lists of paths.
    EXPECT_THAT(help.standardOutput, AllOf(HasSubstr("PATH"), HasSubstr("--output"),
                                           HasSubstr("--category"), HasSubstr("--quiet")));
    EXPECT_THAT(help.standardOutput,
                AllOf(HasSubstr("--files-from"), HasSubstr("--null"), HasSubstr("--force")));
    EXPECT_THAT(help.standardError, IsEmpty());
}

// One bad command line and the exact first line of standard error it must produce.
struct UsageErrorCase {
    const char *name;
    std::vector<std::string> arguments;
    const char *message; // the first line, as GNU programs word it
};

class PackerUsageErrorTest : public PackerTest,
                             public testing::WithParamInterface<UsageErrorCase> {};

TEST_P(PackerUsageErrorTest, NamesTheProblemAndHowToGetHelp)
{
    // a.txt exists, so each failure comes from the options alone, not from a missing path.
    m_folder.write("a.txt", "abc");
    const ChildResult result = pack(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    // Matching the message plus a line break at the start pins the whole first line, not just part
    // of it.
    EXPECT_TRUE(result.standardError.starts_with(std::string(GetParam().message) + "\n"))
        << result.standardError;
    EXPECT_THAT(result.standardError, HasSubstr("Try 'notepack-cli --help' for more information."));
    EXPECT_THAT(result.standardOutput, IsEmpty());
    EXPECT_FALSE(exists("archive.mpa"));
    // Nor anything else: no folder to extract into, no memo file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.path()), {}), 1);
}

// Unknown options, an option at the end without its value, empty names, operands given with --list
// (-t) or --extract (-x), both modes or one twice, and options that do not fit the chosen mode. An
// option's position does not matter: an operand before -x still counts as extra.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackerUsageErrorTest,
    testing::Values(
        UsageErrorCase{"UnknownLongOption",
                       {"--bogus", "a.txt"},
                       "notepack-cli: unrecognized option '--bogus'"},
        UsageErrorCase{
            "UnknownShortOption", {"-y", "a.txt"}, "notepack-cli: invalid option -- 'y'"},
        UsageErrorCase{"ShortOptionWithoutItsValue",
                       {"a.txt", "-o"},
                       "notepack-cli: option requires an argument -- 'o'"},
        UsageErrorCase{"LongOptionWithoutItsValue",
                       {"a.txt", "--files-from"},
                       "notepack-cli: option '--files-from' requires an argument"},
        UsageErrorCase{"EmptyArchiveName",
                       {"--output=", "a.txt"},
                       "notepack-cli: the archive's name is empty."},
        UsageErrorCase{
            "ListWithAPath",
            {"-t", "a.txt", "notes.txt"},
            "notepack-cli: extra operand 'notes.txt': --list reads its ARCHIVE and packs nothing."},
        UsageErrorCase{"ExtractWithAPath",
                       {"notes.txt", "-x", "a.txt"},
                       "notepack-cli: extra operand 'notes.txt': --extract reads its ARCHIVE and "
                       "packs nothing."},
        UsageErrorCase{"ListAndExtract",
                       {"-t", "a.txt", "-x", "a.txt"},
                       "notepack-cli: only one --list or --extract may be given."},
        UsageErrorCase{"ListTwice",
                       {"-t", "a.txt", "--list=a.txt"},
                       "notepack-cli: only one --list or --extract may be given."},
        UsageErrorCase{"ListWithOutput",
                       {"-t", "a.txt", "-o", "out.mpa"},
                       "notepack-cli: --output cannot be used with --list."},
        UsageErrorCase{"ExtractWithFilesFrom",
                       {"-T", "a.txt", "-x", "a.txt"},
                       "notepack-cli: --files-from cannot be used with --extract."},
        UsageErrorCase{"ListWithDirectory",
                       {"-t", "a.txt", "-C", "out"},
                       "notepack-cli: --directory cannot be used with --list."},
        UsageErrorCase{"ListWithTitle",
                       {"-t", "a.txt", "--title"},
                       "notepack-cli: --title cannot be used with --list."},
        UsageErrorCase{"ExtractWithFolderCategories",
                       {"--folder-categories", "-x", "a.txt"},
                       "notepack-cli: --folder-categories cannot be used with --extract."},
        UsageErrorCase{"ListWithSplit",
                       {"-t", "a.txt", "--split=300"},
                       "notepack-cli: --split cannot be used with --list."},
        UsageErrorCase{"DirectoryWhilePacking",
                       {"-C", "out", "a.txt"},
                       "notepack-cli: --directory is only for --extract."},
        UsageErrorCase{
            "EmptyArchiveToExtract", {"--extract="}, "notepack-cli: the archive's name is empty."},
        UsageErrorCase{"EmptyDirectoryName",
                       {"-x", "a.txt", "--directory="},
                       "notepack-cli: the directory's name is empty."},
        UsageErrorCase{"ListWithoutItsArchive",
                       {"--list"},
                       "notepack-cli: option '--list' requires an argument"}),
    [](const auto &info) { return std::string(info.param.name); });

// After "--", a name that begins with "-" is a file's.
TEST_F(PackerTest, DoubleDashEndsTheOptions)
{
    // The file is named like the short option -q. Only the "--" before it makes the program read
    // it as a path.
    m_folder.write("-q", "dash");
    const ChildResult result = pack({"-o", "out.mpa", "--", "-q"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // The memo holds the file's text, so the name was not taken as --quiet.
    EXPECT_EQ(written("out.mpa"), archiveOf({"dash"}));
}

} // namespace
