// SPDX-License-Identifier: MIT
// What notepack-cli asks of the system for each file it packs: one open
// that cannot block, and everything else through that descriptor.
#include "clitest.h"
#include "systemcalltrace.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class SystemCallsTest : public CliTest {};

TEST_F(SystemCallsTest, EachFileIsOpenedOnceByNameAndReadOnceThroughItsDescriptor)
{
    if (!canTraceSystemCalls())
        GTEST_SKIP() << "strace is missing or may not trace here (scripts/install-deps.sh test)";
    const std::vector<std::string> names = {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"};
    std::vector<std::string> texts;
    for (const std::string &name : names)
        texts.push_back(std::string(1000 + texts.size(), name[0]));
    for (std::size_t i = 0; i < names.size(); ++i)
        put("notes/sub/" + names[i], texts[i]);

    const TracedRun run = runTraced(NOTEPACK_CLI, {}, {"-q", "notes"}, m_folder.path());
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
    ASSERT_EQ(read("archive.mpa"), archiveOf(texts));

    for (const std::string &name : names) {
        // By its whole path, or by its name in its open folder.
        const std::string byPath = "/" + name + "\"";
        const std::string byName = "\"" + name + "\"";
        const std::string byDescriptor = "/" + name + ">";
        std::vector<std::string> named;
        std::vector<std::string> through;
        for (const std::string &call : run.calls) {
            if (call.find(byPath) != std::string::npos || call.find(byName) != std::string::npos)
                named.push_back(call);
            else if (call.find(byDescriptor) != std::string::npos)
                through.push_back(call.substr(0, call.find('(')));
        }
        // No stat by name before the open, as the walk knows the type from
        // the folder's listing.
        ASSERT_EQ(named.size(), 1u) << name << ": " << testing::PrintToString(named);
        EXPECT_THAT(named[0], testing::StartsWith("openat("));
        for (const char *flag : {"O_RDONLY", "O_NONBLOCK", "O_NOCTTY", "O_CLOEXEC"})
            EXPECT_THAT(named[0], HasSubstr(flag));
        EXPECT_EQ(std::ranges::count(through, "read"), 1)
            << name << ": " << testing::PrintToString(through);
        EXPECT_EQ(std::ranges::count(through, "close"), 1) << name;
        EXPECT_EQ(through.size(), 3u) << name << ": " << testing::PrintToString(through);
    }
}

} // namespace
