// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace notepack {

// Writes bytes as the whole new content of the file at destination, durably
// and without ever exposing a half-written file: the new file is written
// beside the destination (unnamed where the system allows, else under a
// hidden temporary name), flushed to the disk, given the destination's name
// in one step, and the folder flushed after. A failure leaves the old file as
// it was and no temporary file behind. The new file has its final permissions
// from its creation: the old file's, or for a new file 0666 narrowed by the
// umask. A destination that is a link is followed. Returns the system's
// reason on failure.
std::error_code replaceFileContents(const std::filesystem::path &destination,
                                    std::string_view bytes);

} // namespace notepack
