// One record of the command stream as the null backend played it, kept for
// tests and tools that check what a frame would have sent to a device.
#pragma once

#include "Quorrel/Core/Base/MathMatrix4.h"
#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Render/RenderCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace render
{
// One shader value applied from a ShaderConstants record.
struct PlayedConstant
{
    enum class Kind
    {
        Float4,
        Matrix,
        Texture,
    };

    std::string name;
    Kind kind = Kind::Float4;
    math::Point4 value;
    math::Matrix4 matrix;
    const void* texture = nullptr;
};

struct PlayedCommand
{
    RenderCommand id = RenderCommand::End;
    // The texture, program or buffer the record names.
    const void* object = nullptr;
    // Integer arguments in stream order (Clear: flags, stencil; Draw: type,
    // first, count; DrawIndexed: type, index size, first, count, min, vertices;
    // SetScissorRect: x, y, width, height as two's complement; bools as 0 / 1).
    uint32_t u[6] = {};
    // Clear: r, g, b, a, depth.
    float f[5] = {};
    // Draws: the texture bound to the program's "TextureSampler" at that moment.
    const void* texture = nullptr;
    // ShaderConstants: the values in the order they were applied.
    std::vector<PlayedConstant> constants;
};
} // namespace render
