// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace notepack {

// Names of files and folders as they appear inside an archive. A name is the
// bytes the file system gives, usually UTF-8 but not always, and never a path.

// Appends the name as one line of Windows-1252 text: converted the way a
// file's text is, and with each CR or LF turned into a space, so that a title
// or a category made from it stays one line.
void appendNameAsWindows1252(std::string &out, std::string_view name);

// The category a folder of this name stands for: the name in Windows-1252,
// cut to kMaxCategoryNameLength bytes.
std::string categoryNameOfFolder(std::string_view folderName);

// Appends the title of a memo made from the named file: the name without its
// last extension, in Windows-1252. "notes.txt" gives "notes",
// "backup.tar.gz" gives "backup.tar"; a name whose only dot leads it, like
// ".profile", is kept whole.
void appendMemoTitle(std::string &out, std::string_view fileName);

// Appends text with title as its first line, followed by the text's own first
// line break (fallbackBreak when it has none), unless the text's first line
// is the title already. An empty text gives the title alone.
void appendTitledText(std::string &out, std::string_view text, std::string_view title,
                      std::string_view fallbackBreak = "\n");

// Appends only what appendTitledText puts before text, ending the title with
// lineBreak, for a caller that appends the text itself.
void appendTitleLine(std::string &out, std::string_view text, std::string_view title,
                     std::string_view lineBreak);

} // namespace notepack
