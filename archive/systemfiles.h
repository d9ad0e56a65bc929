// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

// What the core needs of the file system beyond the standard library: files
// opened once and then known by their descriptor, folders walked relative to
// each other, and files written durably. systemfiles_posix.cpp and
// newfile_posix.cpp do it with POSIX calls; systemfiles_portable.cpp does
// what the standard library can elsewhere.
namespace notepack::systemfiles {

// The same two numbers mean the same file, whatever path leads to it.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity &) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity &identity) const
    {
        return std::hash<std::uint64_t>()(identity.inode * 31 + identity.device);
    }
};

// "Not a regular file": what the system has no error number for.
const std::error_category &fileTypeCategory();
inline std::error_code notRegularFileError()
{
    return {1, fileTypeCategory()};
}

// Link and Unknown come only from a folder's listing, which does not follow
// links and may not know an entry's type.
enum class EntryType { File, Folder, Link, Other, Unknown };

struct FolderEntry {
    std::string name;
    EntryType type = EntryType::Unknown;
};

// What the system says of a file, links followed.
struct FileFacts {
    EntryType type = EntryType::Other; // File, Folder or Other
    std::uint64_t size = 0;
    FileIdentity identity;
    unsigned permissions = 0; // the mode's permission bits, 07777 at most
    unsigned owner = 0;
    unsigned group = 0;
};

// The system's handle of an open file or folder, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int value)
        : m_value(value)
    {
    }
    ~Descriptor() { reset(); }
    Descriptor(Descriptor &&other) noexcept
        : m_value(std::exchange(other.m_value, -1))
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(m_value, other.m_value);
        return *this;
    }

    int get() const { return m_value; }
    explicit operator bool() const { return m_value >= 0; }
    void reset(int value = -1);

private:
    int m_value = -1;
};

// Where the system has no descriptors, files are standard streams.
struct StreamCloser {
    void operator()(std::FILE *stream) const { std::fclose(stream); }
};
using Stream = std::unique_ptr<std::FILE, StreamCloser>;

// An open folder. Names are looked up relative to it, so a tree deeper than
// the longest path the system takes can still be walked.
class Folder {
public:
    // Any path, however long; links are followed.
    static Folder open(const std::string &path, std::error_code &error);
    // An entry of this folder that is, or links to, a folder.
    Folder openChild(const std::string &name, std::error_code &error) const;

    explicit operator bool() const { return m_descriptor || !m_path.empty(); }
    const FileIdentity &identity() const { return m_identity; }

    // The entries but "." and "..", in the order the system lists them. On
    // error, what was listed before it.
    std::vector<FolderEntry> list(std::error_code &error) const;
    // Of an entry, links followed.
    std::optional<FileFacts> factsOf(const std::string &name, std::error_code &error) const;

    // Makes a folder of that name in this one, with the mode 0777 narrowed by
    // the umask. An entry of the name, whatever it is, makes it fail with
    // EEXIST.
    std::error_code makeChild(const std::string &name) const;
    // An entry of this folder that is a folder itself. A link is refused
    // even when it leads to a folder (with ELOOP or ENOTDIR, as the system
    // has it), so that nothing reached through it can lie outside this
    // folder; anything else fails with ENOTDIR.
    Folder openOwnChild(const std::string &name, std::error_code &error) const;

private:
    friend class NewFile;
    friend class ReadableFile;
    friend class CreatedFile;
    void identify(std::error_code &error);

    Descriptor m_descriptor;
    std::string m_path; // where the system has no descriptors
    FileIdentity m_identity;
};

// Of the file at a path of any length, links followed.
std::optional<FileFacts> factsOfPath(const std::string &path, std::error_code &error);

// Makes the folder at a path, as Folder::makeChild does.
std::error_code makeFolder(const std::string &path);

// A file opened for reading once; everything about it comes from the open
// descriptor. Opening never waits: not for a named pipe's writer, not for a
// device, not for data (a read that would wait fails instead), and never makes
// a terminal the controlling one.
class ReadableFile {
public:
    static ReadableFile open(const std::string &path, std::error_code &error);
    // The entry name of folder.
    static ReadableFile openIn(const Folder &folder, const std::string &name,
                               std::error_code &error);

    explicit operator bool() const { return m_descriptor || m_stream; }
    const FileFacts &facts() const { return m_facts; }
    // Up to size bytes; 0 at the end of the file.
    std::size_t read(char *buffer, std::size_t size, std::error_code &error);

private:
    Descriptor m_descriptor;
    Stream m_stream;
    FileFacts m_facts;
};

// A file made in a folder under a name that no entry has yet, with the mode
// 0666 narrowed by the umask. It never replaces a file and never follows a
// link, even one put in its way at the last moment.
class CreatedFile {
public:
    // Fails with EEXIST when an entry, of whatever kind, has the name.
    static CreatedFile create(const Folder &folder, const std::string &name,
                              std::error_code &error);

    explicit operator bool() const { return m_descriptor || m_stream; }
    std::error_code write(std::string_view bytes);
    // Takes away a file that could not be written whole.
    void remove();

private:
    const Folder *m_folder = nullptr;
    std::string m_name;
    Descriptor m_descriptor;
    Stream m_stream;
};

// The moments of a durable replacement, in order. A test may stop the run at
// one of them (setReplacementStepHook).
enum class ReplacementStep { Created, Written, Synced, Named, FolderSynced };

// A new file that takes its final name in a folder only once it is complete.
// Until then it has no name at all where the system allows, or a hidden
// temporary one beside the final name that is removed on failure and, once
// removeTemporaryFilesOnSignals has run, on SIGINT, SIGTERM and SIGHUP too.
class NewFile {
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    // permissions: the final mode from the start. With replaced, a file of the
    // final name is about to be replaced: the new one takes its owner and
    // group where allowed. Without it, permissions are narrowed by the umask.
    std::error_code create(const Folder &folder, const std::string &finalName, unsigned permissions,
                           const FileFacts *replaced);
    std::error_code write(std::string_view bytes);
    // Flushes the content to the disk, names the file (replacing what had the
    // name), then flushes the folder, so that after a crash the name holds
    // either the old file or the whole new one.
    std::error_code commit();

private:
    std::error_code giveFinalName();
    void removeTemporary();

    const Folder *m_folder = nullptr;
    std::string m_finalName;
    std::string m_temporaryName; // empty while the file has no name
    Descriptor m_descriptor;
    Stream m_stream;
    bool m_replacing = false;
    bool m_committed = false;
};

// The hidden name under which a file is written beside finalName before it
// takes that name: ".NAME.TAG.tmp", the name shortened as needed so that the
// whole stays within the 255 bytes a file name may have.
std::string temporaryNameFor(std::string_view finalName, unsigned tag);

// For tests: called at each step of every replacement; nullptr for none.
using ReplacementStepHook = void (*)(ReplacementStep);
void setReplacementStepHook(ReplacementStepHook hook);

// SIGINT, SIGTERM and SIGHUP remove the temporary file of a NewFile being
// written, then end the program with the signal's own status.
void removeTemporaryFilesOnSignals();
// A closed pipe or a file size limit makes a write fail with a reason
// instead of ending the program.
void ignoreBrokenPipesAndSizeLimits();

// Whether the current user could write to the file at path.
bool mayWrite(const std::string &path);

bool standardOutputIsTerminal();
// Of standard output, when it is a file.
std::optional<FileFacts> standardOutputFacts();
std::error_code writeStandardOutput(std::string_view bytes);

} // namespace notepack::systemfiles
