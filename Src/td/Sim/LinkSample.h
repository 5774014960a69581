// One precomputed point of a lane along a link: the curve's unit normal there and
// the position on the offset curve. Same layout as a sample of the path cache file.
#pragma once

#include <cstdint>

struct LinkSample
{
    uint32_t reserved = 0;
    float normalX = 0.0f;
    float normalY = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};
