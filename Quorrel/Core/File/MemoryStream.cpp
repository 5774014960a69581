/*
 * Holds bytes in an owned array with separate size and capacity. The inline Read and Write fall
 * back to ReadSlow and WriteSlow only when a transfer crosses the current size.
 */
#include "Quorrel/Core/File/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace base
{
MemoryStream::MemoryStream(const void* data, size_t size)
{
    Resize(size, false);
    if (size)
        std::memcpy(mData.get(), data, size);
    mPosition = 0;
}

size_t MemoryStream::ReadSlow(void* buffer, size_t count)
{
    // Reached only when count exceeds what remains: with size 10, position 8 and count 5, this
    // copies 2 bytes.
    const size_t n = std::min(count, mSize - mPosition);
    if (n)
    {
        std::memcpy(buffer, mData.get() + mPosition, n);
        mPosition += n;
    }
    return n;
}

size_t MemoryStream::WriteSlow(const void* buffer, size_t count)
{
    if (count == 0)
        return 0;
    // When position + count would overflow, nothing is written.
    if (count > SIZE_MAX - mPosition)
        return 0;
    const size_t end = mPosition + count;
    if (end > mSize)
    {
        EnsureCapacity(end, true);
        mSize = end;
    }
    std::memcpy(mData.get() + mPosition, buffer, count);
    mPosition = end;
    return count;
}

int64_t MemoryStream::Seek(int64_t offset, int origin)
{
    mPosition = static_cast<size_t>(
        ClampedSeek(static_cast<int64_t>(mPosition), static_cast<int64_t>(mSize), offset, origin));
    return static_cast<int64_t>(mPosition);
}

void MemoryStream::Resize(size_t size, bool keepContents)
{
    // With no storage yet, there is nothing to keep.
    EnsureCapacity(size, keepContents && mData);
    mSize = size;
    mPosition = std::min(mPosition, mSize);
}

void MemoryStream::Reserve(size_t capacity)
{
    // Allocates exactly the requested capacity, without doubling; a smaller request changes
    // nothing.
    if (capacity > mCapacity)
    {
        std::unique_ptr<unsigned char[]> grown(new unsigned char[capacity]);
        if (mSize)
            std::memcpy(grown.get(), mData.get(), mSize);
        mData = std::move(grown);
        mCapacity = capacity;
    }
}

void MemoryStream::EnsureCapacity(size_t needed, bool keepContents)
{
    if (needed <= mCapacity)
        return;
    // Grows to at least 64 bytes and at least double the old capacity: capacity 100 needing 101
    // grows to 200, and an empty buffer needing 10 gets 64.
    size_t capacity = std::max<size_t>(needed, 64);
    if (mCapacity <= SIZE_MAX / 2)
        capacity = std::max(capacity, mCapacity * 2);
    std::unique_ptr<unsigned char[]> grown(new unsigned char[capacity]);
    if (keepContents && mSize)
        std::memcpy(grown.get(), mData.get(), std::min(mSize, needed));
    mData = std::move(grown);
    mCapacity = capacity;
}
} // namespace base
