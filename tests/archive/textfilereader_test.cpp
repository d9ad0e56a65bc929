// SPDX-License-Identifier: MIT
#include "textfilereader.h"

#include "archiveformat.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

using namespace notepack;
using Status = MemoText::Status;

namespace {

class TextFileReaderTest : public testing::Test {
protected:
    ScratchFolder m_folder;
    TextFileReader m_reader;
};

TEST_F(TextFileReaderTest, AppendsTheConvertedTextAfterWhatIsThere)
{
    std::string out = "head";
    // The file holds the UTF-8 bytes named in the test, and the expected text below holds one byte
    // where the file had two. The reader therefore converts the text to Windows-1252 rather than
    // copying the file's bytes.
    const auto file = m_folder.write("a.txt", "caf\xC3\xA9");
    const TextFileReader::Result result = m_reader.appendText(out, file);
    EXPECT_EQ(result.status, Status::Loaded);
    EXPECT_TRUE(result.opened);
    // The "head" already in out stays in front, because appendText adds to the string and never
    // replaces it.
    EXPECT_EQ(out, "headcaf\xE9");
}

TEST_F(TextFileReaderTest, ABigFileThenASmallOneGiveEachTheirOwnText)
{
    std::string big;
    // Lines are added until the text reaches 60000 bytes. Reading this big file again after the
    // small and empty ones shows that each result holds only its own file's text, with nothing
    // carried over from an earlier call.
    for (int i = 0; big.size() < 60000; ++i)
        big += "line " + std::to_string(i) + "\n";
    const auto bigFile = m_folder.write("big.txt", big);
    const auto smallFile = m_folder.write("small.txt", "abc");
    const auto emptyFile = m_folder.write("empty.txt", "");

    std::string first;
    std::string second;
    std::string third;
    std::string fourth;
    EXPECT_EQ(m_reader.appendText(first, bigFile).status, Status::Loaded);
    EXPECT_EQ(m_reader.appendText(second, smallFile).status, Status::Loaded);
    EXPECT_EQ(m_reader.appendText(third, emptyFile).status, Status::Loaded);
    EXPECT_EQ(m_reader.appendText(fourth, bigFile).status, Status::Loaded);
    EXPECT_EQ(first, big);
    EXPECT_EQ(second, "abc");
    EXPECT_EQ(third, "");
    EXPECT_EQ(fourth, big);
}

TEST_F(TextFileReaderTest, LeavesTheOutputAsItWasUnlessLoaded)
{
    // A named pipe is expected to give Unreadable with opened false, just as a missing file does.
    ASSERT_EQ(mkfifo((m_folder.path() / "pipe").c_str(), 0600), 0);
    std::string out = "keep";

    const TextFileReader::Result missing =
        m_reader.appendText(out, m_folder.path() / "missing.txt");
    EXPECT_EQ(missing.status, Status::Unreadable);
    EXPECT_FALSE(missing.opened);
    const TextFileReader::Result pipe = m_reader.appendText(out, m_folder.path() / "pipe");
    EXPECT_EQ(pipe.status, Status::Unreadable);
    EXPECT_FALSE(pipe.opened);

    // The file is one byte over kMaxMemoTextLength, the default reader's limit. The result reports
    // opened true and the file's size, while out keeps "keep" untouched.
    const auto tooLongFile =
        m_folder.write("too long.txt", std::string(kMaxMemoTextLength + 1, 't'));
    const TextFileReader::Result tooLong = m_reader.appendText(out, tooLongFile);
    EXPECT_EQ(tooLong.status, Status::TooLong);
    EXPECT_TRUE(tooLong.opened);
    EXPECT_EQ(tooLong.fileSize, kMaxMemoTextLength + 1);
    EXPECT_EQ(out, "keep");

    // Still usable after a refusal.
    EXPECT_EQ(m_reader.appendText(out, m_folder.write("a.txt", "a")).status, Status::Loaded);
    EXPECT_EQ(out, "keepa");
}

// For a run that splits long texts: the file's size is the only limit.
TEST_F(TextFileReaderTest, ReaderGivenTheLongestFileReadsAnyTextUpToIt)
{
    // Longer than any file whose text could fit one memo.
    constexpr std::size_t kLongest = 4 * kMaxMemoTextLength + 100;
    // The first case is over the default memo limit but still loads, because the limit passed to
    // the constructor takes its place. kLongest is accepted exactly, and one byte more is TooLong.
    const struct {
        const char *name;
        std::size_t fileBytes;
        Status status;
    } cases[] = {
        {"LongerThanAMemo", kMaxMemoTextLength + 1, Status::Loaded},
        {"AtTheLimit", kLongest, Status::Loaded},
        {"OverTheLimit", kLongest + 1, Status::TooLong},
    };
    // The constructor argument is the largest file size this reader accepts.
    TextFileReader reader(kLongest);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::string text(c.fileBytes, 'x');
        text[c.fileBytes / 2] = '\n';
        const auto file = m_folder.write("long.txt", text);
        std::string out = "head";
        const TextFileReader::Result result = reader.appendText(out, file);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(out, c.status == Status::Loaded ? "head" + text : "head");
        // fileSize is only filled in for TooLong; a loaded file reports 0.
        EXPECT_EQ(result.fileSize, c.status == Status::TooLong ? c.fileBytes : 0u);
    }
}

// Files under /proc say they are empty and are not: read on to their end.
TEST_F(TextFileReaderTest, FileThatHidesItsSizeIsReadWhole)
{
    std::string expected;
    {
        std::ifstream status("/proc/self/status");
        expected.assign(std::istreambuf_iterator<char>(status), std::istreambuf_iterator<char>());
    }
    // An empty read means there is no /proc to test against, so the test is skipped rather than
    // failed.
    if (expected.empty())
        GTEST_SKIP() << "no /proc here";
    std::string out;
    // The reader cannot go by the size this file reports and must read on until the end of the
    // file.
    const TextFileReader::Result result =
        m_reader.appendText(out, std::string("/proc/self/status"));
    EXPECT_EQ(result.status, Status::Loaded);
    // A few counters change between the two reads; the shape does not.
    EXPECT_EQ(std::ranges::count(out, '\n'), std::ranges::count(expected, '\n'));
    EXPECT_TRUE(out.starts_with("Name:"));
    // The check needs more than 512 bytes, so text that stopped after the first few lines would
    // fail it.
    EXPECT_GT(out.size(), 512u);
}

} // namespace
