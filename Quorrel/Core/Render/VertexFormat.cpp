/*
 * Keeps the process-wide registry of vertex formats indexed by id. Get, Count and Register first
 * run EnsureBuiltIns, which registers the three built-in vertex types once, so they take ids 0, 1
 * and 2 before any other format is appended. Append gives each format the number of formats before
 * it as its id and attaches its optional cache creator. The constructor derives the device flags
 * and pulls out the position element and texture-coordinate sets from the element list.
 */
#include "Quorrel/Core/Render/VertexFormat.h"

#include "Quorrel/Core/Render/BufferDoubleCache.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Render/SVertexGeom.h"
#include "Quorrel/Core/Render/SVertexRT.h"
#include "Quorrel/Core/Render/VertexBuffer.h"

#include <cassert>
#include <deque>

namespace render
{
namespace
{
// A function-local static is built on first use, so the registry exists whenever a caller first
// reaches it; formats stay owned here until exit.
std::deque<std::unique_ptr<VertexFormat>>& Storage()
{
    static std::deque<std::unique_ptr<VertexFormat>> formats;
    return formats;
}

} // namespace

template <class V>
void VertexFormat::RegisterBuiltIn(std::vector<VertexElement> elements)
{
    std::unique_ptr<BufferDoubleCacheCreator> creator;
    // Types with no cache capacity get no creator, so GetCacheCreator returns null for them.
    if (V::kMainCapacity || V::kOverflowCapacity)
        creator = std::make_unique<BufferDoubleCacheCreatorConcrete<VertexBuffer<V>>>();
    const uint32_t id = Append(
        std::make_unique<VertexFormat>(V::kMainCapacity, V::kOverflowCapacity, sizeof(V), std::move(elements)),
        std::move(creator));
    (void)id;
    // Checks that registration order matches the id constant each vertex type declares.
    assert(id == V::kFormatId);
}

// The built-in vertex types register first and in this order, so their ids are
// fixed no matter which of them is used first.
void VertexFormat::EnsureBuiltIns()
{
    // The static initialiser runs the lambda once, so repeated calls register nothing more.
    static const bool done = [] {
        using U = VertexUsage;
        RegisterBuiltIn<SVertex2D>({{"pos", 4, 16, 0, U::PositionXYZW},
                                    {"diff", 1, 4, 16, U::Diffuse},
                                    {"spec", 1, 4, 20, U::Specular},
                                    {"tutv", 2, 8, 24, U::TexCoord}});
        RegisterBuiltIn<SVertexGeom>({{"pos", 3, 12, 0, U::PositionXYZ}, {"diff", 1, 4, 12, U::Diffuse}});
        RegisterBuiltIn<SVertexRT>({{"pos", 4, 16, 0, U::PositionXYZW}, {"tutv", 2, 8, 16, U::TexCoord}});
        return true;
    }();
    (void)done;
}

uint32_t VertexFormat::Append(std::unique_ptr<VertexFormat> format, std::unique_ptr<BufferDoubleCacheCreator> creator)
{
    auto& formats = Storage();
    const uint32_t id = static_cast<uint32_t>(formats.size());
    format->mId = id;
    format->mCreator = std::move(creator);
    formats.push_back(std::move(format));
    return id;
}

// mDeviceFlags is declared before mElements, so ComputeDeviceFlags sees the list before it is
// moved away.
VertexFormat::VertexFormat(uint32_t mainCapacity, uint32_t overflowCapacity, uint32_t stride,
                           std::vector<VertexElement> elements)
    : mMainCapacity(mainCapacity),
      mOverflowCapacity(overflowCapacity),
      mStride(stride),
      mDeviceFlags(ComputeDeviceFlags(elements)),
      mElements(std::move(elements))
{
    // The last position element wins; without one, mPosition keeps its default (offset 0).
    for (const VertexElement& e : mElements)
    {
        if (e.usage == VertexUsage::PositionXYZ || e.usage == VertexUsage::PositionXYZW)
            mPosition = e;
        else if (e.usage == VertexUsage::TexCoord)
            mTexCoords.emplace_back(e.components, e.offset);
    }
}

VertexFormat::~VertexFormat() = default;

// Example for SVertex2D: 0x4002 | 0x40 | 0x80, plus one texture set (1 << 8), and its two
// components add nothing, giving 0x41C2.
uint32_t VertexFormat::ComputeDeviceFlags(const std::vector<VertexElement>& elements)
{
    uint32_t flags = 0;
    uint32_t texSets = 0;
    for (const VertexElement& e : elements)
    {
        switch (e.usage)
        {
        case VertexUsage::PositionXYZ: flags |= kFlagXYZ; break;
        case VertexUsage::PositionXYZW: flags |= kFlagXYZW; break;
        case VertexUsage::Normal: flags |= kFlagNormal; break;
        case VertexUsage::Diffuse: flags |= kFlagDiffuse; break;
        case VertexUsage::Specular: flags |= kFlagSpecular; break;
        case VertexUsage::TexCoord:
        {
            // Each texture set owns two bits starting at bit 16: set 0 at 16-17, set 1 at 18-19.
            const uint32_t shift = 16 + 2 * texSets;
            // Two components is the default size and adds no bits.
            if (e.components == 1)
                flags |= 3u << shift;
            else if (e.components == 3)
                flags |= 1u << shift;
            else if (e.components == 4)
                flags |= 2u << shift;
            ++texSets;
            break;
        }
        }
    }
    // The set count goes in bits 8 and up only for 1 to 8 sets.
    if (texSets > 0 && texSets <= 8)
        flags |= texSets << 8;
    return flags;
}

const VertexFormat* VertexFormat::Get(uint32_t id)
{
    EnsureBuiltIns();
    auto& formats = Storage();
    // Unknown ids give null; the Format() accessors below dereference the result, relying on the
    // built-in ids existing.
    return id < formats.size() ? formats[id].get() : nullptr;
}

uint32_t VertexFormat::Count()
{
    EnsureBuiltIns();
    return static_cast<uint32_t>(Storage().size());
}

uint32_t VertexFormat::Register(std::unique_ptr<VertexFormat> format, std::unique_ptr<BufferDoubleCacheCreator> creator)
{
    EnsureBuiltIns();
    return Append(std::move(format), std::move(creator));
}

const VertexFormat& SVertex2D::Format()
{
    return *VertexFormat::Get(kFormatId);
}

const VertexFormat& SVertexGeom::Format()
{
    return *VertexFormat::Get(kFormatId);
}

const VertexFormat& SVertexRT::Format()
{
    return *VertexFormat::Get(kFormatId);
}
} // namespace render
