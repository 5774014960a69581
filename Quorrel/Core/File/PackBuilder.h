// Writes pack archives (the layout is described in Archiver.h).
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <string>

namespace file
{
// Packs every file under folder (recursively, names relative to it, "/" separators)
// into packPath, replacing it. Reads the disk directly, never through mounts. The first
// failure (unreadable source, pack not creatable, short write, file changing size
// while packing, data beyond the 2 GiB the format can address, failed close) returns
// QR_ERROR and may leave a partial pack behind.
QRResultEnum BuildPack(const std::u16string& folder, const std::u16string& packPath);

// For every mount of the file manager, in ascending prefix order, packs the folder
// named by the prefix into the mount's pack file. Returns the first error.
QRResultEnum BuildPacksForMounts();
} // namespace file
