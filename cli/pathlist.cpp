// SPDX-License-Identifier: MIT
#include "pathlist.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

// Deleter for the unique_ptr below, so that a file opened here is closed on every return; standard
// input is never put in it, so it stays open.
struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

} // namespace

std::error_code PathList::read(const std::string &file, bool nullSeparated,
                               std::vector<std::string> &paths)
{
    const bool standardInput = file == "-";
    // errno is cleared so that a failure that leaves it untouched can be told from one that set
    // it; ENOENT or EIO is then reported instead.
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> opened(
        standardInput ? nullptr : std::fopen(file.c_str(), "rb"));
    std::FILE *const stream = standardInput ? stdin : opened.get();
    if (!stream)
        return {errno != 0 ? errno : ENOENT, std::generic_category()};

    const char separator = nullSeparated ? '\0' : '\n';
    std::string path;
    char buffer[64 * 1024];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, stream);
        for (std::size_t i = 0; i < got; ++i) {
            // Each separator ends the current path, and runs of separators give no empty paths:
            // "a\n\nb" yields "a" and "b".
            if (buffer[i] != separator) {
                path.push_back(buffer[i]);
            } else if (!path.empty()) {
                paths.push_back(std::move(path));
                // A moved-from string is in an unspecified state, so it is cleared before new
                // bytes are added.
                path.clear();
            }
        }
        // A short read means end of file or an error, and ferror below tells which; paths
        // completed before an error stay in paths.
        if (got < sizeof buffer)
            break;
    }
    if (std::ferror(stream))
        return {errno != 0 ? errno : EIO, std::generic_category()};
    // The last path needs no separator after it.
    if (!path.empty())
        paths.push_back(std::move(path));
    return {};
}
