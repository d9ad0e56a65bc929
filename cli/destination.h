// SPDX-License-Identifier: MIT
#pragma once

#include "systemfiles.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Where notepack-cli writes the archive: a file, or standard output for "-".
// It is checked before any input is read, so that a refusal writes nothing:
// standard output must not be a terminal, and without force an existing file
// that is not a Memo Pad archive, or is read-only, is never replaced.
class Destination {
public:
    enum class Verdict { Writable, Refused, UsageError };

    Destination(std::string name, bool force);

    Verdict check();
    // Why check refused, as "NAME: reason".
    const std::string &problem() const { return m_problem; }
    // The file that the archive replaces, if there is one.
    const std::optional<notepack::systemfiles::FileIdentity> &identity() const
    {
        return m_identity;
    }
    // How messages name it.
    std::string shownName() const;

    std::error_code write(std::string_view archive) const;

private:
    bool isStandardOutput() const { return m_name == "-"; }
    Verdict refuse(const std::string &reason);
    Verdict checkExistingFile(const notepack::systemfiles::FileFacts &facts);

    std::string m_name;
    bool m_force;
    std::string m_problem;
    std::optional<notepack::systemfiles::FileIdentity> m_identity;
};
