// SPDX-License-Identifier: MIT
#include "systemcalltrace.h"

#include <cstdlib>
#include <fstream>
#include <regex>

#include <unistd.h>

namespace {

// PATH is searched left to right; when it is unset, "/usr/bin:/bin" is used. The <= lets the empty
// entry after a trailing colon be tried as well. An empty entry yields the relative path "strace".
// An empty path is returned when nothing is executable.
std::filesystem::path findStrace()
{
    const char *path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / "strace";
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

} // namespace

bool canTraceSystemCalls()
{
    // The check runs once per process by tracing true. strace exits nonzero where tracing is
    // forbidden.
    static const bool works = [] {
        const std::filesystem::path strace = findStrace();
        return !strace.empty() &&
               runChild(strace, {"-o", "/dev/null", "true"}, std::filesystem::current_path())
                       .exitCode == 0;
    }();
    return works;
}

TracedRun runTraced(const std::filesystem::path &program,
                    const std::vector<std::string> &straceOptions,
                    const std::vector<std::string> &arguments,
                    const std::filesystem::path &workingFolder, const ChildOptions &options)
{
    char log[] = "/tmp/notepack-strace-XXXXXX";
    // mkstemp reserves a unique name. Its descriptor is closed because strace opens the log itself
    // through -o.
    const int logFile = ::mkstemp(log);
    if (logFile >= 0)
        ::close(logFile);
    // LeakSanitizer cannot work in a traced program; the untraced runs check for leaks.
    const char *sanitizerOptions = std::getenv("ASAN_OPTIONS");
    // For example, ASAN_OPTIONS=abort_on_error=1 becomes "abort_on_error=1:detect_leaks=0", while
    // an unset or empty value gives "detect_leaks=0". -E puts it only in the traced program's
    // environment.
    std::string noLeakCheck = "ASAN_OPTIONS=";
    if (sanitizerOptions && *sanitizerOptions)
        noLeakCheck += std::string(sanitizerOptions) + ":";
    noLeakCheck += "detect_leaks=0";
    std::vector<std::string> all = {"-f", "-y", "-qq", "-E", noLeakCheck, "-o", log};
    all.insert(all.end(), straceOptions.begin(), straceOptions.end());
    // "--" ends strace's options, so a program argument that starts with "-" is not taken as one
    // of strace's.
    all.push_back("--");
    all.push_back(program.string());
    all.insert(all.end(), arguments.begin(), arguments.end());

    TracedRun run;
    run.result = runChild(findStrace(), all, workingFolder, options);
    std::ifstream in(log);
    // With -f, each line starts with the thread's number. For example, "1234  openat(...)" gives
    // thread 1234 and the call "openat(...)". An unnumbered line keeps thread 0 and its whole
    // text, so calls and threads always have the same length.
    const std::regex threadNumber("^([0-9]+) +");
    for (std::string line; std::getline(in, line);) {
        std::smatch thread;
        const bool numbered = std::regex_search(line, thread, threadNumber);
        run.threads.push_back(numbered ? std::stoi(thread[1]) : 0);
        run.calls.push_back(numbered ? std::string(thread.suffix()) : line);
    }
    std::filesystem::remove(log);
    return run;
}
