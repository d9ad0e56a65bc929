// SPDX-License-Identifier: MIT
// What UserSocket does the same on every system; the system calls are in
// usersocket_linux.cpp, or usersocket_portable.cpp where there is no channel.
#include "usersocket.h"

#include <utility>

UserSocket::~UserSocket()
{
    close();
}

UserSocket::UserSocket(UserSocket &&other) noexcept
    : m_descriptor(std::exchange(other.m_descriptor, -1))
    , m_listeningPath(std::move(other.m_listeningPath))
    , m_listeningInode(other.m_listeningInode)
{
}

UserSocket &UserSocket::operator=(UserSocket &&other) noexcept
{
    if (this != &other) {
        close();
        m_descriptor = std::exchange(other.m_descriptor, -1);
        m_listeningPath = std::move(other.m_listeningPath);
        m_listeningInode = other.m_listeningInode;
    }
    return *this;
}
