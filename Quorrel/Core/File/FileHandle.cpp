/*
 * Wraps a POSIX file descriptor. Open turns a UTF-16 path and the access and disposition codes
 * into open flags. Read and Write loop over short transfers and interruptions, while Seek and
 * GetSize report the position and size. A successful Open sets mFd and mPath together, and Close
 * clears them together.
 */
#include "Quorrel/Core/File/FileHandle.h"

#include "Quorrel/Core/Base/Utf.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file
{
FileHandle::~FileHandle()
{
    if (IsOpen())
        QRIgnore(Close()); // call Close first to see its result
}

QRResultEnum FileHandle::Open(const std::u16string& path, int access, int disposition)
{
    // The old file is closed before the arguments are checked, so a failing Open also leaves the
    // handle closed.
    if (IsOpen())
        QRIgnore(Close()); // the old file is done with; the new one's opening is what counts

    int flags = O_CLOEXEC;
    switch (access)
    {
    case kRead: flags |= O_RDONLY; break;
    case kWrite: flags |= O_WRONLY; break;
    case kReadWrite: flags |= O_RDWR; break;
    default: return QR_ERROR; // a handle without access rights is of no use here
    }
    switch (disposition)
    {
    case kAlwaysCreate: flags |= O_CREAT | O_TRUNC; break;
    case kCreateNew: flags |= O_CREAT | O_EXCL; break;
    case kOpenExisting: break;
    default: return QR_ERROR;
    }

    const std::string native = base::ToUtf8(path);
    int fd = -1;
    // Mode 0666 is used only when creating a file, and the process umask reduces it.
    do
        fd = ::open(native.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return QR_ERROR;

    struct stat info;
    // open can succeed on a folder opened for reading, so folders are rejected here.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
    {
        ::close(fd);
        return QR_ERROR;
    }
    mFd = fd;
    mPath = path;
    return QR_OK;
}

QRResultEnum FileHandle::Close()
{
    if (!IsOpen())
        return QR_ERROR;
    const int fd = mFd;
    // State is cleared before close, so the handle counts as closed even when close fails.
    mFd = -1;
    mPath.clear();
    // Linux always releases the descriptor, even when close reports EINTR; never retry.
    return ::close(fd) == 0 ? QR_OK : QR_ERROR;
}

size_t FileHandle::Read(void* buffer, size_t count)
{
    if (!IsOpen())
        return 0;
    size_t done = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    // Stops at end of file or on an error, and a result below count does not say which one
    // happened.
    while (done < count)
    {
        const ssize_t got = ::read(mFd, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

size_t FileHandle::Write(const void* buffer, size_t count)
{
    if (!IsOpen())
        return 0;
    size_t done = 0;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (done < count)
    {
        const ssize_t put = ::write(mFd, bytes + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<size_t>(put);
    }
    return done;
}

int64_t FileHandle::Seek(int64_t offset, int origin)
{
    if (!IsOpen())
        return 0;
    int whence = 0;
    // An unknown origin or a failed seek leaves the position unchanged and returns it, and a
    // closed handle reports 0.
    switch (origin)
    {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default: return ::lseek(mFd, 0, SEEK_CUR);
    }
    const off_t moved = ::lseek(mFd, static_cast<off_t>(offset), whence);
    if (moved < 0)
        return ::lseek(mFd, 0, SEEK_CUR);
    return moved;
}

uint64_t FileHandle::GetSize() const
{
    struct stat info;
    if (!IsOpen() || ::fstat(mFd, &info) != 0)
        return 0;
    // Reports 0 for a closed handle or a failed fstat, the same as for an empty file.
    return static_cast<uint64_t>(info.st_size);
}
} // namespace file
