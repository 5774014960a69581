/*
 * Adapts a base::Stream to SDL's RWops callbacks: CreateStreamRWops stores the stream pointer in
 * the RWops' data1 slot, and each callback reads it back through StreamOf. Seeks are kept inside
 * the stream, reads report whole items, and writes fail.
 */
#include "td/Sound/StreamRWops.h"

#include "Quorrel/Core/File/Stream.h"

#include <SDL.h>

#include <limits>

namespace sound
{
namespace
{
base::Stream* StreamOf(SDL_RWops* context)
{
    return static_cast<base::Stream*>(context->hidden.unknown.data1);
}

Sint64 SizeOf(SDL_RWops* context)
{
    return static_cast<Sint64>(StreamOf(context)->GetSize());
}

// The streams disagree on where "from the end" counts from, so the target
// position is worked out here and always handed over as an absolute offset.
Sint64 SeekIn(SDL_RWops* context, Sint64 offset, int whence)
{
    base::Stream* stream = StreamOf(context);
    const Sint64 size = static_cast<Sint64>(stream->GetSize());
    Sint64 base = 0;
    // Seeking by 0 from the current position gives back where the stream is, which is the base for
    // a relative seek.
    if (whence == RW_SEEK_CUR)
        base = stream->Seek(0, 1);
    else if (whence == RW_SEEK_END)
        base = size;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("unknown seek origin %d", whence);
    // The target must lie within 0..size. For a 1000-byte stream, RW_SEEK_END with -200 goes to
    // 800 and +1 is refused. The first test keeps base + offset from overflowing.
    if ((offset > 0 && base > std::numeric_limits<Sint64>::max() - offset) || base + offset < 0 || base + offset > size)
        return SDL_SetError("seek outside the stream");
    const Sint64 target = base + offset;
    if (stream->Seek(target, 0) != target)
        return SDL_SetError("the stream cannot seek");
    return target;
}

size_t ReadFrom(SDL_RWops* context, void* buffer, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    // Caps count so that size * count cannot wrap. The division reports whole items, so 10 bytes
    // read with size 4 report 2.
    if (count > std::numeric_limits<size_t>::max() / size)
        count = std::numeric_limits<size_t>::max() / size;
    return StreamOf(context)->Read(buffer, size * count) / size;
}

size_t WriteTo(SDL_RWops* /*context*/, const void* /*buffer*/, size_t /*size*/, size_t /*count*/)
{
    SDL_SetError("music streams are read only");
    return 0;
}

int Close(SDL_RWops* context)
{
    SDL_FreeRW(context);
    return 0;
}
} // namespace

SDL_RWops* CreateStreamRWops(base::Stream* stream)
{
    if (!stream)
        return nullptr;
    SDL_RWops* context = SDL_AllocRW();
    if (!context)
        return nullptr;
    context->size = SizeOf;
    context->seek = SeekIn;
    context->read = ReadFrom;
    context->write = WriteTo;
    context->close = Close;
    context->type = SDL_RWOPS_UNKNOWN;
    context->hidden.unknown.data1 = stream;
    context->hidden.unknown.data2 = nullptr;
    return context;
}
} // namespace sound
