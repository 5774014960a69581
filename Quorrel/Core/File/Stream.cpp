/*
 * Holds the two helpers shared by the stream types. The first copies from another stream in chunks
 * through a buffer of at most kCopyBufferSize bytes. The second is the seek rule that the memory
 * and frame streams use, which saturates on overflow and clamps the result.
 */
#include "Quorrel/Core/File/Stream.h"

#include <algorithm>
#include <vector>

namespace base
{
size_t Stream::CopyFrom(Stream& source, int64_t count)
{
    const int64_t size = static_cast<int64_t>(source.GetSize());
    int64_t remaining = 0;
    // A count of 0, or any negative count other than -1, leaves remaining at 0 and copies nothing.
    if (count == -1)
    {
        source.Seek(0, 0);
        remaining = size;
    }
    else if (count > 0)
    {
        const int64_t position = source.Seek(0, 1);
        // Example: size 100, position 90 and count 50 give 10. A position past the end gives 0.
        remaining = std::min(count, std::max<int64_t>(0, size - position));
    }
    if (remaining <= 0)
        return 0;

    // A small copy allocates only what it needs rather than the full 1 MiB.
    std::vector<unsigned char> buffer(static_cast<size_t>(std::min<int64_t>(remaining, kCopyBufferSize)));
    size_t copied = 0;
    while (remaining > 0)
    {
        const size_t chunk = static_cast<size_t>(std::min<int64_t>(remaining, static_cast<int64_t>(buffer.size())));
        const size_t got = source.Read(buffer.data(), chunk);
        // A source that stops yielding ends the copy early, so the result can be below the planned
        // amount.
        if (got == 0)
            break;
        const size_t written = Write(buffer.data(), got);
        copied += written;
        // A destination that takes less than it was given cannot take the rest either.
        if (written != got)
            break;
        remaining -= static_cast<int64_t>(got);
    }
    return copied;
}

int64_t Stream::ClampedSeek(int64_t position, int64_t size, int64_t offset, int origin)
{
    int64_t from = 0;
    switch (origin)
    {
    case 0: from = 0; break;
    case 1: from = position; break;
    // Example: size 10 and offset 0 give 9; offset 5 gives 14, which is clamped to 10.
    case 2: from = size - 1; break;
    default: return position;
    }
    // Offsets come from callers that may hold garbage; saturate instead of overflowing.
    int64_t target = 0;
    if (__builtin_add_overflow(from, offset, &target))
        target = offset < 0 ? 0 : size;
    return std::clamp<int64_t>(target, 0, size);
}
} // namespace base
