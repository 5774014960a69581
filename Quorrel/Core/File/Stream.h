// Uniform byte access to a file on disk, a slice of a pack file or a memory buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace base
{
class Stream
{
public:
    virtual bool IsEnd() const = 0;
    virtual size_t GetSize() const = 0;
    virtual ~Stream() = default;
    // Both return the number of bytes actually moved; fewer than asked at the end or on failure.
    virtual size_t Read(void* buffer, size_t count) = 0;
    virtual size_t Write(const void* buffer, size_t count) = 0;
    // origin 0 = from the start, 1 = from the current position, 2 = from the end.
    // Returns the new position.
    virtual int64_t Seek(int64_t offset, int origin) = 0;
    // Only a memory stream can change its size.
    virtual void Resize(size_t size, bool keepContents)
    {
        (void)size;
        (void)keepContents;
    }

    // Copies from source into this stream. count -1 copies the whole source from its
    // start (the source is rewound first); otherwise at most the bytes between the
    // source's current position and its end. Returns the number of bytes written.
    size_t CopyFrom(Stream& source, int64_t count = -1);

    static constexpr size_t kCopyBufferSize = 1048576;

protected:
    // Seek rule of the memory and frame streams: origin 2 counts from the last byte
    // (size - 1), and the result is clamped to [0, size]. An unknown origin keeps
    // the position.
    static int64_t ClampedSeek(int64_t position, int64_t size, int64_t offset, int origin);
};
} // namespace base
