// SPDX-License-Identifier: MIT
// notepack-cli --list and --extract on hand-made memo files, whole and damaged.
#include "clitest.h"
#include "memofilebuilder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

using namespace memofixture;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

// Attribute bit that the listing reports as "deleted" and that --extract skips, as records 13 and
// 19 show.
constexpr std::uint32_t kDeleted = 0x04;
// Listed as 70,000 bytes: four for "Big\n" and 69,996 of 'b'.
const std::string kBigMemo = "Big\n" + std::string(70000 - 4, 'b');
// Omega, "mega", CR LF, the euro sign, a space and a memo emoji: 11 units.
const std::u16string kUnicodeMemo = u"\u03A9mega\r\n\u20AC \U0001F4DD";

// A desktop memo data file with something of everything: four categories
// (one named like a path, one in Windows-1252), Unfiled memos, private and
// deleted ones, a name met twice, a memo in the 4-byte length form, a
// Unicode memo, an empty one and one whose first line is made to steer a
// terminal.
MemoFileSpec everythingSpec()
{
    MemoFileSpec spec;
    // A category's first field is the number a record's last memo() argument refers to. Records
    // with 0 there are listed as Unfiled.
    spec.categories = {{1, 129, 0, ansiString("Business"), ansiString("Business")},
                       {2, 130, 0, ansiString("Personal"), ansiString("Personal")},
                       {3, 131, 0, ansiString("../Q/A"), ansiString("../Q/A")},
                       {5, 132, 1, ansiString("\x80uro"), ansiString("\x80uro")}};
    // Records in file order, which the listing numbers 1 to 11. wordForm, longForm, ansiString and
    // utf16String are the different forms in which the file stores a text.
    spec.records = {
        memo(11, 0, 0, wordForm("Plan\r\nsteps one"), false, 1),
        memo(12, 0, 1, ansiString("PIN\n1234"), true, 0),
        memo(13, kDeleted, 2, ansiString("Old list\nx"), false, 2),
        memo(14, 0, 3, wordForm("Plan\nsecond plan"), false, 1),
        memo(15, 0, 4, longForm(kBigMemo), false, 0),
        memo(16, 0, 5, utf16String(kUnicodeMemo), false, 2),
        memo(17, 0, 6, ansiString(""), false, 0),
        memo(18, 0, 7, ansiString("../../escape\nsecret"), false, 3),
        memo(19, kDeleted | 1, 8, ansiString("gone"), true, 0),
        memo(20, 0, 9, ansiString("\x1B[31mred\tline"), false, 0),
        memo(21, 0, 10, ansiString("caf\xE9 \x81\n\x93q\x94"), false, 5),
    };
    return spec;
}

const std::string kEverything = build(everythingSpec()).bytes;

// One line per record, deleted ones included: number, category, flags or "-", size in bytes as
// stored, and first line in UTF-8. The UTF-16 memo's 11 units give 22. ESC shows as "?" and a tab
// as a space, so a listing cannot steer the terminal, and the last line shows "?" for its 0x81
// byte.
const std::string kEverythingListed = "1\tBusiness\t-\t15\tPlan\n"
                                      "2\tUnfiled\tprivate\t8\tPIN\n"
                                      "3\tPersonal\tdeleted\t10\tOld list\n"
                                      "4\tBusiness\t-\t16\tPlan\n"
                                      "5\tUnfiled\t-\t70000\tBig\n"
                                      "6\tPersonal\t-\t22\t\xCE\xA9mega\n"
                                      "7\tUnfiled\t-\t0\t\n"
                                      "8\t../Q/A\t-\t19\t../../escape\n"
                                      "9\tUnfiled\tprivate,deleted\t4\tgone\n"
                                      "10\tUnfiled\t-\t13\t?[31mred line\n"
                                      "11\t\xE2\x82\xACuro\t-\t10\tcaf\xC3\xA9 ?\n";

// A text as a tree shows it: a long one by its size, its ends and a hash,
// so that a failure does not print all of it.
std::string shown(const std::string &text)
{
    // Short texts stay whole, so a mismatch shows them. A longer one becomes its size, its first
    // and last 20 bytes and a hash of all of it.
    if (text.size() <= 200)
        return text;
    return std::to_string(text.size()) + " bytes: " + text.substr(0, 20) + "..." +
           text.substr(text.size() - 20) + ", hash " +
           std::to_string(std::hash<std::string>()(text));
}

// What --extract makes of it; with title, without the first lines.
Tree everythingExtracted(bool title)
{
    // With title, the first line, line break included, is left out of the file; without it the
    // memo is written whole.
    const auto body = [title](std::string_view firstLine, std::string_view rest) {
        return title ? std::string(rest) : std::string(firstLine) + std::string(rest);
    };
    // Deleted records 3 and 9 have no file. Unfiled memos lie at the top and the rest in their
    // category's folder, and a second "Plan" gets " (2)". An empty first line gives "memo 7.txt"
    // from the record's number. In names, a leading dot, every "/" and control characters become
    // "_", so "../Q/A" becomes "_._Q_A". Texts become UTF-8 with their line breaks kept.
    return {
        {"Business/Plan.txt", body("Plan\r\n", "steps one")},
        {"Business/Plan (2).txt", body("Plan\n", "second plan")},
        {"PIN.txt", body("PIN\n", "1234")},
        {"Big.txt", shown(body("Big\n", kBigMemo.substr(4)))},
        {"Personal/\xCE\xA9mega.txt", body("\xCE\xA9mega\r\n", "\xE2\x82\xAC \xF0\x9F\x93\x9D")},
        {"memo 7.txt", ""},
        {"_._Q_A/_._.._escape.txt", body("../../escape\n", "secret")},
        {"_[31mred_line.txt", body("\x1B[31mred\tline", "")},
        {"\xE2\x82\xACuro/caf\xC3\xA9 _.txt",
         body("caf\xC3\xA9 \xC2\x81\n", "\xE2\x80\x9Cq\xE2\x80\x9D")},
    };
}

class ReaderTest : public CliTest {
protected:
    // Every file below the folder, long texts shortened; a link is shown as
    // "-> TARGET", and is not followed.
    Tree tree(const fs::path &relative) const
    {
        Tree files = filesBelow(relative);
        for (auto &[name, content] : files)
            content = shown(content);
        return files;
    }

    // Adds entries to a copy of tree; an entry whose name is already there replaces it.
    static Tree withEntries(Tree tree, const Tree &more)
    {
        for (const auto &[name, content] : more)
            tree[name] = content;
        return tree;
    }
};

TEST_F(ReaderTest, ListsEveryRecordInTabSeparatedFields)
{
    put("MemoPad.dat", kEverything);
    // -t and --list must give the same listing.
    for (const char *option : {"-t", "--list"}) {
        const ChildResult result = pack({option, "MemoPad.dat"});
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_EQ(result.standardOutput, kEverythingListed);
        EXPECT_THAT(result.standardError, IsEmpty());
    }
}

TEST_F(ReaderTest, ListsAnArchiveThePackerWrote)
{
    put("notes/a.txt", "First line\nsecond");
    put("notes/b.txt", "caf\xC3\xA9");
    // -q keeps warnings out; --category sets the name in the second column.
    ASSERT_EQ(pack({"-q", "--category", "Recipes", "-o", "notes.mpa", "notes"}).exitCode, 0);
    const ChildResult result = pack({"--list=notes.mpa"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // Sizes are those of the stored single-byte texts: 17 for "First line\nsecond", and 4 for the
    // second file, one byte per character.
    EXPECT_EQ(result.standardOutput, "1\tRecipes\t-\t17\tFirst line\n"
                                     "2\tRecipes\t-\t4\tcaf\xC3\xA9\n");
}

TEST_F(ReaderTest, ListsAtMostSixtyCharactersOfTheFirstLine)
{
    // 59 'a', one two-byte UTF-8 character, then "overflow": the 60th character is that two-byte
    // one.
    const std::string line = std::string(59, 'a') + "\xC3\xA9" + "overflow";
    // put returns the file's path, passed whole. The stored text is 59 + 1 + 8 = 68 bytes, the
    // size listed.
    ASSERT_EQ(pack({"-q", "-o", "long.mpa", put("long.txt", line).string()}).exitCode, 0);
    const ChildResult result = pack({"-t", "long.mpa"});
    // The listing cuts after 60 characters, not 60 bytes, so the two-byte character is kept whole
    // and "overflow" is dropped.
    EXPECT_EQ(result.standardOutput, "1\ttest\t-\t68\t" + std::string(59, 'a') + "\xC3\xA9\n");
}

TEST_F(ReaderTest, ExtractsEveryMemoThatIsNotDeleted)
{
    put("MemoPad.dat", kEverything);
    // Each mode extracts into its own folder, so the two trees are compared apart.
    for (const bool title : {false, true}) {
        const std::string folder = title ? "titled" : "plain";
        std::vector<std::string> arguments = {"--extract", "MemoPad.dat", "-C", folder};
        if (title)
            arguments.push_back("--title");
        const ChildResult result = pack(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.standardError;
        EXPECT_THAT(result.standardError, IsEmpty());
        EXPECT_THAT(result.standardOutput, IsEmpty());
        EXPECT_EQ(tree(folder), everythingExtracted(title)) << folder;
    }
}

TEST_F(ReaderTest, ExtractsIntoTheCurrentFolderByDefault)
{
    put("in/MemoPad.dat", kEverything);
    // Runs the program with "in" as working folder, so without -C the files land beside
    // MemoPad.dat, which stays.
    const ChildResult result = runChild(NOTEPACK_CLI, {"-x", "MemoPad.dat"}, path("in"));
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(tree("in"),
              withEntries(everythingExtracted(false), {{"MemoPad.dat", shown(kEverything)}}));
}

// An existing file keeps its content; the memo takes the next free number,
// and a second run adds numbered copies beside the first.
TEST_F(ReaderTest, NeverReplacesAFile)
{
    put("MemoPad.dat", kEverything);
    put("out/Business/Plan.txt", "mine");
    put("out/PIN.txt", "mine too");
    const ChildResult first = pack({"-x", "MemoPad.dat", "--directory=out"});
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    // A taken name pushes each memo to the next free number, so the second "Plan" memo moves from
    // (2) to (3).
    Tree expected = everythingExtracted(false);
    expected["Business/Plan (3).txt"] = expected["Business/Plan (2).txt"];
    expected["Business/Plan (2).txt"] = expected["Business/Plan.txt"];
    expected["Business/Plan.txt"] = "mine";
    expected["PIN (2).txt"] = expected["PIN.txt"];
    expected["PIN.txt"] = "mine too";
    EXPECT_EQ(tree("out"), expected);

    const ChildResult second = pack({"-x", "MemoPad.dat", "--directory=out"});
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    const Tree again = tree("out");
    // The second run adds one file per extracted memo, nine more, and replaces none.
    EXPECT_EQ(again.size(), expected.size() + everythingExtracted(false).size());
    // (4) and (5), because the plain name, (2) and (3) are all taken after the first run.
    EXPECT_EQ(again.at("Business/Plan (4).txt"), "Plan\r\nsteps one");
    EXPECT_EQ(again.at("Business/Plan (5).txt"), "Plan\nsecond plan");
    EXPECT_EQ(again.at("PIN (3).txt"), "PIN\n1234");
    EXPECT_EQ(again.at("memo 7 (2).txt"), "");
}

// Links planted where a folder or a file is to go lead out of the folder;
// they are passed over like a taken name, and nothing is written outside.
TEST_F(ReaderTest, NeverFollowsALinkOutOfTheFolder)
{
    put("MemoPad.dat", kEverything);
    m_folder.folder("outside");
    m_folder.folder("out");
    // A folder link and a file link point into outside, and a regular file takes the name the
    // "../Q/A" category's folder would get.
    fs::create_directory_symlink("../outside", path("out/Business"));
    fs::create_symlink("../outside/pin.txt", path("out/PIN.txt"));
    put("out/_._Q_A", "a file where a folder is to go");

    const ChildResult result = pack({"-x", "MemoPad.dat", "-C", "out"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    // Nothing at all was written through the links.
    EXPECT_THAT(tree("outside"), IsEmpty());
    Tree expected;
    for (const auto &[name, content] : everythingExtracted(false)) {
        std::string moved = name;
        // Each taken folder name gets " (2)" inserted before its slash: "Business/Plan (2).txt"
        // becomes "Business (2)/Plan (2).txt".
        for (const std::string taken : {"Business/", "_._Q_A/"}) {
            if (moved.starts_with(taken))
                moved.insert(taken.size() - 1, " (2)");
        }
        expected[moved == "PIN.txt" ? "PIN (2).txt" : moved] = content;
    }
    // The planted entries stay as they were; tree() shows a link by its target.
    expected["Business"] = "-> ../outside";
    expected["PIN.txt"] = "-> ../outside/pin.txt";
    expected["_._Q_A"] = "a file where a folder is to go";
    EXPECT_EQ(tree("out"), expected);
}

// The 70,000-byte memo does not fit under the limit: the part of it written
// is taken away, and the memos after it are not written.
TEST_F(ReaderTest, StopsAtAFileThatCannotBeWrittenAndLeavesNoPartOfIt)
{
    put("MemoPad.dat", kEverything);
    // fileSizeLimit caps the size of any file the child writes at 1,000 bytes. Big.txt, the fifth
    // record, exceeds it.
    const ChildResult result = pack({"-x", "MemoPad.dat", "-C", "out"}, {.fileSizeLimit = 1000});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "notepack-cli: out/Big.txt: File too large\n");
    Tree expected;
    // Only the records before it have files: Plan, PIN and the second Plan. The deleted third
    // record is skipped.
    for (const char *name : {"Business/Plan.txt", "PIN.txt", "Business/Plan (2).txt"})
        expected[name] = everythingExtracted(false).at(name);
    EXPECT_EQ(tree("out"), expected);
}

TEST_F(ReaderTest, ReportsAFolderThatCannotBeUsed)
{
    put("MemoPad.dat", kEverything);
    put("file.txt", "a file");
    m_folder.folder("locked");
    // 0555 lets the folder be read and entered but not written into.
    fs::permissions(path("locked"), fs::perms(0555));
    const struct {
        const char *folder;
        const char *message;
    } cases[] = {
        {"file.txt", "notepack-cli: file.txt: Not a directory\n"},
        {"no/such", "notepack-cli: no/such: No such file or directory\n"},
        {"locked", "notepack-cli: locked/Business: Permission denied\n"},
    };
    for (const auto &refused : cases) {
        // Runs unprivileged so the permission bits are enforced even where a privileged user could
        // pass them by.
        const ChildResult result =
            pack({"-x", "MemoPad.dat", "-C", refused.folder}, {.unprivileged = true});
        EXPECT_EQ(result.exitCode, 1) << refused.folder;
        // For "locked" the folder itself opens; the failure comes when the first category folder
        // is created.
        EXPECT_EQ(result.standardError, refused.message);
    }
    EXPECT_THAT(tree("locked"), IsEmpty());
    // A missing -C folder is reported, and no part of its path is created.
    EXPECT_FALSE(fs::exists(path("no")));
}

// A category name of 200 euro signs is 600 bytes in UTF-8: its folder takes
// as many whole characters as a name can hold.
TEST_F(ReaderTest, CutsANameTooLongForTheFileSystem)
{
    MemoFileSpec spec;
    spec.categories = {{1, 129, 0, ansiString(std::string(200, '\x80')), ansiString("Euros")}};
    spec.records = {memo(1, 0, 0, ansiString(std::string(70, '\x80') + "\nbody"), false, 1)};
    put("long.dat", build(spec).bytes);
    const ChildResult result = pack({"-x", "long.dat", "-C", "out"});
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const auto euros = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\xE2\x82\xAC";
        return text;
    };
    // The folder keeps 85 characters, 255 bytes. The file name keeps 60 of the first line's 70
    // characters, as the listing does: 180 bytes plus ".txt". The text keeps all 70.
    EXPECT_EQ(tree("out"),
              (Tree{{euros(85) + "/" + euros(60) + ".txt", shown(euros(70) + "\nbody")}}));
}

struct DamageCase {
    const char *name;
    std::string bytes;
    std::string message; // after "notepack-cli: damaged.dat: "
};

void PrintTo(const DamageCase &damage, std::ostream *out)
{
    *out << damage.name;
}

// Built once, so the cases and the offsets they use share the same bytes.
const MemoFileImage kImage = build(everythingSpec());

// A copy of the image with a 4-byte value written at offset by putLong.
std::string withLongAt(std::size_t offset, std::uint32_t value)
{
    std::string bytes = kImage.bytes;
    putLong(bytes, offset, value);
    return bytes;
}

// The last memo's text has a one-byte length, which comes to lie past the end.
std::size_t lastTextOffset()
{
    return kImage.fieldOffsets.back()[3] + 8;
}
std::string withLastTextLength254()
{
    std::string bytes = kImage.bytes;
    // A length of 254 runs past the end of the file, which the reader reports at the offset of
    // this byte.
    bytes[lastTextOffset()] = '\xFE';
    return bytes;
}

class DamagedFileTest : public ReaderTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, NamesTheFaultAndExtractsNothing)
{
    put("damaged.dat", GetParam().bytes);
    const std::string expected =
        "notepack-cli: damaged.dat: not a Memo Pad archive: " + GetParam().message + "\n";
    const ChildResult listed = pack({"-t", "damaged.dat"});
    EXPECT_EQ(listed.exitCode, 1);
    EXPECT_EQ(listed.standardError, expected);
    EXPECT_THAT(listed.standardOutput, IsEmpty());

    // Extraction fails before it touches the folder: an absent out is not created, and an existing
    // one stays empty.
    for (const bool folderExists : {false, true}) {
        if (folderExists)
            m_folder.folder("out");
        const ChildResult extracted = pack({"-x", "damaged.dat", "-C", "out"});
        EXPECT_EQ(extracted.exitCode, 1);
        EXPECT_EQ(extracted.standardError, expected);
        EXPECT_EQ(fs::exists(path("out")), folderExists);
        if (folderExists) {
            EXPECT_THAT(tree("out"), IsEmpty());
        }
    }
}

// Each message gives the byte offset where reading failed. It is 0 for an empty file or one
// without the version tag, and the old end of the file for one byte added. For a count of
// 0x80000000 it is the offset of that count.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    testing::Values(
        DamageCase{"Empty", "", "file ends early at byte 0"},
        DamageCase{"NotAnArchive", "Dear diary,\n", "no Memo Pad version tag at byte 0"},
        DamageCase{"Truncated", kImage.bytes.substr(0, kImage.bytes.size() - 2),
                   "file ends early at byte " + std::to_string(kImage.bytes.size() - 4)},
        DamageCase{"TrailingBytes", kImage.bytes + "\n",
                   "bytes after the last record at byte " + std::to_string(kImage.bytes.size())},
        DamageCase{"LengthPastTheEnd", withLastTextLength254(),
                   "string runs past the end of the file at byte " +
                       std::to_string(lastTextOffset())},
        DamageCase{"CategoryCount2To31", withLongAt(kImage.categoryCountOffset, 0x80000000u),
                   "more than 15 categories at byte " + std::to_string(kImage.categoryCountOffset)},
        DamageCase{"EntryCount2To31", withLongAt(kImage.entryCountOffset, 0x80000000u),
                   "entry count not a whole number of records at byte " +
                       std::to_string(kImage.entryCountOffset)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReaderTest, ReportsAnArchiveThatCannotBeRead)
{
    // A folder named like an archive.
    m_folder.folder("folder.mpa");
    const struct {
        const char *archive;
        const char *message;
    } cases[] = {
        {"nowhere.mpa", "notepack-cli: nowhere.mpa: No such file or directory\n"},
        {"folder.mpa", "notepack-cli: folder.mpa: Is a directory\n"},
        {"/dev/null", "notepack-cli: /dev/null: not a regular file\n"},
    };
    // Each unreadable archive must give the same message for -t and -x.
    for (const auto &unreadable : cases) {
        for (const bool extract : {false, true}) {
            const ChildResult result =
                pack(extract ? std::vector<std::string>{"-x", unreadable.archive, "-C", "out"}
                             : std::vector<std::string>{"-t", unreadable.archive});
            EXPECT_EQ(result.exitCode, 1) << extract << " " << unreadable.archive;
            EXPECT_EQ(result.standardError, unreadable.message);
        }
    }
    // No case creates the extraction folder.
    EXPECT_FALSE(fs::exists(path("out")));
}

// Packed files come back with the texts they held, named after their first
// lines: the conversion back is the inverse of the packer's.
TEST_F(ReaderTest, GivesBackWhatThePackerPacked)
{
    const Tree texts = {
        {"crlf.txt", "Crlf\r\nline\r\n"},
        {"accents.txt",
         "Caf\xC3\xA9 \xE2\x82\xAC\n\xE2\x80\x9Cquoted\xE2\x80\x9D \xC2\x81\xC2\x9D"},
        {"lone-cr.txt", "Lone\rcr"},
    };
    for (const auto &[name, text] : texts)
        put("notes/" + name, text);
    // Bytes already in Windows-1252 are not valid UTF-8. They are packed as they stand and given
    // back in UTF-8, so this one file alone does not come back byte for byte.
    put("notes/legacy.txt", "Na\xEFve\n"); // Windows-1252 already
    ASSERT_EQ(pack({"-q", "-o", "notes.mpa", "notes"}).exitCode, 0);
    ASSERT_EQ(pack({"-x", "notes.mpa", "-C", "out"}).exitCode, 0);
    // Each memo goes to the "test" category's folder, named after its first line. A lone CR ends
    // the first line like a line break does, giving "Lone.txt".
    EXPECT_EQ(tree("out"), (Tree{{"test/Crlf.txt", texts.at("crlf.txt")},
                                 {"test/Caf\xC3\xA9 \xE2\x82\xAC.txt", texts.at("accents.txt")},
                                 {"test/Lone.txt", texts.at("lone-cr.txt")},
                                 {"test/Na\xC3\xAFve.txt", "Na\xC3\xAFve\n"}}));
}

TEST_F(ReaderTest, HelpDescribesReadingBack)
{
    const ChildResult help = pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // Help must show the reading forms, a full example among them.
    for (const char *text : {"notepack-cli -t ARCHIVE", "--list=ARCHIVE", "--extract=ARCHIVE",
                             "--directory=DIR", "--title", "notepack-cli -x MemoPad.dat -C memos"})
        EXPECT_THAT(help.standardOutput, HasSubstr(text));
}

} // namespace
