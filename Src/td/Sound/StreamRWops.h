// An SDL_RWops that reads one of our byte streams, so that the mixer decodes
// music straight from the file manager (a file on disk or an entry of a pack
// archive). Only the sound library includes SDL.
#pragma once

struct SDL_RWops;

namespace base
{
class Stream;
}

namespace sound
{
// Reads, seeks and measures stream, which stays owned by the caller and must
// outlive the RWops. Closing the RWops frees the RWops only. Writing fails.
SDL_RWops* CreateStreamRWops(base::Stream* stream);
} // namespace sound
