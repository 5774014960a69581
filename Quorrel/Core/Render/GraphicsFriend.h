// Access to the inside of a Graphics for the code that draws through it: the
// draw payloads, fonts and particle emitters derive from this class.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <cstdint>

namespace render
{
class Graphics;
class IndexBufferImpl;
class Render;
class Shader;
class ShaderImpl;
class VertexBufferImpl;
struct RenderState;

class GraphicsFriend
{
protected:
    // Defined in Graphics.h.
    static Render& RenderOf(Graphics& g);
    static RenderState& StateOf(Graphics& g);
    static Shader* ShaderOf(Graphics& g);
    static Shader* GeomShaderOf(Graphics& g);
    static uint32_t PackedColorOf(const Graphics& g);
    static uint32_t PackedTintOf(const Graphics& g);
    static const math::Point4& ColorOf(const Graphics& g);
    // Puts buffers and program into the Graphics' state.
    static void Bind(Graphics& g, VertexBufferImpl* vertices, IndexBufferImpl* indices, ShaderImpl* program);
    // Hands the Graphics' state to the render.
    static QRResultEnum Commit(Graphics& g);

    // The last step before vertices are submitted: the half-pixel shift that puts
    // texel centres on pixel centres, with z flattened.
    template <class V>
    static void FinishVertices(V* vertices, uint32_t count)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            vertices[i].x -= 0.5f;
            vertices[i].y -= 0.5f;
            vertices[i].z = 0.0f;
        }
    }
};
} // namespace render
