// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A local stream socket that only processes of this user can use: it lives in
// a folder that belongs to the user alone, its file belongs to the user, and
// the process at the other end runs as the user. All the system calls of the
// hand-over channel are here; where local sockets or peer credentials are
// missing, every socket stays closed and each Notepack opens its own window.
class UserSocket {
public:
    UserSocket() = default;
    ~UserSocket();
    UserSocket(UserSocket &&other) noexcept;
    UserSocket &operator=(UserSocket &&other) noexcept;
    UserSocket(const UserSocket &) = delete;
    UserSocket &operator=(const UserSocket &) = delete;

    bool isOpen() const { return m_descriptor >= 0; }
    int descriptor() const { return m_descriptor; }

    // $XDG_RUNTIME_DIR, or else a folder of the user's own made in the
    // temporary folder; empty when that folder is not the user's alone.
    static std::string privateFolder();
    // A real folder (not a link) that belongs to this user and that nobody
    // else may enter, read or write.
    static bool isPrivateFolder(const std::string &path);

    // Connects to the socket file at path, when its folder is private, the
    // file belongs to this user and the listening process runs as this user.
    static UserSocket connectTo(const std::string &path, int timeoutMs);
    // Listens at path, in a private folder, unless a process listens there
    // already; a socket file that nobody listens at is replaced.
    static UserSocket listenAt(const std::string &path);

    enum class AcceptResult { Accepted, NoneWaiting, OutOfDescriptors, Failed };
    // Takes the next waiting connection of a listening socket without waiting.
    AcceptResult accept(UserSocket &connection);
    // Whether the process at the other end ran as this user when it connected.
    bool peerIsThisUser() const;

    enum class ReadResult { Read, NothingYet, Ended };
    // Reads what has arrived, without waiting.
    ReadResult readSome(std::string &appendTo, std::size_t most);
    // Writes all of bytes, or gives up after timeoutMs.
    bool writeAll(std::string_view bytes, int timeoutMs);
    // Waits until something can be read, the other end closes, or timeoutMs
    // goes by; false for the last.
    bool waitReadable(int timeoutMs) const;
    void close();

private:
    explicit UserSocket(int descriptor, std::string listeningPath = {});

    int m_descriptor = -1;
    // For a listening socket: its file, removed when it closes, if it is
    // still the one this socket made.
    std::string m_listeningPath;
    unsigned long long m_listeningInode = 0;
};
