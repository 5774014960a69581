// A stream over a file on disk.
#pragma once

#include "Quorrel/Core/File/FileHandle.h"
#include "Quorrel/Core/File/Stream.h"

namespace base
{
class FileStream : public Stream
{
public:
    FileStream() = default;
    ~FileStream() override = default;

    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // access and disposition as in file::FileHandle::Open.
    QRResultEnum Open(const std::u16string& path, int access, int disposition)
    {
        return mHandle.Open(path, access, disposition);
    }
    QRResultEnum Close() { return mHandle.Close(); }
    bool IsOpen() const { return mHandle.IsOpen(); }
    file::FileHandle& GetHandle() { return mHandle; }

    // A file stream never reports its end; callers go by the size or by short reads.
    bool IsEnd() const override { return false; }
    size_t GetSize() const override { return static_cast<size_t>(mHandle.GetSize()); }
    size_t Read(void* buffer, size_t count) override { return mHandle.Read(buffer, count); }
    size_t Write(const void* buffer, size_t count) override { return mHandle.Write(buffer, count); }
    // Origin 2 is the real end of the file (size + offset).
    int64_t Seek(int64_t offset, int origin) override { return mHandle.Seek(offset, origin); }

private:
    file::FileHandle mHandle;
};
} // namespace base
