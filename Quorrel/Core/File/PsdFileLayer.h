// One picture layer of a PSD layout: its description (full name, bounds,
// opacity, markers) and the record it was read from, pixels included.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/File/PsdReader.h"

namespace file
{
struct PsdFileLayer
{
    base::ImageInfo mInfo;
    // Index into the document's layer list.
    size_t mRecord = 0;
};
} // namespace file
