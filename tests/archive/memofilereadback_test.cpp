// SPDX-License-Identifier: MIT
// The reader on what the core's writer writes: header and records as built
// in memory, and whole archives as a conversion run writes them to disk.
#include "memofilereader.h"

#include "archiveformat.h"
#include "archivereader.h"
#include "conversionrun.h"
#include "memostringtext.h"
#include "scratchfolder.h"
#include "writtenarchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace notepack;

namespace {

// One case for the read-back test: the name labels the case, and the category and memos go to
// archiveOf to become one archive.
struct Written {
    const char *name;
    std::string category;
    std::vector<std::string> memos;
};

// Gives each parameter its name when gtest prints it, so a failure names the case and does not
// dump the memo bytes.
void PrintTo(const Written &written, std::ostream *out)
{
    *out << written.name;
}

class ReadsWhatTheWriterWritesTest : public testing::TestWithParam<Written> {};

TEST_P(ReadsWhatTheWriterWritesTest, GivesBackEveryField)
{
    const Written &written = GetParam();
    const std::string archive = archiveOf(written.category, written.memos);
    const MemoFileReading reading = readMemoFile(archive);
    // On a refusal the message gives the reader's fault and the byte where reading stopped.
    ASSERT_TRUE(reading.file) << reasonText(reading.problem.fault) << " at byte "
                              << reading.problem.offset;
    const MemoFile &file = *reading.file;

    // The test's own strict reader agrees on what the archive holds.
    const std::optional<ParsedArchive> oracle = readArchive(archive);
    // The oracle is the reference for the category name and the memo texts, so any difference the
    // writer makes to them is checked against what the archive really holds.
    ASSERT_TRUE(oracle);
    // These header values are the same for every case; only the category and memos vary.
    EXPECT_EQ(file.fileName.bytes, "C:\\puzzles.mpa");
    ASSERT_EQ(file.categories.size(), 1u);
    EXPECT_EQ(file.categories[0].index, 1u);
    EXPECT_EQ(file.categories[0].id, 130u);
    EXPECT_EQ(file.categories[0].name.bytes, oracle->categoryName);
    // The short name is the first eight bytes of the category, so "ABCDEFGHIJKLMNO" gives
    // "ABCDEFGH" and "test" stays whole.
    EXPECT_EQ(file.categories[0].shortName.bytes, written.category.substr(0, 8));
    // One past the only category's id, 130.
    EXPECT_EQ(file.nextFreeCategoryId, 131u);
    EXPECT_EQ(file.layout.resourceId, 64u);
    EXPECT_EQ(file.layout.fieldTypes, (std::vector<std::uint16_t>{1, 1, 1, 5, 6, 1}));

    ASSERT_EQ(file.records.size(), oracle->memos.size());
    // Offsets are checked from the end backwards, so the records must lie next to each other and
    // the last must end exactly where the archive ends. For "OneMemo" the record of "abc" starts
    // at archive.size() - (kMemoRecordOverhead + 3).
    std::size_t offset = archive.size();
    // The post-decrement test runs i down to zero and skips the body entirely when there are no
    // records.
    for (std::size_t i = file.records.size(); i-- > 0;) {
        const MemoRecord &record = file.records[i];
        SCOPED_TRACE("memo " + std::to_string(i + 1));
        EXPECT_EQ(record.text.bytes, oracle->memos[i]);
        EXPECT_EQ(record.text.encoding, MemoString::Encoding::Windows1252);
        EXPECT_EQ(record.recordId, 0u);
        EXPECT_EQ(record.status, 1u);
        EXPECT_FALSE(record.deleted());
        EXPECT_EQ(record.position, 0u);
        EXPECT_FALSE(record.isPrivate);
        EXPECT_EQ(record.categoryIndex, 1u);
        offset -= kMemoRecordOverhead + oracle->memos[i].size();
        EXPECT_EQ(record.offset, offset);
    }
}

// The cases cover no memos, empty memos, the longest text, raw FF bytes, a text holding a whole
// record's bytes, every byte value and a Windows-1252 category name.
INSTANTIATE_TEST_SUITE_P(
    Archives, ReadsWhatTheWriterWritesTest,
    testing::Values(Written{"NoMemos", "test", {}}, Written{"OneMemo", "test", {"abc"}},
                    Written{"EmptyMemosAround", "test", {"", "a", ""}},
                    Written{"LongestMemo", "test", {std::string(kMaxMemoTextLength, 'm')}},
                    // Texts of FF bytes, and a text that is itself a record, are only text.
                    Written{"MemoOfFFThenAnother",
                            "Recipes",
                            {std::string(kMaxMemoTextLength, '\xFF'), "after"}},
                    Written{"TextThatLooksLikeARecord", "test", {MakeMemoRecord("inner"), "outer"}},
                    Written{"EveryByteValue", "test", {everyByteValue()}},
                    Written{"Windows1252Category", "Caf\xE9 \x80", {"\xE9t\xE9"}},
                    Written{"FifteenByteCategory", "ABCDEFGHIJKLMNO", {"a", "b"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Files packed by a conversion run come back as the texts they held, in
// UTF-8, as long as Windows-1252 has their characters.
TEST(ReadsWhatTheWriterWritesTest, AConvertedArchiveGivesBackTheFileTexts)
{
    // The scratch folder holds the input files and the written archive for this test.
    const ScratchFolder folder;
    // Line breaks of every kind must come back unchanged, and the UTF-8 characters here must
    // survive the trip through Windows-1252.
    const std::vector<std::string> texts = {
        "plain\r\nlines\rand\nbreaks",
        "",
        "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D \xC2\x81\xC2\x9D",
        std::string(kMaxMemoTextLength / 2, 'x') + "\xC3\xBF",
    };
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < texts.size(); ++i)
        paths.push_back(folder.write("note" + std::to_string(i) + ".txt", texts[i]).string());
    // A legacy file: its bytes are taken as Windows-1252 on the way in.
    paths.push_back(folder.write("legacy.txt", "na\xEFve").string());

    const auto destination = folder.path() / "out.mpa";
    // ConvertFiles packs the files in the order of the paths, under a category named "Notes".
    ASSERT_TRUE(ConvertFiles(paths, "Notes", destination).succeeded());
    const std::string archive = ScratchFolder::read(destination);
    const MemoFileReading reading = readMemoFile(archive);
    ASSERT_TRUE(reading.file) << reasonText(reading.problem.fault) << " at byte "
                              << reading.problem.offset;
    const MemoFile &file = *reading.file;
    EXPECT_EQ(categoryNameUtf8(file, 1), "Notes");
    // One record per input file, the legacy file last.
    ASSERT_EQ(file.records.size(), texts.size() + 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(utf8Text(file.records[i].text), texts[i]) << "file " << i;
    // The legacy bytes, read as Windows-1252, come back as UTF-8: the 0xEF byte becomes C3 AF.
    EXPECT_EQ(utf8Text(file.records.back().text), "na\xC3\xAFve");
}

} // namespace
