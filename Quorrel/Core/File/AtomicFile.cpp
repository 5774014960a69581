/*
 * Replaces a file by writing a temporary sibling, syncing it, renaming it over the target and then
 * syncing the folder. Any failing step removes the temporary file and reports the step name with
 * errno.
 */
#include "Quorrel/Core/File/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace file
{
namespace
{
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0)
    {
        // Retries on EINTR and continues after partial writes until every byte is written.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// A folder that cannot be opened is not worth failing the write for.
void SyncFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // Example: "saves/slot1.dat" syncs "saves/", and a bare file name syncs the current folder.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

AtomicWriteError WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    const std::string temporary = path + ".tmp";
    const auto failed = [&](const char* step) {
        // errno is captured before unlink, which may change it.
        const AtomicWriteError result{step, errno};
        ::unlink(temporary.c_str());
        return result;
    };
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return failed("creating");
    if (!WriteAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0)
    {
        // close can overwrite errno, so the write or fsync error is restored before failed reads
        // it.
        const int error = errno;
        ::close(fd);
        errno = error;
        return failed("writing");
    }
    // close may report errors from the earlier writes, so its failure also counts as writing.
    if (::close(fd) != 0)
        return failed("writing");
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        return failed("renaming");
    SyncFolder(path);
    return AtomicWriteError{};
}
} // namespace file
