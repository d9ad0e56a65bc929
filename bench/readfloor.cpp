// SPDX-License-Identifier: MIT
// notepack-readfloor: the least work a program that lists an archive must do,
// with nothing else: open the file, learn its size, read it whole into one
// buffer. notepack-cli --list is timed against it, so it must stay free of
// anything a reader could skip.
//
// Usage: notepack-readfloor FILE
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const int file = open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (file < 0 || fstat(file, &status) != 0) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
        return 1;
    }
    // One byte more than the size, so that the end shows in the same read.
    const auto capacity = static_cast<std::size_t>(status.st_size) + 1;
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t used = 0;
    while (used < capacity) {
        const ssize_t got = read(file, buffer.get() + used, capacity - used);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], std::strerror(errno));
            return 1;
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    close(file);
    return used == static_cast<std::size_t>(status.st_size) ? 0 : 1;
}
