// Description of a vertex layout: stride, elements, device flags and the
// capacities of the per-format dynamic caches. Every vertex type registers its
// format once; ids are 0, 1, 2 in registration order (SVertex2D, SVertexGeom,
// SVertexRT), and the recorded stream names formats by these ids.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace render
{
class BufferDoubleCacheCreator;

enum class VertexUsage : int
{
    PositionXYZ,
    PositionXYZW,
    Normal,
    Diffuse,
    Specular,
    TexCoord,
};

struct VertexElement
{
    const char* name = "";
    uint32_t components = 0;
    uint32_t size = 0;
    uint32_t offset = 0;
    VertexUsage usage = VertexUsage::PositionXYZ;
};

class VertexFormat
{
public:
    // Device flag bits (the classic fixed-function vertex format bits).
    static constexpr uint32_t kFlagXYZ = 0x2;
    static constexpr uint32_t kFlagXYZW = 0x4002;
    static constexpr uint32_t kFlagNormal = 0x10;
    static constexpr uint32_t kFlagDiffuse = 0x40;
    static constexpr uint32_t kFlagSpecular = 0x80;

    VertexFormat(uint32_t mainCapacity, uint32_t overflowCapacity, uint32_t stride,
                 std::vector<VertexElement> elements);
    ~VertexFormat();
    VertexFormat(const VertexFormat&) = delete;
    VertexFormat& operator=(const VertexFormat&) = delete;

    static uint32_t ComputeDeviceFlags(const std::vector<VertexElement>& elements);

    // The registered formats; the first call registers the built-in vertex types.
    static const VertexFormat* Get(uint32_t id);
    static uint32_t Count();
    // Appends a format and returns its id (the number of formats before it).
    static uint32_t Register(std::unique_ptr<VertexFormat> format,
                             std::unique_ptr<BufferDoubleCacheCreator> creator);

    uint32_t GetId() const { return mId; }
    uint32_t GetMainCapacity() const { return mMainCapacity; }
    uint32_t GetOverflowCapacity() const { return mOverflowCapacity; }
    uint32_t GetStride() const { return mStride; }
    uint32_t GetDeviceFlags() const { return mDeviceFlags; }
    const VertexElement& GetPosition() const { return mPosition; }
    const std::vector<VertexElement>& GetElements() const { return mElements; }
    // (component count, byte offset) of each texture-coordinate set, in element order.
    const std::vector<std::pair<uint32_t, uint32_t>>& GetTexCoords() const { return mTexCoords; }
    // Builds the dynamic cache for this format; null for formats without one.
    const BufferDoubleCacheCreator* GetCacheCreator() const { return mCreator.get(); }

private:
    static uint32_t Append(std::unique_ptr<VertexFormat> format, std::unique_ptr<BufferDoubleCacheCreator> creator);
    static void EnsureBuiltIns();
    template <class V>
    static void RegisterBuiltIn(std::vector<VertexElement> elements);

    uint32_t mId = 0;
    uint32_t mMainCapacity;
    uint32_t mOverflowCapacity;
    uint32_t mStride;
    uint32_t mDeviceFlags;
    VertexElement mPosition;
    std::vector<VertexElement> mElements;
    std::vector<std::pair<uint32_t, uint32_t>> mTexCoords;
    std::unique_ptr<BufferDoubleCacheCreator> mCreator;
};
} // namespace render
