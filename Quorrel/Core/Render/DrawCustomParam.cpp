/*
 * Draws geometry the caller has already written. The payload's vertices are transformed and
 * half-pixel shifted in place, and the buffers and shader program are bound through the graphics
 * state. One draw, indexed or not, then goes to the render.
 */
#include "Quorrel/Core/Render/DrawCustomParam.h"

#include "Quorrel/Core/Render/DrawParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/Shader.h"

#include <cstring>

namespace render
{
namespace
{
// The half-pixel shift for any layout; z is flattened where the position has one.
void FinishPositions(void* vertices, const VertexFormat& format, uint32_t count)
{
    const VertexElement& pos = format.GetPosition();
    uint8_t* p = static_cast<uint8_t*>(vertices) + pos.offset;
    for (uint32_t i = 0; i < count; ++i, p += format.GetStride())
    {
        float xyz[3] = {};
        // A two-component position copies back only x and y, so clearing z changes nothing there;
        // for example, a three-component (10, 20, 5) becomes (9.5, 19.5, 0).
        const size_t n = pos.components >= 3 ? 3 : 2;
        std::memcpy(xyz, p, n * sizeof(float));
        xyz[0] -= 0.5f;
        xyz[1] -= 0.5f;
        xyz[2] = 0.0f;
        std::memcpy(p, xyz, n * sizeof(float));
    }
}
} // namespace

QRResultEnum DrawCustomParam::Draw(const DrawParam& transform)
{
    if (!vertices || !format || !vertexBuffer || vertexCount == 0 || !shader)
        return QR_ERROR;
    transform.TransformVertices(vertices, *format, vertexCount);
    FinishPositions(vertices, *format, vertexCount);

    // An explicit primitiveCount wins; otherwise the count comes from indexCount for an indexed
    // draw and from vertexCount for a plain one.
    const uint32_t n = indexBuffer ? indexCount : vertexCount;
    const uint32_t count = primitiveCount ? primitiveCount : PrimitiveCountFor(type, n);
    // Zero primitives returns success before anything is bound or submitted.
    if (count == 0)
        return QR_OK;
    Graphics& g = *mGraphics;
    Bind(g, vertexBuffer, indexBuffer, shader->GetProgram());
    if (QRResultEnum r = Commit(g); r != QR_OK)
        return r;
    // The untextured program needs the projection as much as the textured ones.
    shader->SetProjection(&g.GetProjection());
    Render& render = RenderOf(g);
    if (indexBuffer)
        return render.SubmitIndexedDraw(type, firstIndex, count, firstVertex, vertexCount);
    return render.SubmitDraw(type, firstVertex, count);
}
} // namespace render
