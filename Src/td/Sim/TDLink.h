// An edge of the path network: a quadratic curve from point `sid` to point `eid`
// with the control point (anchorX, anchorY). Routing uses it in both directions;
// its samples always run from `sid` to `eid`.
#pragma once

#include <cstdint>

class TDLink
{
public:
    int32_t sid = 0;
    int32_t eid = 0;
    float anchorX = 0.0f;
    float anchorY = 0.0f;
    // Position among the "links" children of the level file. Links the loader
    // rejects leave gaps, and the path cache file addresses links by this index.
    int32_t fileIndex = 0;
};
