// SPDX-License-Identifier: MIT
#include "conversionrun.h"

#include "archiveformat.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace notepack;
using Outcome = ConversionResult::Outcome;
using testing::HasSubstr;

namespace {

// One progress call as the fixture sees it: the memo number and the file name reported with it.
struct Report {
    int memoNumber;
    std::string currentFileName;
    bool operator==(const Report &) const = default;
};

// ConvertFiles writes to m_destination inside the scratch folder. The progress callback records
// each memo and requests a stop once memo number m_stopAfter is reported; the default 0 never
// matches, because memo numbers start at 1.
class ConvertFilesTest : public testing::Test {
protected:
    // A reference archive: the header for texts.size() memos in category "test", then one record
    // per text in order. It is built from the format helpers, not by the converter under test.
    std::string archiveOf(const std::vector<std::string> &texts) const
    {
        std::string archive = MakeArchiveHeader(static_cast<std::int32_t>(texts.size()), "test");
        for (const std::string &text : texts)
            appendMemoRecord(archive, text);
        return archive;
    }

    ConversionResult convert(const std::vector<std::string> &paths)
    {
        m_reports.clear();
        return ConvertFiles(
            paths, "test", m_destination,
            [this](const MemoProgress &progress) {
                m_reports.push_back({progress.memoNumber, std::string(progress.currentFileName)});
                if (m_stopAfter == progress.memoNumber)
                    m_stop.request_stop();
            },
            m_stop.get_token());
    }

    // Sorted names in the scratch folder, used to show that no temporary or stray file is left
    // beside the archive.
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(m_folder.path()))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    ScratchFolder m_folder;
    // This relies on m_folder being declared first, because members are initialised in declaration
    // order.
    std::filesystem::path m_destination = m_folder.path() / "archive.mpa";
    std::vector<Report> m_reports;
    std::stop_source m_stop;
    int m_stopAfter = 0;
};

// Even a run with no paths writes a file: the header alone, 88 bytes, counting 0 memos, and no
// progress reports.
TEST_F(ConvertFilesTest, NoPathsGiveTheHeaderAlone)
{
    const ConversionResult result = convert({});
    EXPECT_TRUE(result.succeeded());
    const std::string written = ScratchFolder::read(m_destination);
    EXPECT_EQ(written, MakeArchiveHeader(0, "test"));
    EXPECT_EQ(written.size(), 88u);
    EXPECT_TRUE(m_reports.empty());
}

// Memos follow the order of the paths, not of the names, and reports number them from 1. The UTF-8
// input "caf\xC3\xA9" is stored as the single-byte "caf\xE9".
TEST_F(ConvertFilesTest, PacksEveryFileInOrderAndReportsEachMemo)
{
    const auto a = m_folder.write("in/a.txt", "first");
    const auto b = m_folder.write("in/b.txt", "caf\xC3\xA9");
    const auto c = m_folder.write("in/c.txt", "");
    const ConversionResult result = convert({c.string(), a.string(), b.string()});
    ASSERT_TRUE(result.succeeded()) << result.path << ": " << result.error.message();

    const std::string written = ScratchFolder::read(m_destination);
    EXPECT_EQ(written, archiveOf({"", "first", "caf\xE9"}));
    EXPECT_EQ(written.substr(84, 4), std::string("\x12\0\0\0", 4));
    // The header carries this fixed string at offset 4, whatever the destination path is.
    EXPECT_EQ(written.substr(4, 15), "\x0E"
                                     "C:\\puzzles.mpa");
    EXPECT_EQ(m_reports, (std::vector<Report>{{1, "c.txt"}, {2, "a.txt"}, {3, "b.txt"}}));
}

// A missing file still takes its place as an empty memo. Its report repeats the file name of the
// last file read, which is empty when nothing has been read yet.
TEST_F(ConvertFilesTest, MissingFileGivesEmptyMemoAndKeepsThePreviousName)
{
    const auto a = m_folder.write("a.txt", "abc");
    const std::string missing = (m_folder.path() / "deleted.txt").string();
    ASSERT_TRUE(convert({missing, a.string(), missing}).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), archiveOf({"", "abc", ""}));
    EXPECT_EQ(m_reports, (std::vector<Report>{{1, ""}, {2, "a.txt"}, {3, "a.txt"}}));
}

// The 10000-byte old file is replaced whole: none of its bytes remain after the shorter archive,
// and no temporary file is left behind.
TEST_F(ConvertFilesTest, ReplacesAnExistingArchiveCompletely)
{
    m_folder.write("archive.mpa", std::string(10000, 'o'));
    const auto a = m_folder.write("a.txt", "abc");
    ASSERT_TRUE(convert({a.string()}).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), archiveOf({"abc"}));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"a.txt", "archive.mpa"}));
}

// The mode of the replaced file, 0640 here, carries over to the new archive instead of the
// process's defaults.
TEST_F(ConvertFilesTest, KeepsThePermissionsOfTheFileItReplaces)
{
    m_folder.write("archive.mpa", "old");
    std::filesystem::permissions(m_destination, std::filesystem::perms(0640));
    ASSERT_TRUE(convert({}).succeeded());
    EXPECT_EQ(std::filesystem::status(m_destination).permissions(), std::filesystem::perms(0640));
}

// Root replacing another user's archive leaves it theirs.
TEST_F(ConvertFilesTest, KeepsTheOwnerOfTheFileItReplacesWhereAllowed)
{
    // Skipped unless running as root. Both owner and group are set to 65534, so the check below
    // can see that both are kept.
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    m_folder.write("archive.mpa", "old");
    ASSERT_EQ(chown(m_destination.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(convert({}).succeeded());
    struct stat status;
    ASSERT_EQ(stat(m_destination.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

// The link stays a link, and the archive ends up in the file it points at.
TEST_F(ConvertFilesTest, WritesThroughALinkToTheFileItPointsAt)
{
    const auto target = m_folder.write("real/target.mpa", "old");
    std::filesystem::create_symlink(target, m_destination);
    ASSERT_TRUE(convert({}).succeeded());
    EXPECT_TRUE(std::filesystem::is_symlink(m_destination));
    EXPECT_EQ(ScratchFolder::read(target), archiveOf({}));
}

// The old contents become the only memo, which requires the input to be read before the
// destination is replaced.
TEST_F(ConvertFilesTest, DestinationMayBeOneOfTheInputs)
{
    m_folder.write("archive.mpa", "was text");
    ASSERT_TRUE(convert({m_destination.string()}).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), archiveOf({"was text"}));
}

// A stop is requested during the second report. The run ends as Stopped after two reports, and
// both the old archive and the folder listing are unchanged.
TEST_F(ConvertFilesTest, StoppedRunWritesNothing)
{
    m_folder.write("archive.mpa", "keep me");
    const auto a = m_folder.write("a.txt", "abc");
    m_stopAfter = 2;
    const ConversionResult result = convert({a.string(), a.string(), a.string(), a.string()});
    EXPECT_EQ(result.outcome, Outcome::Stopped);
    EXPECT_EQ(m_reports.size(), 2u);
    EXPECT_EQ(ScratchFolder::read(m_destination), "keep me");
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"a.txt", "archive.mpa"}));
}

// The comment in the next test gives kMaxMemoTextLength as 131066 / 2 = 65533, so 65534 bytes is
// one over. The file exactly at the limit is reported; the next one ends the run with its path and
// size, and nothing is written.
TEST_F(ConvertFilesTest, TooLongMemoStopsTheRunBeforeAnythingIsWritten)
{
    m_folder.write("archive.mpa", "keep me");
    const auto fits = m_folder.write("fits.txt", std::string(kMaxMemoTextLength, 'f'));
    const auto tooLong = m_folder.write("too long.txt", std::string(65534, 't'));
    const ConversionResult result = convert({fits.string(), tooLong.string(), fits.string()});
    EXPECT_EQ(result.outcome, Outcome::MemoTooLong);
    EXPECT_EQ(result.path, tooLong.string());
    EXPECT_EQ(result.fileSize, 65534u);
    EXPECT_EQ(ScratchFolder::read(m_destination), "keep me");
    EXPECT_EQ(m_reports.size(), 1u);
}

TEST_F(ConvertFilesTest, TheLongestMemoIsPacked)
{
    const std::string text(kMaxMemoTextLength, 'x');
    const auto file = m_folder.write("longest.txt", text);
    ASSERT_TRUE(convert({file.string()}).succeeded());
    const std::string written = ScratchFolder::read(m_destination);
    EXPECT_EQ(written, archiveOf({text}));
    // Three bytes at offset 88 + 32, inside the first record after the 88-byte header, are pinned
    // to fixed values for the longest memo.
    EXPECT_EQ(written.substr(88 + 32, 3), "\xFF\xFD\xFF");
}

TEST_F(ConvertFilesTest, TheLengthIsThatOfTheConvertedText)
{
    // 131,066 bytes of UTF-8 make the longest memo; its length is not the file's.
    std::string accents;
    for (std::size_t i = 0; i < kMaxMemoTextLength; ++i)
        accents += "\xC3\xA9";
    const auto longest = m_folder.write("longest.txt", accents);
    const auto cafe = m_folder.write("cafe.txt", "caf\xC3\xA9");
    std::vector<std::size_t> lengths;
    const ConversionResult result = ConvertFiles(
        {longest.string(), cafe.string()}, "test", m_destination,
        [&lengths](const MemoProgress &progress) { lengths.push_back(progress.textLength); });
    ASSERT_TRUE(result.succeeded()) << result.path << ": " << result.error.message();

    const std::string written = ScratchFolder::read(m_destination);
    EXPECT_EQ(written, archiveOf({std::string(kMaxMemoTextLength, '\xE9'), "caf\xE9"}));
    EXPECT_EQ(written.substr(88 + 32, 3), "\xFF\xFD\xFF");
    // textLength counts converted bytes: kMaxMemoTextLength for the file of twice that many bytes,
    // and 4 for the 5-byte "caf\xC3\xA9".
    EXPECT_EQ(lengths, (std::vector<std::size_t>{kMaxMemoTextLength, 4}));
}

// After a 60000-byte file, a shorter file gives exactly its own bytes and an empty file an empty
// memo; nothing from the earlier file carries over.
TEST_F(ConvertFilesTest, ABigFileThenSmallOnesEachGiveTheirOwnText)
{
    const std::string big(60000, 'b');
    const auto bigFile = m_folder.write("big.txt", big);
    const auto small = m_folder.write("small.txt", "abc");
    const auto empty = m_folder.write("empty.txt", "");
    ASSERT_TRUE(
        convert({bigFile.string(), small.string(), empty.string(), bigFile.string()}).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), archiveOf({big, "abc", "", big}));
}

TEST_F(ConvertFilesTest, FilesGrowingLongerThanTheFirstOnesArePackedWhole)
{
    // The archive is sized from the first memos; later, longer ones outgrow it.
    std::vector<std::string> paths;
    std::vector<std::string> texts;
    // Memo i holds i * 600 bytes of one letter, from 0 up to 59400, so each memo is longer than
    // every memo before it.
    for (std::size_t i = 0; i < 100; ++i) {
        texts.push_back(std::string(i * 600, static_cast<char>('a' + i % 26)));
        paths.push_back(m_folder.write("in/" + std::to_string(i) + ".txt", texts.back()).string());
    }
    ASSERT_TRUE(convert(paths).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), archiveOf(texts));
}

// The destination lies under a regular file, so opening it fails with not_a_directory. The result
// names the destination, and nothing new appears in the folder.
TEST_F(ConvertFilesTest, UnwritableDestinationIsReportedWithTheSystemsReason)
{
    const auto notAFolder = m_folder.write("plain.txt", "text");
    m_destination = notAFolder / "archive.mpa";
    const ConversionResult result = convert({notAFolder.string()});
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_EQ(result.error, std::errc::not_a_directory);
    EXPECT_EQ(result.path, m_destination.string());
    EXPECT_EQ(result.error.message(), "Not a directory");
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"plain.txt"}));
}

// A folder at the destination is reported as is_a_directory and is not removed or replaced.
TEST_F(ConvertFilesTest, DestinationThatIsAFolderIsLeftAlone)
{
    m_destination = m_folder.folder("archive.mpa");
    const ConversionResult result = convert({});
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_EQ(result.error, std::errc::is_a_directory);
    EXPECT_TRUE(std::filesystem::is_directory(m_destination));
}

// A named pipe at the destination is refused with a "not a regular file" message. It stays a pipe,
// and nothing is created beside it.
TEST_F(ConvertFilesTest, DestinationThatIsNoRegularFileIsLeftAlone)
{
    ASSERT_EQ(mkfifo(m_destination.c_str(), 0600), 0);
    const ConversionResult result = convert({});
    EXPECT_EQ(result.outcome, Outcome::WriteFailed);
    EXPECT_EQ(result.path, m_destination.string());
    EXPECT_THAT(result.error.message(), HasSubstr("not a regular file"));
    EXPECT_TRUE(std::filesystem::is_fifo(m_destination));
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"archive.mpa"}));
}

// The conversion runs in a forked child, so the file size limit and the ignored SIGXFSZ apply only
// to that process. With SIGXFSZ ignored, a write past the 1000-byte limit fails with EFBIG ("File
// too large") instead of killing the child. The parent then checks that the old archive and the
// folder are unchanged.
TEST_F(ConvertFilesTest, FullDiskLeavesTheOldArchiveAndNoTemporaryFile)
{
    m_folder.write("archive.mpa", "keep me");
    const auto big = m_folder.write("big.txt", std::string(4000, 'b'));
    // A file size limit makes every write past it fail as on a full disk.
    // The child reports the outcome in its exit status.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const ConversionResult result = ConvertFiles({big.string()}, "test", m_destination);
        const bool reported = result.outcome == Outcome::WriteFailed &&
                              result.error.message().find("File too large") != std::string::npos;
        // _Exit skips atexit handlers and static destructors, so the child ends without running
        // the test framework's own teardown.
        std::_Exit(reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ScratchFolder::read(m_destination), "keep me");
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"archive.mpa", "big.txt"}));
}

// A named pipe among the inputs gives an empty memo, and the run goes on to finish.
TEST_F(ConvertFilesTest, NamedPipeGivesEmptyMemoWithoutBlocking)
{
    ASSERT_EQ(mkfifo((m_folder.path() / "pipe").c_str(), 0600), 0);
    const auto a = m_folder.write("a.txt", "abc");
    ASSERT_TRUE(convert({a.string(), (m_folder.path() / "pipe").string()}).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), archiveOf({"abc", ""}));
}

// The archive's own file met among the inputs adds no memo, and the header
// counts only the memos there are.
TEST_F(ConvertFilesTest, FileLeftOutAddsNoMemoAndIsNotCounted)
{
    // BuildArchive only builds into a string. The left-out file is reported with status LeftOut
    // and adds no memo, so the header counts 2.
    const auto a = m_folder.write("a.txt", "alpha");
    const auto old = m_folder.write("old.mpa", archiveOf({"old"}));
    const auto b = m_folder.write("b.txt", "beta");
    std::error_code error;
    ConversionOptions options;
    options.leaveOut = systemfiles::factsOfPath(old.string(), error)->identity;
    std::vector<MemoText::Status> statuses;
    std::string archive;
    const ConversionResult result = BuildArchive(
        {a.string(), old.string(), b.string()}, "test", archive, options,
        [&statuses](const MemoProgress &progress) { statuses.push_back(progress.status); });
    ASSERT_TRUE(result.succeeded()) << result.path << ": " << result.error.message();
    EXPECT_EQ(archive, archiveOf({"alpha", "beta"}));
    EXPECT_EQ(statuses,
              (std::vector<MemoText::Status>{MemoText::Status::Loaded, MemoText::Status::LeftOut,
                                             MemoText::Status::Loaded}));
    // Built only: nothing is written.
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{"a.txt", "b.txt", "old.mpa"}));
}

// Unreadable inputs do not fail the run. Each one gets an empty memo, and its progress call
// carries the system's reason: the missing path's, then "not a regular file" for the pipe.
TEST_F(ConvertFilesTest, UnreadableFileIsReportedWithTheSystemsReason)
{
    ASSERT_EQ(mkfifo((m_folder.path() / "pipe").c_str(), 0600), 0);
    std::vector<std::string> reasons;
    std::string archive;
    const ConversionResult result =
        BuildArchive({(m_folder.path() / "missing").string(), (m_folder.path() / "pipe").string()},
                     "test", archive, {}, [&reasons](const MemoProgress &progress) {
                         reasons.push_back(progress.error.message());
                     });
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(reasons,
              (std::vector<std::string>{"No such file or directory", "not a regular file"}));
    EXPECT_EQ(archive, archiveOf({"", ""}));
}

// The category given to ConvertFiles is the name the header declares, here with no memos at all.
TEST_F(ConvertFilesTest, CategoryNameGoesIntoTheHeader)
{
    ASSERT_TRUE(ConvertFiles({}, "Recipes", m_destination).succeeded());
    EXPECT_EQ(ScratchFolder::read(m_destination), MakeArchiveHeader(0, "Recipes"));
}

} // namespace
