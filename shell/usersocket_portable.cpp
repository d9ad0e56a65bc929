// SPDX-License-Identifier: MIT
// UserSocket where there are no local sockets with peer credentials (all
// but Linux): no channel, so every Notepack opens its own window.
#include "usersocket.h"

#include <utility>

UserSocket::UserSocket(int descriptor, std::string listeningPath)
    : m_descriptor(descriptor)
    , m_listeningPath(std::move(listeningPath))
{
}

std::string UserSocket::privateFolder()
{
    return {};
}

bool UserSocket::isPrivateFolder(const std::string &)
{
    return false;
}

UserSocket UserSocket::connectTo(const std::string &, int)
{
    return {};
}

UserSocket UserSocket::listenAt(const std::string &)
{
    return {};
}

UserSocket::AcceptResult UserSocket::accept(UserSocket &)
{
    return AcceptResult::Failed;
}

bool UserSocket::peerIsThisUser() const
{
    return false;
}

UserSocket::ReadResult UserSocket::readSome(std::string &, std::size_t)
{
    return ReadResult::Ended;
}

bool UserSocket::writeAll(std::string_view, int)
{
    return false;
}

bool UserSocket::waitReadable(int) const
{
    return false;
}

void UserSocket::close()
{
    m_descriptor = -1;
}
