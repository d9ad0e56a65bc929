// SPDX-License-Identifier: MIT
// How notepack-cli writes its archive: flushed to the disk before it takes
// its name, private from its creation, and tidy when stopped by a signal at
// any moment. The system calls are watched, and signals sent at chosen ones,
// through strace.
#include "clitest.h"
#include "systemcalltrace.h"

#include <gmock/gmock.h>

#include <csignal>
#include <regex>

#include <sys/stat.h>

using testing::ElementsAre;

namespace {

namespace fs = std::filesystem;

class DurabilityTest : public CliTest {
protected:
    DurabilityTest()
    {
        put("notes/a.txt", "alpha");
        put("notes/b.txt", "beta");
        m_folder.folder("out");
    }

    TracedRun traced(const std::vector<std::string> &straceOptions) const
    {
        return runTraced(NOTEPACK_CLI, straceOptions, {"-q", "-o", "out/archive.mpa", "notes"},
                         m_folder.path());
    }

    // The number that strace's "when" gives the call that creates the
    // archive's file without a name, among the open calls of its thread.
    // Found by a run that writes the archive, which is then put back.
    std::optional<int> unnamedCreationNumber() const
    {
        const std::string archive = read("out/archive.mpa");
        const TracedRun run = traced({"-e", "trace=openat"});
        put("out/archive.mpa", archive);
        for (std::size_t i = 0; i < run.calls.size(); ++i) {
            if (run.calls[i].find("O_TMPFILE") != std::string::npos)
                return static_cast<int>(
                    std::count(run.threads.begin(), run.threads.begin() + i + 1, run.threads[i]));
        }
        return std::nullopt;
    }

    std::string folderDescriptor() const { return "<" + path("out").string() + ">)"; }
};

#define SKIP_WITHOUT_STRACE()                                                                      \
    if (!canTraceSystemCalls())                                                                    \
    GTEST_SKIP() << "strace is missing or may not trace here (scripts/install-deps.sh test)"

// ---------------------------------------------------------------------------
// The order of flushing and naming.

class FlushOrderTest : public DurabilityTest, public testing::WithParamInterface<bool> {};

TEST_P(FlushOrderTest, FlushesTheFileBeforeNamingItAndTheFolderAfter)
{
    SKIP_WITHOUT_STRACE();
    if (GetParam())
        put("out/archive.mpa", archiveOf({"old"}));
    const TracedRun run =
        traced({"-e", "trace=fsync,fdatasync,link,linkat,rename,renameat,renameat2"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;
    EXPECT_EQ(read("out/archive.mpa"), archiveOf({"alpha", "beta"}));

    const auto named = std::ranges::find_if(run.calls, [](const std::string &call) {
        return (call.starts_with("link") || call.starts_with("rename")) &&
               call.find("\"archive.mpa\"") != std::string::npos;
    });
    ASSERT_NE(named, run.calls.end()) << testing::PrintToString(run.calls);
    const auto isFlush = [](const std::string &call) {
        return call.starts_with("fsync(") || call.starts_with("fdatasync(");
    };
    const std::string folder = folderDescriptor();
    EXPECT_TRUE(std::any_of(run.calls.begin(), named, [&](const std::string &call) {
        return isFlush(call) && call.find(folder) == std::string::npos;
    })) << testing::PrintToString(run.calls);
    EXPECT_TRUE(std::any_of(named, run.calls.end(), [&](const std::string &call) {
        return isFlush(call) && call.find(folder) != std::string::npos;
    })) << testing::PrintToString(run.calls);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlushOrderTest, testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Replaced" : "New"; });

// ---------------------------------------------------------------------------
// Permissions.

TEST_F(DurabilityTest, NewFileIsAsPrivateAsTheArchiveItReplacesFromItsCreation)
{
    SKIP_WITHOUT_STRACE();
    put("out/archive.mpa", archiveOf({"old"}));
    fs::permissions(path("out/archive.mpa"), fs::perms(0600));
    const TracedRun run = traced({"-e", "trace=open,openat,creat"});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.standardError;

    const std::regex creation("(O_TMPFILE|O_CREAT).*, (0[0-7]+)\\) = ");
    int created = 0;
    for (const std::string &call : run.calls) {
        std::smatch found;
        if (!std::regex_search(call, found, creation))
            continue;
        ++created;
        const unsigned mode = static_cast<unsigned>(std::stoul(found[2], nullptr, 8));
        EXPECT_EQ(mode & ~0600u, 0u) << call;
    }
    EXPECT_EQ(created, 1) << testing::PrintToString(run.calls);
    EXPECT_EQ(fs::status(path("out/archive.mpa")).permissions(), fs::perms(0600));
}

TEST_F(DurabilityTest, NewArchiveHasTheModeTheUmaskAllows)
{
    const mode_t before = umask(027);
    const ChildResult result = pack({"-o", "out/archive.mpa", "notes"});
    umask(before);
    ASSERT_EQ(result.exitCode, 0) << result.standardError;
    EXPECT_EQ(fs::status(path("out/archive.mpa")).permissions(), fs::perms(0640));
}

// ---------------------------------------------------------------------------
// A terminating signal at each moment of the writing.

struct SignalCase {
    const char *name;
    const char *inject; // strace's inject expression
    int signal;
    bool namedTemporary; // the system's unnamed files made to fail first
    bool newArchive;     // the signal came once the new archive had its name
};
void PrintTo(const SignalCase &c, std::ostream *out)
{
    *out << c.name;
}

class SignalTest : public DurabilityTest, public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTest, LeavesNoTemporaryFileAndAWholeArchive)
{
    SKIP_WITHOUT_STRACE();
    const SignalCase &signalCase = GetParam();
    put("out/archive.mpa", archiveOf({"old"}));
    std::vector<std::string> options = {"-e", std::string("inject=") + signalCase.inject};
    if (signalCase.namedTemporary) {
        const std::optional<int> creation = unnamedCreationNumber();
        if (!creation)
            GTEST_SKIP() << "the file system here has no unnamed files";
        options.insert(options.end(),
                       {"-e", "inject=openat:error=EOPNOTSUPP:when=" + std::to_string(*creation)});
    }
    const TracedRun run = traced(options);

    EXPECT_EQ(run.result.signal, signalCase.signal)
        << "exit code " << run.result.exitCode << ": " << run.result.standardError;
    EXPECT_THAT(entries("out"), ElementsAre("archive.mpa"));
    EXPECT_EQ(read("out/archive.mpa"),
              signalCase.newArchive ? archiveOf({"alpha", "beta"}) : archiveOf({"old"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignalTest,
    testing::Values(
        SignalCase{"TermWhileWriting", "write:signal=SIGTERM", SIGTERM, false, false},
        SignalCase{"IntWhileFlushingTheFile", "fsync:signal=SIGINT:when=1", SIGINT, false, false},
        SignalCase{"HupWhileGivingATemporaryName", "linkat:signal=SIGHUP", SIGHUP, false, false},
        SignalCase{"TermWhileRenaming", "renameat:signal=SIGTERM", SIGTERM, false, true},
        SignalCase{"TermWhileFlushingTheFolder", "fsync:signal=SIGTERM:when=2", SIGTERM, false,
                   true},
        SignalCase{"NamedTermWhileWriting", "write:signal=SIGTERM", SIGTERM, true, false},
        SignalCase{"NamedIntWhileFlushingTheFile", "fsync:signal=SIGINT:when=1", SIGINT, true,
                   false},
        SignalCase{"NamedHupWhileRenaming", "renameat:signal=SIGHUP", SIGHUP, true, true}),
    [](const auto &info) { return std::string(info.param.name); });

// A file size limit stops a write as a full disk would, whatever the signal
// that comes with it was set to.
TEST_F(DurabilityTest, FileSizeLimitFailsTheRunWithoutEndingIt)
{
    put("out/archive.mpa", archiveOf({"old"}));
    const ChildResult result = pack({"-o", "out/archive.mpa", "notes"},
                                    {.fileSizeLimit = 100, .sizeLimitSignalLeftAlone = true});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.standardError, testing::HasSubstr("File too large"));
    EXPECT_THAT(entries("out"), ElementsAre("archive.mpa"));
    EXPECT_EQ(read("out/archive.mpa"), archiveOf({"old"}));
}

// ---------------------------------------------------------------------------
// Messages that cannot be written.

// As in "notepack-cli ... 2>&1 | head -1": the warning goes nowhere, the
// archive is written all the same.
TEST_F(DurabilityTest, WarningIntoAClosedPipeDoesNotStopTheRun)
{
    ASSERT_EQ(mkfifo(path("notes/pipe").c_str(), 0644), 0);
    const ChildResult result =
        pack({"-o", "out/archive.mpa", "notes/a.txt", "notes/pipe", "notes/b.txt"},
             {.standardErrorClosed = true});
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(read("out/archive.mpa"), archiveOf({"alpha", "", "beta"}));
}

} // namespace
