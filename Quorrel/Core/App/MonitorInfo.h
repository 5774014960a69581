// One display as the window layer reports it: the whole rectangle, the work
// area without panels and task bars, and whether it is the primary display.
#pragma once

#include <cstdint>
#include <vector>

namespace app
{
struct MonitorInfo
{
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t workX = 0;
    int32_t workY = 0;
    uint32_t workWidth = 0;
    uint32_t workHeight = 0;
    bool primary = false;
};

// The first primary monitor, else the first one; null when the list is empty.
inline const MonitorInfo* PickMonitor(const std::vector<MonitorInfo>& monitors)
{
    for (const MonitorInfo& monitor : monitors)
        if (monitor.primary)
            return &monitor;
    return monitors.empty() ? nullptr : &monitors.front();
}
} // namespace app
