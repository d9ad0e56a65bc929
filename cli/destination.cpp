// SPDX-License-Identifier: MIT
#include "destination.h"

#include "archiveformat.h"
#include "filereplacement.h"

namespace {

namespace sys = notepack::systemfiles;

// Every archive begins with its version tag, the first bytes of any header.
std::string archiveTag()
{
    // Builds a header for an empty archive and keeps its first four bytes; checkExistingFile
    // relies on those bytes being the same whatever count and name are passed.
    return notepack::MakeArchiveHeader(0, "test").substr(0, 4);
}

} // namespace

Destination::Destination(std::string name, bool force)
    : m_name(std::move(name))
    , m_force(force)
{
}

std::string Destination::shownName() const
{
    return isStandardOutput() ? "standard output" : m_name;
}

Destination::Verdict Destination::refuse(const std::string &reason)
{
    // The reason is kept in m_problem for the caller, and Refused is returned so that a check can
    // end in one step.
    m_problem = shownName() + ": " + reason;
    return Verdict::Refused;
}

Destination::Verdict Destination::check()
{
    if (isStandardOutput()) {
        // A terminal is a usage error, which Packer ends with exit code 2 rather than 1.
        if (sys::standardOutputIsTerminal()) {
            m_problem = "the archive is not written to a terminal; redirect standard output";
            return Verdict::UsageError;
        }
        // The identity is kept only for a regular file, as with "> out.pdb", so the packer can
        // leave that very file out of its inputs.
        if (const std::optional<sys::FileFacts> facts = sys::standardOutputFacts();
            facts && facts->type == sys::EntryType::File)
            m_identity = facts->identity;
        return Verdict::Writable;
    }
    std::error_code error;
    const std::optional<sys::FileFacts> facts = sys::factsOfPath(m_name, error);
    // A missing file is writable; any other failure to look at the path refuses with its message.
    if (!facts && error == std::errc::no_such_file_or_directory)
        return Verdict::Writable;
    if (!facts)
        return refuse(error.message());
    if (facts->type == sys::EntryType::Folder)
        return refuse(std::make_error_code(std::errc::is_a_directory).message());
    if (facts->type != sys::EntryType::File)
        return refuse(sys::notRegularFileError().message());
    // The identity is recorded before the force check, so even with --force the file being
    // replaced is left out of the inputs.
    m_identity = facts->identity;
    return checkExistingFile(*facts);
}

Destination::Verdict Destination::checkExistingFile(const sys::FileFacts &facts)
{
    if (m_force)
        return Verdict::Writable;
    // Root may write to any file; a file nobody may write to is read-only still.
    constexpr unsigned kAnyWrite = 0222;
    // With no write bit for anyone the file is refused even when mayWrite would allow it.
    if ((facts.permissions & kAnyWrite) == 0 || !sys::mayWrite(m_name))
        return refuse("is read-only; not replaced without --force");
    // An empty file holds nothing to lose.
    if (facts.size == 0)
        return Verdict::Writable;
    const std::string tag = archiveTag();
    std::string start(tag.size(), '\0');
    std::error_code error;
    sys::ReadableFile file = sys::ReadableFile::open(m_name, error);
    const std::size_t got = file ? file.read(start.data(), start.size(), error) : 0;
    if (error)
        return refuse("cannot be read to tell whether it is a Memo Pad archive (" +
                      error.message() + "); not replaced without --force");
    // A file shorter than the tag gives got below tag.size() and is refused as not an archive.
    if (got != tag.size() || start != tag)
        return refuse("is not a Memo Pad archive; not replaced without --force");
    return Verdict::Writable;
}

std::error_code Destination::write(std::string_view archive) const
{
    if (isStandardOutput())
        return sys::writeStandardOutput(archive);
    return notepack::replaceFileContents(m_name, archive);
}
