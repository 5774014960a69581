// Conversions of numbers from outside files (level files, records) into the
// simulation's integers: truncation toward zero, kept within +-1e9 so that a
// huge or broken value can neither overflow a conversion nor a later sum.
#pragma once

#include <cmath>
#include <cstdint>

inline int32_t TruncToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 1.0e9f)
        return 1000000000;
    if (value <= -1.0e9f)
        return -1000000000;
    return static_cast<int32_t>(value);
}

inline int32_t ClampInt(int32_t value)
{
    return value > 1000000000 ? 1000000000 : value < -1000000000 ? -1000000000 : value;
}
