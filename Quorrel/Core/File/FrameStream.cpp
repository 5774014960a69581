/*
 * Reads a window of an inner file stream by seeking the inner stream to mOffset + mPosition before
 * each read. The frame keeps its own position and never writes.
 */
#include "Quorrel/Core/File/FrameStream.h"

#include <algorithm>

namespace base
{
FrameStream::FrameStream(FileStream* inner, int64_t offset, size_t size, bool owns)
    : mInner(inner, owns), mOffset(offset < 0 ? 0 : offset), mSize(size)
{
}

FrameStream::~FrameStream() = default;

size_t FrameStream::Read(void* buffer, size_t count)
{
    // With size 10, position 8 and count 5, this reads 2 bytes.
    const size_t n = std::min(count, mSize - mPosition);
    if (n == 0 || !mInner)
        return 0;
    const int64_t at = mOffset + static_cast<int64_t>(mPosition);
    // Another frame over the same file may have moved the shared handle.
    if (mInner->Seek(at, 0) != at)
        return 0;
    const size_t got = mInner->Read(buffer, n);
    mPosition += got;
    return got;
}

size_t FrameStream::Write(const void*, size_t)
{
    return 0;
}

int64_t FrameStream::Seek(int64_t offset, int origin)
{
    // Only mPosition moves; the inner stream is positioned at the next Read.
    mPosition = static_cast<size_t>(
        ClampedSeek(static_cast<int64_t>(mPosition), static_cast<int64_t>(mSize), offset, origin));
    return static_cast<int64_t>(mPosition);
}
} // namespace base
