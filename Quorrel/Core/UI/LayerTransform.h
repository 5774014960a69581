// The draw object transform through which layers draw: every vertex is mapped
// by the layer's world transform (row-vector 4 x 4 matrix, z taken as 0).
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Render/DrawParam.h"

#include <cstring>

namespace layer
{
class LayerTransform final : public render::DrawParam
{
public:
    explicit LayerTransform(const math::Matrix4& world) : mWorld(world)
    {
        mKind = Kind::Transform2D;
        mArmed = false;
    }

    void TransformVertices(void* first, const render::VertexFormat& format, uint32_t count) const override
    {
        uint8_t* p = static_cast<uint8_t*>(first) + format.GetPosition().offset;
        const uint32_t stride = format.GetStride();
        const auto& m = mWorld.m;
        for (uint32_t i = 0; i < count; ++i, p += stride)
        {
            float xy[2];
            std::memcpy(xy, p, sizeof(xy));
            const float x = xy[0] * m[0][0] + xy[1] * m[1][0] + m[3][0];
            const float y = xy[0] * m[0][1] + xy[1] * m[1][1] + m[3][1];
            xy[0] = x;
            xy[1] = y;
            std::memcpy(p, xy, sizeof(xy));
        }
    }

private:
    const math::Matrix4& mWorld;
};
} // namespace layer
