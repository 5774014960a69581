// Replacing a file so that a crash or a full disk never leaves half of it: the bytes go
// to a temporary file in the same folder, are flushed to disk and then renamed over
// the old file, and the folder is synced so that the rename itself lasts.
#pragma once

#include <string>
#include <string_view>

namespace file
{
struct AtomicWriteError
{
    const char* step = "";  // "creating", "writing" or "renaming"
    int error = 0;          // errno of that step; 0 when the file was written
};

// Writes `bytes` to `path` (via "path.tmp"); on failure the previous file is kept, the
// temporary one removed, and the step and errno are returned.
AtomicWriteError WriteFileAtomically(const std::string& path, std::string_view bytes);
} // namespace file
