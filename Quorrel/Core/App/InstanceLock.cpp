/*
 * Guards a user folder against a second running copy. The first caller holds a non-blocking
 * exclusive flock on a lock file in the folder and listens on an abstract socket named from a hash
 * of the folder path. A later caller finds the lock taken, connects to that socket, writes a short
 * request and reports Duplicate. The owner polls TakeShowRequest, and Release (also run by the
 * destructor) closes both descriptors.
 */
#include "Quorrel/Core/App/InstanceLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace app
{
namespace
{
constexpr char kLockName[] = "instance.lock";
constexpr char kShowRequest[] = "show";

// An abstract socket (no file to clean up) named after the folder.
socklen_t SocketAddress(const std::string& folder, sockaddr_un& address)
{
    // weakly_canonical makes different spellings of one folder ("a/b" and "a/./b") hash alike, so
    // both instances reach the same socket; on error the raw string is hashed instead.
    std::error_code error;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, error);
    const std::string key = error ? folder : canonical.generic_string();
    char name[64];
    const int length = std::snprintf(name, sizeof(name), "kv-instance-%016zx", std::hash<std::string>{}(key));
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The zero byte left by memset at sun_path[0] puts the name in the abstract namespace; the
    // returned length counts that byte plus the name and no terminator, because abstract names are
    // matched on their exact length.
    std::memcpy(address.sun_path + 1, name, static_cast<size_t>(length));
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}
} // namespace

InstanceLock::~InstanceLock()
{
    Release();
}

void InstanceLock::Release()
{
    if (mListenFd >= 0)
        close(mListenFd);
    if (mLockFd >= 0)
        close(mLockFd);
    mListenFd = mLockFd = -1;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& folder)
{
    // Acquiring again first drops any lock and socket this object already holds.
    Release();
    const std::string path = (std::filesystem::path(folder) / kLockName).string();
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return Result::Failed;

    sockaddr_un address;
    const socklen_t length = SocketAddress(folder, address);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        close(fd);
        // Any error other than the lock being held elsewhere gives Failed, so the caller runs
        // without the guard.
        if (errno != EWOULDBLOCK)
            return Result::Failed;
        const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (client >= 0)
        {
            if (connect(client, reinterpret_cast<sockaddr*>(&address), length) == 0)
                (void)!write(client, kShowRequest, sizeof(kShowRequest) - 1);
            close(client);
        }
        return Result::Duplicate;
    }
    // Keeping this descriptor open holds the lock for the object's lifetime; closing it in Release
    // gives the lock up.
    mLockFd = fd;

    // Without the socket the guard still works; only the show request is lost.
    mListenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mListenFd >= 0 &&
        (bind(mListenFd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(mListenFd, 4) != 0))
    {
        close(mListenFd);
        mListenFd = -1;
    }
    return Result::First;
}

bool InstanceLock::TakeShowRequest()
{
    if (mListenFd < 0)
        return false;
    bool requested = false;
    // The listening socket is non-blocking, so accept4 fails once the backlog is empty and the
    // loop ends; several queued requests still yield a single true.
    for (;;)
    {
        const int client = accept4(mListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            break;
        // Any connection counts; the text is only a courtesy for debugging, and
        // the read never waits for a client that sends nothing.
        char buffer[16];
        (void)!read(client, buffer, sizeof(buffer));
        close(client);
        requested = true;
    }
    return requested;
}
} // namespace app
