// SPDX-License-Identifier: MIT
// What the core asks of the system, as both systemfiles implementations must
// give it: this file is built against the POSIX one and the portable one.
#include "systemfiles.h"

#include "filereplacement.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace notepack::systemfiles;
using testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

class SystemFilesTest : public testing::Test {
protected:
    // names lists the scratch folder's entry names in sorted order, so tests can check that no
    // temporary file is left behind.
    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (const auto &entry : fs::directory_iterator(m_folder.path()))
            found.push_back(entry.path().filename().string());
        std::ranges::sort(found);
        return found;
    }

    ScratchFolder m_folder;
};

TEST_F(SystemFilesTest, FolderListsItsEntriesWithTheirTypes)
{
    m_folder.write("file.txt", "x");
    m_folder.folder("sub");
    // A relative link, resolved against the folder that holds it.
    fs::create_symlink("file.txt", m_folder.path() / "link");
    std::error_code error;
    // Folder::open gives a false value and sets error on failure.
    const Folder folder = Folder::open(m_folder.path().string(), error);
    ASSERT_TRUE(folder) << error.message();
    std::vector<FolderEntry> entries = folder.list(error);
    EXPECT_FALSE(error);
    // Entries are sorted by name because a listing promises no order.
    std::ranges::sort(entries, {}, &FolderEntry::name);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "file.txt");
    EXPECT_EQ(entries[1].name, "link");
    EXPECT_EQ(entries[2].name, "sub");
    // A listing may not know a type; where it does, it does not follow links.
    for (const auto &[entry, type] :
         {std::pair{entries[0], EntryType::File}, std::pair{entries[1], EntryType::Link},
          std::pair{entries[2], EntryType::Folder}})
        EXPECT_TRUE(entry.type == type || entry.type == EntryType::Unknown) << entry.name;
}

TEST_F(SystemFilesTest, FactsFollowLinksAndIdentifyTheFile)
{
    m_folder.write("a.txt", "abc");
    m_folder.write("b.txt", "abc");
    m_folder.folder("sub");
    fs::create_symlink("a.txt", m_folder.path() / "to a");
    fs::create_symlink("sub", m_folder.path() / "to sub");
    fs::create_symlink("gone", m_folder.path() / "dangling");
    std::error_code error;
    const Folder folder = Folder::open(m_folder.path().string(), error);
    ASSERT_TRUE(folder);

    // factsOf follows links, so a file and a link to it share an identity, while two files with
    // equal contents do not.
    const std::optional<FileFacts> a = folder.factsOf("a.txt", error);
    const std::optional<FileFacts> toA = folder.factsOf("to a", error);
    const std::optional<FileFacts> b = factsOfPath((m_folder.path() / "b.txt").string(), error);
    ASSERT_TRUE(a && toA && b);
    EXPECT_EQ(a->type, EntryType::File);
    EXPECT_EQ(a->size, 3u);
    EXPECT_EQ(a->identity, toA->identity);
    EXPECT_NE(a->identity, b->identity);
    EXPECT_EQ(folder.factsOf("to sub", error)->type, EntryType::Folder);

    // A dangling link gives no facts and sets no_such_file_or_directory.
    EXPECT_FALSE(folder.factsOf("dangling", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // openChild follows the link, reaching the same folder as opening sub by its own path.
    const Folder sub = folder.openChild("to sub", error);
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub.identity(), Folder::open((m_folder.path() / "sub").string(), error).identity());
}

TEST_F(SystemFilesTest, ReadableFileReadsAndNeverWaitsOnAPipe)
{
    m_folder.write("a.txt", "hello");
    std::error_code error;
    ReadableFile file = ReadableFile::open((m_folder.path() / "a.txt").string(), error);
    ASSERT_TRUE(file) << error.message();
    EXPECT_EQ(file.facts().type, EntryType::File);
    EXPECT_EQ(file.facts().size, 5u);
    char buffer[16];
    // read returns the number of bytes read, and 0 at the end of the file.
    EXPECT_EQ(file.read(buffer, sizeof buffer, error), 5u);
    EXPECT_EQ(std::string_view(buffer, 5), "hello");
    EXPECT_EQ(file.read(buffer, sizeof buffer, error), 0u);

    ASSERT_EQ(mkfifo((m_folder.path() / "pipe").c_str(), 0600), 0);
    error.clear();
    // The open must return without waiting for a writer to the pipe.
    const ReadableFile pipe = ReadableFile::open((m_folder.path() / "pipe").string(), error);
    // Either not opened, or opened and known for what it is.
    EXPECT_TRUE(!pipe || pipe.facts().type == EntryType::Other);

    error.clear();
    EXPECT_FALSE(ReadableFile::open((m_folder.path() / "missing").string(), error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
}

TEST_F(SystemFilesTest, ReplacementKeepsThePermissionsAndLeavesNothingElse)
{
    const fs::path archive = m_folder.write("archive.mpa", "old");
    fs::permissions(archive, fs::perms(0640));
    // replaceFileContents returns an error code that is false on success. The 0640 mode survives,
    // and only the archive remains.
    ASSERT_FALSE(notepack::replaceFileContents(archive, "new content"));
    EXPECT_EQ(ScratchFolder::read(archive), "new content");
    EXPECT_EQ(fs::status(archive).permissions(), fs::perms(0640));
    EXPECT_THAT(names(), ElementsAre("archive.mpa"));

    // A missing target is created.
    ASSERT_FALSE(notepack::replaceFileContents(m_folder.path() / "new.mpa", "fresh"));
    EXPECT_EQ(ScratchFolder::read(m_folder.path() / "new.mpa"), "fresh");
    EXPECT_THAT(names(), ElementsAre("archive.mpa", "new.mpa"));
}

TEST_F(SystemFilesTest, NewFileThatIsNotCommittedLeavesNoTrace)
{
    m_folder.write("archive.mpa", "old");
    std::error_code error;
    const Folder folder = Folder::open(m_folder.path().string(), error);
    const std::optional<FileFacts> existing = folder.factsOf("archive.mpa", error);
    ASSERT_TRUE(existing);
    {
        NewFile file;
        // The file is created to replace archive.mpa, with the facts of the existing file, and
        // then dropped without being committed.
        ASSERT_FALSE(file.create(folder, "archive.mpa", 0644, &*existing));
        ASSERT_FALSE(file.write("abandoned"));
    }
    EXPECT_THAT(names(), ElementsAre("archive.mpa"));
    EXPECT_EQ(ScratchFolder::read(m_folder.path() / "archive.mpa"), "old");
}

// ---------------------------------------------------------------------------
// The steps of a replacement, and a terminating signal at each of them.

std::vector<ReplacementStep> g_steps;
// The hooks are lambdas without captures, so the step to stop at is kept in a global.
ReplacementStep g_stopAt = ReplacementStep::Created;

TEST_F(SystemFilesTest, ReplacementGoesThroughItsStepsInOrder)
{
    g_steps.clear();
    setReplacementStepHook([](ReplacementStep step) { g_steps.push_back(step); });
    const std::error_code error = notepack::replaceFileContents(m_folder.path() / "a.mpa", "x");
    // The hook is cleared so that later tests run without it.
    setReplacementStepHook(nullptr);
    ASSERT_FALSE(error);
    EXPECT_THAT(g_steps, ElementsAre(ReplacementStep::Created, ReplacementStep::Written,
                                     ReplacementStep::Synced, ReplacementStep::Named,
                                     ReplacementStep::FolderSynced));
}

// Each parameter is the step at which SIGTERM is raised and whether the archive should then
// already hold the new content.
class SignalAtStepTest : public SystemFilesTest,
                         public testing::WithParamInterface<std::pair<ReplacementStep, bool>> {};

TEST_P(SignalAtStepTest, LeavesNoTemporaryFileAndAWholeArchive)
{
    const fs::path archive = m_folder.write("archive.mpa", "old");
    // The signal is raised in a forked child, so only the child dies.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        removeTemporaryFilesOnSignals();
        g_stopAt = GetParam().first;
        setReplacementStepHook([](ReplacementStep step) {
            if (step == g_stopAt)
                std::raise(SIGTERM);
        });
        notepack::replaceFileContents(archive, "new");
        // _Exit is reached only if the signal did not end the child, and then the status check
        // fails. It skips the exit handlers of the test process.
        std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must still die by SIGTERM after its temporary file has been removed.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_THAT(names(), ElementsAre("archive.mpa"));
    // Up to Synced the old content must remain, and from Named on the new content must be in
    // place.
    EXPECT_EQ(ScratchFolder::read(archive), GetParam().second ? "new" : "old");
}

INSTANTIATE_TEST_SUITE_P(Steps, SignalAtStepTest,
                         testing::Values(std::pair{ReplacementStep::Created, false},
                                         std::pair{ReplacementStep::Written, false},
                                         std::pair{ReplacementStep::Synced, false},
                                         std::pair{ReplacementStep::Named, true},
                                         std::pair{ReplacementStep::FolderSynced, true}));

TEST_F(SystemFilesTest, MakesFoldersAndOpensOnlyAFolderOfItsOwn)
{
    const std::string topPath = (m_folder.path() / "top").string();
    // makeFolder returns false on success and file_exists when the folder is already there.
    ASSERT_FALSE(makeFolder(topPath));
    EXPECT_EQ(makeFolder(topPath), std::errc::file_exists);
    std::error_code error;
    const Folder top = Folder::open(topPath, error);
    ASSERT_TRUE(top) << error.message();

    EXPECT_FALSE(top.makeChild("sub"));
    EXPECT_EQ(top.makeChild("sub"), std::errc::file_exists);
    // openOwnChild opens only a real folder: a link gives too_many_symbolic_link_levels or
    // not_a_directory, and a file gives not_a_directory.
    const Folder sub = top.openOwnChild("sub", error);
    EXPECT_TRUE(sub) << error.message();
    EXPECT_EQ(sub.identity(), Folder::open(topPath + "/sub", error).identity());

    fs::create_directory_symlink("sub", m_folder.path() / "top/link");
    m_folder.write("top/file", "x");
    for (const char *name : {"link", "file"})
        EXPECT_EQ(top.makeChild(name), std::errc::file_exists) << name;
    error.clear();
    EXPECT_FALSE(top.openOwnChild("link", error));
    EXPECT_TRUE(error == std::errc::too_many_symbolic_link_levels ||
                error == std::errc::not_a_directory)
        << error.message();
    error.clear();
    EXPECT_FALSE(top.openOwnChild("file", error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    // Where a link is welcome, it is followed.
    error.clear();
    EXPECT_TRUE(top.openChild("link", error)) << error.message();
}

TEST_F(SystemFilesTest, CreatedFileNeverTakesANameThatIsTaken)
{
    std::error_code error;
    const Folder folder = Folder::open(m_folder.path().string(), error);
    {
        CreatedFile file = CreatedFile::create(folder, "new.txt", error);
        ASSERT_TRUE(file) << error.message();
        EXPECT_FALSE(file.write("text"));
    }
    EXPECT_EQ(ScratchFolder::read(m_folder.path() / "new.txt"), "text");

    // A link that leads nowhere yet is as much in the way as a file.
    fs::create_symlink("target.txt", m_folder.path() / "planted.txt");
    for (const char *name : {"new.txt", "planted.txt"}) {
        error.clear();
        EXPECT_FALSE(CreatedFile::create(folder, name, error)) << name;
        EXPECT_EQ(error, std::errc::file_exists) << name;
    }
    EXPECT_EQ(ScratchFolder::read(m_folder.path() / "new.txt"), "text");
    EXPECT_FALSE(fs::exists(m_folder.path() / "target.txt"));

    error.clear();
    CreatedFile partial = CreatedFile::create(folder, "partial.txt", error);
    ASSERT_TRUE(partial) << error.message();
    EXPECT_FALSE(partial.write("half"));
    // remove deletes a file that has only been partly written.
    partial.remove();
    EXPECT_THAT(names(), ElementsAre("new.txt", "planted.txt"));
}

// ---------------------------------------------------------------------------

TEST(TemporaryNameTest, FitsBesideANameOfAnyLengthAndCutsBetweenCharacters)
{
    // The temporary name is ".", the name, ".", six lowercase hex digits of the number and ".tmp".
    EXPECT_EQ(temporaryNameFor("archive.mpa", 0xABC), ".archive.mpa.000abc.tmp");
    const std::string longest(255, 'n');
    // For a 255-byte name the result is still 255 bytes, because the name is shortened while its
    // start is kept.
    const std::string forLongest = temporaryNameFor(longest, 1);
    EXPECT_EQ(forLongest.size(), 255u);
    EXPECT_TRUE(forLongest.starts_with(".nnn"));
    EXPECT_TRUE(forLongest.ends_with(".000001.tmp"));

    // 2-byte characters: a cut at an odd byte would split one.
    std::string accents;
    while (accents.size() < 255)
        accents += "\xC3\xA9";
    const std::string forAccents = temporaryNameFor(accents, 1);
    EXPECT_LE(forAccents.size(), 255u);
    // Dropping the leading dot and the 11 bytes of ".000001.tmp" leaves the kept part of the name.
    // An even length means the cut fell between two-byte characters.
    const std::string kept = forAccents.substr(1, forAccents.size() - 1 - 11);
    EXPECT_EQ(kept.size() % 2, 0u);
    EXPECT_TRUE(accents.starts_with(kept));
}

} // namespace
