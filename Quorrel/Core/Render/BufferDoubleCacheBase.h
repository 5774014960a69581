// Frame interface shared by every dynamic buffer cache, so that the render can
// begin and end the frame on caches of different element types.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

namespace render
{
class BufferDoubleCacheBase : public base::NoCopy
{
public:
    virtual ~BufferDoubleCacheBase() = default;
    // Fails when a frame is already open.
    virtual QRResultEnum BeginFrame() = 0;
    // Unlocks what the frame locked; fails when no frame is open.
    virtual QRResultEnum EndFrame() = 0;
};
} // namespace render
