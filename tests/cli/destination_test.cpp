// SPDX-License-Identifier: MIT
// Where notepack-cli writes: never over a file it was not meant to replace,
// never its archive into the archive itself, and to standard output on
// request.
#include "clitest.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

class DestinationTest : public CliTest {
protected:
    DestinationTest()
    {
        put("notes/a.txt", "alpha");
        put("notes/b.txt", "beta");
    }

    // Reads the mode through fs::status, which follows a link. It is used to check that a refused
    // or replaced destination keeps the permissions it had.
    fs::perms permissionsOf(const fs::path &relative) const
    {
        return fs::status(path(relative)).permissions();
    }
};

// ---------------------------------------------------------------------------
// Without --force, a file that is no archive, or is read-only, is kept.

struct RefusalCase {
    // Used as the test's name suffix by the generator at the end of INSTANTIATE_TEST_SUITE_P, and
    // printed by PrintTo.
    const char *name;
    const char *destination;
    // With std::nullopt the test writes archiveOf({"old"}) instead, so a real archive can be
    // refused for its permissions alone.
    std::optional<std::string> content; // none: an archive
    fs::perms permissions;
    // Passed after "-o destination" as the files and folders to pack.
    std::vector<std::string> inputs;
    // Text that the single error line must contain, besides the destination's name and "--force".
    const char *reason;
};
// Lets gtest show a failing case by its name instead of dumping the struct.
void PrintTo(const RefusalCase &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedDestinationTest : public DestinationTest,
                               public testing::WithParamInterface<RefusalCase> {};

// Each case runs without --force. It expects exit code 1 and exactly one error line naming the
// destination, the reason and --force. The destination's bytes, its mode and the listing of notes
// must all be unchanged.
TEST_P(RefusedDestinationTest, IsLeftAsItWasAndNothingIsWritten)
{
    const RefusalCase &refusal = GetParam();
    const std::string old = refusal.content.value_or(archiveOf({"old"}));
    put(refusal.destination, old);
    // The mode is set only after writing: a 0444 file could not be written by put afterwards.
    fs::permissions(path(refusal.destination), refusal.permissions);
    // Most cases put their destination in notes, so comparing this listing after the run catches a
    // temporary file left beside it.
    const std::vector<std::string> before = entries("notes");

    std::vector<std::string> arguments = {"-o", refusal.destination};
    arguments.insert(arguments.end(), refusal.inputs.begin(), refusal.inputs.end());
    const ChildResult result = pack(arguments);

    EXPECT_EQ(result.exitCode, 1);
    // lineCount counts '\n' bytes, so 1 means a single message ending in a line break.
    EXPECT_EQ(lineCount(result.standardError), 1) << result.standardError;
    EXPECT_THAT(result.standardError,
                AllOf(HasSubstr(std::string("notepack-cli: ") + refusal.destination + ": "),
                      HasSubstr(refusal.reason), HasSubstr("--force")));
    EXPECT_EQ(read(refusal.destination), old);
    // Checks that a refusal also leaves the file's mode alone.
    EXPECT_EQ(permissionsOf(refusal.destination), refusal.permissions);
    EXPECT_EQ(entries("notes"), before);
}

// ShorterThanTheTag builds its content with an explicit length of 2, because its first byte is NUL
// and a const char* would end there. ReadOnlyNote names a destination that is not among its
// inputs, so only its 0444 mode can cause the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDestinationTest,
    testing::Values(
        RefusalCase{"NoteAmongTheInputs",
                    "notes/a.txt",
                    "alpha",
                    fs::perms(0644),
                    {"notes/a.txt", "notes/b.txt"},
                    "is not a Memo Pad archive"},
        RefusalCase{"NoteInAFolderGiven",
                    "notes/a.txt",
                    "alpha",
                    fs::perms(0644),
                    {"notes"},
                    "is not a Memo Pad archive"},
        RefusalCase{"Picture",
                    "photo.jpg",
                    "\xFF\xD8\xFF\xE0",
                    fs::perms(0644),
                    {"notes"},
                    "is not a Memo Pad archive"},
        RefusalCase{"ShorterThanTheTag",
                    "short.mpa",
                    std::string("\x00\x01", 2),
                    fs::perms(0644),
                    {"notes"},
                    "is not a Memo Pad archive"},
        RefusalCase{
            "ReadOnlyArchive", "old.mpa", std::nullopt, fs::perms(0444), {"notes"}, "read-only"},
        RefusalCase{
            "ReadOnlyNote", "notes/a.txt", "alpha", fs::perms(0444), {"notes/b.txt"}, "read-only"}),
    [](const auto &info) { return std::string(info.param.name); });

// With --force, the note named by -o is replaced. Because it is the destination, it is left out of
// the packing with a one-line warning. The archive therefore holds only "beta", and notes gains no
// temporary file.
TEST_F(DestinationTest, ForceReplacesANoteAndLeavesItOutOfTheArchive)
{
    const ChildResult result = pack({"--force", "-o", "notes/a.txt", "notes"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(lineCount(result.standardError), 1) << result.standardError;
    EXPECT_THAT(result.standardError,
                AllOf(HasSubstr("warning"), HasSubstr("notes/a.txt"), HasSubstr("left out")));
    EXPECT_EQ(read("notes/a.txt"), archiveOf({"beta"}));
    EXPECT_THAT(entries("notes"), ElementsAre("a.txt", "b.txt"));
}

// "-f" is given here where the other test uses --force. The replaced archive keeps its 0444 mode.
TEST_F(DestinationTest, ForceReplacesAReadOnlyArchiveWhichStaysReadOnly)
{
    put("old.mpa", archiveOf({"old"}));
    fs::permissions(path("old.mpa"), fs::perms(0444));
    const ChildResult result = pack({"-f", "-o", "old.mpa", "notes/b.txt"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(read("old.mpa"), archiveOf({"beta"}));
    EXPECT_EQ(permissionsOf("old.mpa"), fs::perms(0444));
}

// A zero-byte destination is replaced without --force and without any warning.
TEST_F(DestinationTest, EmptyFileHoldsNothingToLoseAndIsReplaced)
{
    put("new.mpa", "");
    const ChildResult result = pack({"-o", "new.mpa", "notes"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(read("new.mpa"), archiveOf({"alpha", "beta"}));
}

// The second run meets the first one's archive in the folder it packs.
TEST_F(DestinationTest, PackingAFolderTwiceDoesNotPackItsArchive)
{
    // On the first run there is no archive yet, so stderr is empty. The second run finds
    // notes/notes.mpa among the inputs, warns once and leaves it out, so the archive's content is
    // the same as after the first run.
    const ChildResult first = pack({"-o", "notes/notes.mpa", "notes"});
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    EXPECT_THAT(first.standardError, IsEmpty());
    ASSERT_EQ(read("notes/notes.mpa"), archiveOf({"alpha", "beta"}));

    const ChildResult second = pack({"-o", "notes/notes.mpa", "notes"});
    EXPECT_EQ(second.exitCode, 0) << second.standardError;
    EXPECT_EQ(lineCount(second.standardError), 1) << second.standardError;
    EXPECT_THAT(second.standardError,
                AllOf(HasSubstr("warning"), HasSubstr("notes/notes.mpa"), HasSubstr("left out")));
    EXPECT_EQ(read("notes/notes.mpa"), archiveOf({"alpha", "beta"}));
}

// A link to the archive is the archive.
TEST_F(DestinationTest, ArchiveReachedThroughALinkIsLeftOutToo)
{
    put("notes.mpa", archiveOf({"old"}));
    // The link's target is relative, so it resolves from notes/ to the scratch folder's notes.mpa,
    // which is the destination.
    fs::create_symlink("../notes.mpa", path("notes/link.mpa"));
    const ChildResult result = pack({"-o", "notes.mpa", "notes"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_THAT(result.standardError, AllOf(HasSubstr("link.mpa"), HasSubstr("left out")));
    EXPECT_EQ(read("notes.mpa"), archiveOf({"alpha", "beta"}));
}

// ---------------------------------------------------------------------------
// Names as long as a file name can be: the temporary file beside them has a
// name that fits too.

TEST_F(DestinationTest, NameOf255BytesIsWrittenAndReplaced)
{
    // 251 + 4 = 255 bytes. The second run replaces the existing file, and entries() then shows
    // that no temporary file is left beside it.
    const std::string name = std::string(251, 'n') + ".mpa";
    const ChildResult first = pack({"-o", name, "notes/a.txt"});
    EXPECT_EQ(first.exitCode, 0) << first.standardError;
    EXPECT_EQ(read(name), archiveOf({"alpha"}));

    const ChildResult second = pack({"-o", name, "notes/b.txt"});
    EXPECT_EQ(second.exitCode, 0) << second.standardError;
    EXPECT_EQ(read(name), archiveOf({"beta"}));
    EXPECT_THAT(entries(), ElementsAre(name, "notes"));
}

TEST_F(DestinationTest, NameOf256BytesIsTheSystemsRefusal)
{
    // One byte more than the 255 above. The system's error text is passed through, the exit code
    // is 1 and no file is created.
    const ChildResult result = pack({"-o", std::string(256, 'n'), "notes"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.standardError, HasSubstr("File name too long"));
    EXPECT_THAT(entries(), ElementsAre("notes"));
}

// ---------------------------------------------------------------------------
// Standard output.

TEST_F(DestinationTest, DashWritesTheArchiveToStandardOutput)
{
    // "-o -" comes after the input here, so options are accepted after operands. The archive goes
    // to standard output and no file appears.
    const ChildResult result = pack({"notes", "-o", "-"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(result.standardOutput, archiveOf({"alpha", "beta"}));
    EXPECT_THAT(entries(), ElementsAre("notes"));
}

TEST_F(DestinationTest, TerminalIsNoPlaceForAnArchive)
{
    // Exit code 2, the same code the memo option tests expect for usage errors.
    const ChildResult result = pack({"-o", "-", "notes"}, {.standardOutputTerminal = true});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_THAT(result.standardError, AllOf(HasSubstr("notepack-cli: "), HasSubstr("terminal")));
}

} // namespace
