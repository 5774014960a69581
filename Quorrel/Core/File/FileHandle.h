// An open operating-system file and the path it was opened with; closed on destruction.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace file
{
class FileHandle : public base::NoCopy
{
public:
    enum Access : int
    {
        kRead = 0,
        kWrite = 1,
        kReadWrite = 2,
    };
    enum Disposition : int
    {
        kAlwaysCreate = 0, // create or truncate
        kCreateNew = 1,    // fail when the file exists
        kOpenExisting = 2,
    };

    FileHandle() = default;
    ~FileHandle();

    // Folders cannot be opened as files.
    QRResultEnum Open(const std::u16string& path, int access, int disposition);
    // QR_ERROR when not open or when the system reports a failure.
    QRResultEnum Close();
    bool IsOpen() const { return mFd >= 0; }
    const std::u16string& GetPath() const { return mPath; }

    size_t Read(void* buffer, size_t count);
    size_t Write(const void* buffer, size_t count);
    // origin 0 = start, 1 = current, 2 = end of file. Returns the new position, or the
    // unchanged current position when the move fails.
    int64_t Seek(int64_t offset, int origin);
    // 0 when not open.
    uint64_t GetSize() const;

private:
    int mFd = -1;
    std::u16string mPath;
};
} // namespace file
