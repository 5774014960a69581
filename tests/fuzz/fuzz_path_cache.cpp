// Feeds arbitrary bytes to the path cache reader: a cache file is outside input. A
// file it accepts holds only usable lanes and survives a write and read unchanged.
#include "td/Sim/PathCache.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte plays the level's link count.
    const int32_t linkCount = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    PathCache cache;
    std::string reason;
    if (!cache.read(bytes, linkCount, reason))
    {
        Check(cache.empty() && !reason.empty());
        return 0;
    }
    for (const auto& [key, samples] : cache.lanes())
    {
        Check(key.first >= 0 && key.first < linkCount);
        Check(samples.size() >= 2);
        for (const LinkSample& sample : samples)
            Check(std::isfinite(sample.x) && std::isfinite(sample.y));
    }
    const std::string written = cache.write();
    PathCache again;
    Check(again.read(written, linkCount, reason));
    Check(again.lanes().size() == cache.lanes().size());
    for (const auto& [key, samples] : cache.lanes())
    {
        const auto* other = again.lookup(key.first, key.second);
        Check(other && other->size() == samples.size());
        Check(std::memcmp(other->data(), samples.data(), samples.size() * sizeof(LinkSample)) == 0);
    }
    return 0;
}
