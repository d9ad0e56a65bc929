// SPDX-License-Identifier: MIT
// notepack-packfloor: the least work a packer that reads every file whole and
// writes one archive must do, with nothing else: read each file named in a
// list into one buffer, write the buffer once. It is given the list of files
// where the packer is given their folder, so it does not even list a folder.
// It flushes what it writes to the disk, as a packer that never loses the
// old archive must (--no-flush leaves that out, to show what it costs). The
// packer's time is measured against it, so it must stay free of anything a
// packer could skip.
//
// Usage: notepack-packfloor [--no-flush] LIST OUTPUT   (LIST: one path a line)
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Room kept free at the end of the buffer before each read; a whole small
// file fits in one read, so each costs one read for the data and one for the
// end of file.
constexpr std::size_t kReadRoom = 64 * 1024;

bool appendFile(const char *path, std::string &buffer, std::size_t &used)
{
    const int file = open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    for (;;) {
        if (buffer.size() - used < kReadRoom)
            buffer.resize(std::max(buffer.size() * 2, used + kReadRoom));
        const ssize_t got = read(file, buffer.data() + used, buffer.size() - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            const int readError = errno;
            close(file);
            errno = readError;
            return got == 0;
        }
        used += static_cast<std::size_t>(got);
    }
}

// Any packer that keeps the old archive safe from a power cut must flush the
// new file to the disk before it takes the archive's name, and the folder
// after; the floor does the same flushing, though it writes in place.
bool flushFolderOf(const char *path)
{
    std::string folder = path;
    const std::size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash + 1);
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool flushed = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0)
        close(descriptor);
    return flushed;
}

bool writeAll(const char *path, const char *bytes, std::size_t size, bool flush)
{
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    // One write call; the loop only covers a short write, which a regular
    // file gives only on error or for more than about 2 GiB.
    while (size > 0) {
        const ssize_t done = write(file, bytes, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            close(file);
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    const bool flushed = !flush || fsync(file) == 0;
    return close(file) == 0 && flushed && (!flush || flushFolderOf(path));
}

} // namespace

int main(int argc, char *argv[])
{
    const bool flush = argc < 2 || std::strcmp(argv[1], "--no-flush") != 0;
    if (!flush) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s [--no-flush] LIST OUTPUT\n", argv[0]);
        return 2;
    }
    std::string list;
    std::size_t listed = 0;
    if (!appendFile(argv[1], list, listed)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
        return 1;
    }
    list.resize(listed);

    std::string buffer;
    std::size_t used = 0;
    // Each path is ended in place, so that nothing is copied per file.
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find('\n', start), list.size());
        list[end] = '\0';
        const char *path = list.data() + start;
        start = end + 1;
        if (*path == '\0')
            continue;
        if (!appendFile(path, buffer, used)) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], path, std::strerror(errno));
            return 1;
        }
    }

    if (!writeAll(argv[2], buffer.data(), used, flush)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[2], std::strerror(errno));
        return 1;
    }
    return 0;
}
