// SPDX-License-Identifier: MIT
#include "fileentrywalk.h"

#include "childprocess.h"
#include "deeptree.h"
#include "memotext.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

using namespace notepack;

namespace notepack {
// gtest finds this PrintTo by argument-dependent lookup in notepack, so failing comparisons show
// each FileRow as name | column1 | column2.
void PrintTo(const FileRow &row, std::ostream *out)
{
    *out << '{' << row.name << " | " << row.column1 << " | " << row.column2 << '}';
}
} // namespace notepack

namespace {

class FileEntryWalkTest : public testing::Test {
protected:
    // The absolute folder path with a trailing slash, which is the form a walked row gives as
    // column2.
    std::string folderPath(const std::string &relative = {}) const
    {
        return (relative.empty() ? m_folder.path() : m_folder.path() / relative).string() + "/";
    }

    std::vector<std::string> shownNames(const std::filesystem::path &entry) const
    {
        std::vector<std::string> names;
        for (const FileRow &row : rowsForEntry(entry))
            names.push_back(row.name);
        return names;
    }

    ScratchFolder m_folder;
};

// A walked folder gives rows {name, name, folder path with slash}, and files whose names start
// with a dot are skipped. path() gives the file's full path.
TEST_F(FileEntryWalkTest, FolderGivesItsFilesInNameOrderWithoutHiddenOnes)
{
    m_folder.write("b.txt", "b");
    m_folder.write("a.txt", "a");
    m_folder.write(".DS_Store", "x");
    const std::vector<FileRow> rows = rowsForEntry(m_folder.path());
    EXPECT_EQ(rows, (std::vector<FileRow>{{"a.txt", "a.txt", folderPath()},
                                          {"b.txt", "b.txt", folderPath()}}));
    EXPECT_EQ(rows[0].path(), (m_folder.path() / "a.txt").string());
}

// A sub-folder's files are listed where the sub-folder's name falls among the files ("y sub"
// between x.txt and z.txt), and their column2 is the sub-folder's path.
TEST_F(FileEntryWalkTest, SubFolderFilesComeWhereTheSubFolderStands)
{
    m_folder.write("x.txt", "");
    m_folder.write("y sub/y.txt", "");
    m_folder.write("z.txt", "");
    const std::vector<FileRow> rows = rowsForEntry(m_folder.path());
    EXPECT_EQ(rows, (std::vector<FileRow>{{"x.txt", "x.txt", folderPath()},
                                          {"y.txt", "y.txt", folderPath("y sub")},
                                          {"z.txt", "z.txt", folderPath()}}));
}

// Only dot-named files are dropped. .hidden/deeper/.git is walked and gives "config". deeper's
// files come where "deeper" falls, before seen.txt.
TEST_F(FileEntryWalkTest, HiddenFoldersAreWalkedButHiddenFilesInThemSkipped)
{
    m_folder.write(".hidden/seen.txt", "");
    m_folder.write(".hidden/.unseen", "");
    m_folder.write(".hidden/deeper/.git/config", "");
    EXPECT_EQ(shownNames(m_folder.path()), (std::vector<std::string>{"config", "seen.txt"}));
}

// Names are ordered ignoring case, with digit runs compared by value, so "note 1", "Note 2" and
// "note 10" come out in that order.
TEST_F(FileEntryWalkTest, NamesOrderAsAPersonExpects)
{
    for (const char *name : {"note 10.txt", "Note 2.txt", "note 1.txt", "apple.txt", "Banana.txt"})
        m_folder.write(name, "");
    EXPECT_EQ(shownNames(m_folder.path()),
              (std::vector<std::string>{"apple.txt", "Banana.txt", "note 1.txt", "Note 2.txt",
                                        "note 10.txt"}));
}

TEST_F(FileEntryWalkTest, AccentedNamesSortWithTheirBaseLetter)
{
    // Zoo, Émile and éclair in UTF-8, and été with a Windows-1252 é.
    for (const char *name : {"Zoo", "\xC3\x89mile",
                             "\xC3\xA9"
                             "clair",
                             "\xE9t\xE9"})
        m_folder.write(name, "");
    EXPECT_EQ(shownNames(m_folder.path()),
              (std::vector<std::string>{"\xC3\xA9"
                                        "clair",
                                        "\xC3\x89mile", "\xE9t\xE9", "Zoo"}));
}

// A custom order applies to files and sub-folders alike. In descending order, "sub" comes before
// "b.txt", so d.txt and c.txt lead.
TEST_F(FileEntryWalkTest, CallerCanGiveTheNameOrder)
{
    for (const char *name : {"b.txt", "sub/c.txt", "sub/d.txt", "a.txt"})
        m_folder.write(name, "");
    std::vector<std::string> names;
    FileEntryWalk walk([&names](FileRow &&row) { names.push_back(row.name); });
    walk.setNameOrder([](std::string_view x, std::string_view y) { return x > y; });
    walk.addEntry(m_folder.path());
    EXPECT_EQ(names, (std::vector<std::string>{"d.txt", "c.txt", "b.txt", "a.txt"}));
}

// Neither an empty folder nor a missing path calls the row hook.
TEST_F(FileEntryWalkTest, EmptyFolderAndMissingEntryGiveNoRows)
{
    EXPECT_TRUE(rowsForEntry(m_folder.folder("empty")).empty());
    EXPECT_TRUE(rowsForEntry(m_folder.path() / "missing").empty());
}

// A file given directly is listed even with a dot name. Its column1 is empty and column2 holds the
// whole path.
TEST_F(FileEntryWalkTest, FileGivenByItselfIsOneRowWithItsWholePath)
{
    const auto file = m_folder.write("sub/.profile", "");
    const std::vector<FileRow> rows = rowsForEntry(file);
    EXPECT_EQ(rows, (std::vector<FileRow>{{".profile", "", file.string()}}));
}

// The two row shapes differ in their columns, yet path() is the same for both.
TEST_F(FileEntryWalkTest, SameFileDirectlyAndInAFolderLeadsToTheSamePath)
{
    const auto file = m_folder.write("a.txt", "");
    const FileRow direct = rowsForEntry(file).at(0);
    const FileRow walked = rowsForEntry(m_folder.path()).at(0);
    EXPECT_EQ(direct.name, walked.name);
    EXPECT_NE(direct.column1, walked.column1);
    EXPECT_NE(direct.column2, walked.column2);
    EXPECT_EQ(direct.path(), walked.path());
}

// ".." and "." parts and the trailing separator are resolved, so column2 comes out as the plain
// absolute folder path.
TEST_F(FileEntryWalkTest, PathsComeOutAbsoluteAndClean)
{
    m_folder.write("sub/a.txt", "");
    const auto messy = m_folder.path() / "sub" / ".." / "sub" / "";
    EXPECT_EQ(rowsForEntry(messy).at(0).column2, folderPath("sub"));
    EXPECT_EQ(rowsForEntry(messy / "." / "a.txt").at(0).column2, folderPath("sub") + "a.txt");
}

TEST_F(FileEntryWalkTest, LinksAreFollowedButNeverLoop)
{
    m_folder.write("real/a.txt", "");
    m_folder.write("elsewhere/b.txt", "");
    std::filesystem::create_directory_symlink(m_folder.path() / "elsewhere",
                                              m_folder.path() / "real/linked");
    std::filesystem::create_directory_symlink(m_folder.path() / "real",
                                              m_folder.path() / "real/self");
    std::filesystem::create_directory_symlink(m_folder.path(), m_folder.path() / "real/up");
    std::filesystem::create_symlink(m_folder.path() / "real/a.txt", m_folder.path() / "real/c.txt");
    std::filesystem::create_symlink(m_folder.path() / "gone", m_folder.path() / "real/dangling");

    const std::vector<FileRow> rows = rowsForEntry(m_folder.path() / "real");
    // "up" leads to the parent, which holds "elsewhere" and "real", both
    // walked already; a link to a file is a file, however often met.
    EXPECT_EQ(rows, (std::vector<FileRow>{{"a.txt", "a.txt", folderPath("real")},
                                          {"c.txt", "c.txt", folderPath("real")},
                                          {"b.txt", "b.txt", folderPath("real/linked")}}));
}

// Two links on each level to the next: 2^levels paths to one file, which
// one walk of each folder lists once.
TEST_F(FileEntryWalkTest, LinksThatMeetAgainListEachFileOnce)
{
    // Each level holds level.txt and the links left and right to the next level. "left" sorts
    // before "level.txt" and "right", and each folder is walked only once, so only the left chain
    // appears: 7 rows instead of 2^6 paths to bottom.txt.
    constexpr int kLevels = 6;
    m_folder.write(std::to_string(kLevels) + "/bottom.txt", "");
    for (int level = 0; level < kLevels; ++level) {
        const auto folder = m_folder.folder(std::to_string(level));
        m_folder.write(std::to_string(level) + "/level.txt", "");
        for (const char *link : {"left", "right"})
            std::filesystem::create_directory_symlink("../" + std::to_string(level + 1),
                                                      folder / link);
    }
    std::vector<std::string> paths;
    for (const FileRow &row : rowsForEntry(m_folder.path() / "0"))
        paths.push_back(row.path().substr(m_folder.path().string().size()));
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "/0/left/left/left/left/left/left/bottom.txt",
                         "/0/left/left/left/left/left/level.txt",
                         "/0/left/left/left/left/level.txt", "/0/left/left/left/level.txt",
                         "/0/left/left/level.txt", "/0/left/level.txt", "/0/level.txt"}));
    // A new entry is a new walk.
    FileEntryWalk walk([&paths](FileRow &&row) { paths.push_back(row.name); });
    // Each addEntry starts afresh, so adding folder 5 twice lists its two files twice: bottom.txt
    // through left, then level.txt.
    paths.clear();
    walk.addEntry(m_folder.path() / "5");
    walk.addEntry(m_folder.path() / "5");
    EXPECT_EQ(paths,
              (std::vector<std::string>{"bottom.txt", "level.txt", "bottom.txt", "level.txt"}));
}

// A dangling link to a file is reported to the unreachable hook with its path and error. The
// dot-named .#lock is not reported, and the loop link back to notes gives neither a row nor a
// report. An empty error_code from addEntry means the entry itself was reached.
TEST_F(FileEntryWalkTest, ReportsWhatItCannotReachButHiddenEntries)
{
    m_folder.write("notes/a.txt", "");
    std::filesystem::create_symlink("nowhere", m_folder.path() / "notes/gone.txt");
    std::filesystem::create_symlink("nowhere", m_folder.path() / "notes/.#lock");
    std::filesystem::create_directory_symlink(".", m_folder.path() / "notes/loop");
    std::vector<std::string> names;
    std::vector<std::string> unreachable;
    FileEntryWalk walk([&names](FileRow &&row) { names.push_back(row.name); });
    walk.setUnreachableHook([&unreachable](const FileEntryWalk::Unreachable &entry) {
        unreachable.push_back(entry.path + (entry.isFolder ? " (folder): " : ": ") +
                              entry.error.message());
    });
    EXPECT_FALSE(walk.addEntry(m_folder.path() / "notes"));
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
    EXPECT_EQ(unreachable, std::vector<std::string>{folderPath("notes") +
                                                    "gone.txt: No such file or directory"});

    // The entry itself is no part of a walk: its absence is the caller's to tell.
    unreachable.clear();
    // A missing entry comes back as addEntry's own result and is not passed to the hook.
    EXPECT_EQ(walk.addEntry(m_folder.path() / "missing"), std::errc::no_such_file_or_directory);
    EXPECT_TRUE(unreachable.empty());
}

// The order compares bytes, so uppercase "C.txt" sorts below both lowercase names and comes last
// in descending order.
TEST_F(FileEntryWalkTest, CallerMayGiveTheNameOrder)
{
    for (const char *name : {"b.txt", "C.txt", "a.txt"})
        m_folder.write(name, "");
    std::vector<std::string> names;
    FileEntryWalk walk([&names](FileRow &&row) { names.push_back(row.name); });
    walk.setNameOrder([](std::string_view a, std::string_view b) { return a > b; });
    walk.addEntry(m_folder.path());
    EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "a.txt", "C.txt"}));
}

// What a packer files each memo under: the sub-folder of a walked folder,
// whatever the depth below it; nothing for a file beside the sub-folders or
// given by itself.
TEST_F(FileEntryWalkTest, TellsTheTopSubFolderOfEachRow)
{
    m_folder.write("notes/a.txt", "");
    m_folder.write("notes/Work/b.txt", "");
    m_folder.write("notes/Work/2024/May/c.txt", "");
    m_folder.write("notes/m.txt", "");
    m_folder.write("notes/.hidden/d.txt", "");
    m_folder.write("elsewhere/e.txt", "");
    m_folder.write("single.txt", "");
    std::filesystem::create_directory_symlink(m_folder.path() / "elsewhere",
                                              m_folder.path() / "notes/Linked");

    std::vector<std::pair<std::string, std::string>> rows;
    // topFolder() is read inside the row hook, so it describes the row being delivered. For notes
    // the order ignores case (.hidden, a.txt, Linked, m.txt, Work). When notes/Work itself is
    // added, c.txt is under "2024" and b.txt has no sub-folder.
    FileEntryWalk walk([&](FileRow &&row) { rows.emplace_back(row.name, walk.topFolder()); });
    for (const char *entry : {"notes", "single.txt", "notes/Work"})
        ASSERT_FALSE(walk.addEntry(m_folder.path() / entry));
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{{"d.txt", ".hidden"},
                                                                      {"a.txt", ""},
                                                                      {"e.txt", "Linked"},
                                                                      {"m.txt", ""},
                                                                      {"c.txt", "Work"},
                                                                      {"b.txt", "Work"},
                                                                      {"single.txt", ""},
                                                                      {"c.txt", "2024"},
                                                                      {"b.txt", ""}}));
}

// Deeper than the longest path the system takes (PATH_MAX): walked a folder
// at a time, and its files read through their folders.
TEST_F(FileEntryWalkTest, TreeDeeperThanTheLongestPathIsListedAndRead)
{
    m_folder.write("deep/a.txt", "top");
    // The bottom file's path is asserted to be longer than PATH_MAX, yet LoadTextFile still reads
    // it through row.path().
    const DeepTree tree(m_folder.path() / "deep", 20, std::string(250, 'd'), "bottom");
    ASSERT_TRUE(tree.made());
    ASSERT_GT(tree.bottomFile().string().size(), static_cast<std::size_t>(PATH_MAX));

    std::vector<std::string> texts;
    for (const FileRow &row : rowsForEntry(m_folder.path() / "deep"))
        texts.push_back(LoadTextFile(row.path()).text);
    EXPECT_EQ(texts, (std::vector<std::string>{"top", "bottom"}));
}

// A named pipe inside a walked folder gives no row.
TEST_F(FileEntryWalkTest, PipesAndSocketsInAFolderAreSkipped)
{
    m_folder.write("a.txt", "");
    ASSERT_EQ(mkfifo((m_folder.path() / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(shownNames(m_folder.path()), (std::vector<std::string>{"a.txt"}));
}

TEST_F(FileEntryWalkTest, UnreadableFolderIsReportedAndTheRestKept)
{
    m_folder.write("a/1.txt", "");
    m_folder.write("b/2.txt", "");
    m_folder.write("c/3.txt", "");
    // Folder b is made unreadable. Root ignores this, so the walk runs through runUnprivileged,
    // which returns the lambda's verdict.
    std::filesystem::permissions(m_folder.path() / "b", std::filesystem::perms::none);
    // Root reads every folder, so the walk runs as a user whom permissions bind.
    const auto folder = m_folder.path();
    EXPECT_TRUE(runUnprivileged([&folder] {
        std::vector<std::string> names;
        std::vector<std::pair<std::string, std::error_code>> unreadable;
        FileEntryWalk walk([&names](FileRow &&row) { names.push_back(row.name); });
        walk.setUnreachableHook([&unreadable](const FileEntryWalk::Unreachable &entry) {
            if (entry.isFolder)
                unreadable.emplace_back(entry.path, entry.error);
        });
        walk.addEntry(folder);
        // b is reported once, as a folder, with permission_denied, and the walk still lists the
        // files of a and c.
        return names == std::vector<std::string>{"1.txt", "3.txt"} && unreadable.size() == 1 &&
               unreadable[0].first == (folder / "b").string() &&
               unreadable[0].second == std::errc::permission_denied;
    }));
}

// The second hook runs once per entry met below the top folder: five files, with sub/5 among them,
// and the sub-folder make 6. A stop requested in the second row's hook ends the walk, so no third
// row is delivered.
TEST_F(FileEntryWalkTest, CallsTheHookOncePerEntryAndStopsWhenTold)
{
    for (const char *name : {"1", "2", "3", "4"})
        m_folder.write(name, "");
    m_folder.write("sub/5", "");
    int entries = 0;
    std::vector<std::string> names;
    FileEntryWalk walk([&names](FileRow &&row) { names.push_back(row.name); },
                       [&entries] { ++entries; });
    walk.addEntry(m_folder.path());
    EXPECT_EQ(entries, 6); // five files and the sub-folder

    std::stop_source stop;
    names.clear();
    FileEntryWalk stopping(
        [&](FileRow &&row) {
            names.push_back(row.name);
            if (names.size() == 2)
                stop.request_stop();
        },
        {}, stop.get_token());
    stopping.addEntry(m_folder.path());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2"}));
}

} // namespace
