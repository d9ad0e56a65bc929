// SPDX-License-Identifier: MIT
// The parts of systemfiles.h that every system shares.
#include "systemfiles.h"

#include <cstdio>

namespace notepack::systemfiles {
namespace {

constexpr std::size_t kLongestFileName = 255;
constexpr std::size_t kTagDigits = 6;

bool isUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

class FileTypeCategory : public std::error_category {
public:
    const char *name() const noexcept override { return "file type"; }
    std::string message(int) const override { return "not a regular file"; }
};

} // namespace

const std::error_category &fileTypeCategory()
{
    static const FileTypeCategory category;
    return category;
}

std::string temporaryNameFor(std::string_view finalName, unsigned tag)
{
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%0*x.tmp", static_cast<int>(kTagDigits),
                  tag & 0xFFFFFFu);
    const std::size_t room = kLongestFileName - 1 - (1 + kTagDigits + 4);
    std::size_t kept = finalName.size();
    if (kept > room) {
        // Cut between characters, so that a file manager that shows the
        // name meanwhile shows no broken one.
        kept = room;
        while (kept > 0 && isUtf8Continuation(finalName[kept]))
            --kept;
    }
    // Appended piece by piece: "." + name trips GCC 12's -Wrestrict (bug 105329).
    std::string name(1, '.');
    name += finalName.substr(0, kept);
    name += suffix;
    return name;
}

} // namespace notepack::systemfiles
