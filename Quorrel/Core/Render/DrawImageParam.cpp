/*
 * Each image draw becomes one textured quad. Four SVertex2D vertices and six 16-bit indices are
 * taken from the render's shared caches. The vertices are placed by the anchor and given texture
 * coordinates from the source rectangle, flips and atlas mapping. They are then transformed, and
 * the quad is bound and submitted as two triangles.
 */
#include "Quorrel/Core/Render/DrawImageParam.h"

#include "Quorrel/Core/Render/DrawParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Render/Shader.h"

#include <utility>

namespace render
{
DrawImageParam::DrawImageParam(Graphics& graphics, const Image& image) : mGraphics(&graphics), mImage(&image)
{
    srcRect = {0.0f, 0.0f, static_cast<float>(image.GetWidth()), static_cast<float>(image.GetHeight())};
}

QRResultEnum DrawImageParam::Draw(const DrawParam& transform)
{
    Graphics& g = *mGraphics;
    Render& render = RenderOf(g);
    Render::VertexCache2D* vertexCache = render.GetVertexCache2D();
    Render::IndexCache16* indexCache = render.GetIndexCache16();
    Shader* shader = ShaderOf(g);
    if (!vertexCache || !indexCache || !shader)
        return QR_ERROR;

    SVertex2D* v = nullptr;
    Render::VertexCache2D::Placement vertexPlace;
    if (vertexCache->Allocate(4, v, vertexPlace) != QR_OK)
        return QR_ERROR;
    uint16_t* idx = nullptr;
    Render::IndexCache16::Placement indexPlace;
    if (indexCache->Allocate(6, idx, indexPlace) != QR_OK)
        return QR_ERROR;

    const Image& image = *mImage;
    const float w = srcRect.width;
    const float h = srcRect.height;
    // With a 64-pixel-wide source, alignX 2 gives ox = -32, centring the quad on the origin, and
    // alignX 1 gives -64, so the right edge sits there; any other value keeps the left edge there.
    const float ox = alignX == 1 ? -w : (alignX == 2 ? -w * 0.5f : 0.0f);
    const float oy = alignY == 1 ? -h : (alignY == 2 ? -h * 0.5f : 0.0f);

    // A zero-sized picture gives zero reciprocals, so its coordinates become 0 instead of dividing
    // by zero.
    const float iw = image.GetWidth() ? 1.0f / static_cast<float>(image.GetWidth()) : 0.0f;
    const float ih = image.GetHeight() ? 1.0f / static_cast<float>(image.GetHeight()) : 0.0f;
    // A srcRect at x 32, width 32, on a 128-pixel-wide picture gives u0 = 0.25 and u1 = 0.5.
    float u0 = srcRect.x * iw;
    float v0 = srcRect.y * ih;
    float u1 = (srcRect.x + w) * iw;
    float v1 = (srcRect.y + h) * ih;
    // Flips swap coordinates rather than corners, so the anchor and the triangle order are
    // unchanged.
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    // An atlas region keeps coordinates in its own 0..1 space; map them into the
    // region of the shared texture.
    if (image.IsAtlas())
    {
        u0 = u0 * image.GetAtlasUScale() + image.GetAtlasUOffset();
        u1 = u1 * image.GetAtlasUScale() + image.GetAtlasUOffset();
        v0 = v0 * image.GetAtlasVScale() + image.GetAtlasVOffset();
        v1 = v1 * image.GetAtlasVScale() + image.GetAtlasVOffset();
    }

    const uint32_t diff = PackedColorOf(g);
    const uint32_t spec = PackedTintOf(g);
    v[0] = {ox, oy, 0.0f, 1.0f, diff, spec, u0, v0};
    v[1] = {ox + w, oy, 0.0f, 1.0f, diff, spec, u1, v0};
    v[2] = {ox + w, oy + h, 0.0f, 1.0f, diff, spec, u1, v1};
    v[3] = {ox, oy + h, 0.0f, 1.0f, diff, spec, u0, v1};
    // The indices add the placement's first vertex, so they reach the four corners just written,
    // as triangles 0-1-2 and 0-2-3.
    const uint16_t b = static_cast<uint16_t>(vertexPlace.first);
    idx[0] = b;
    idx[1] = static_cast<uint16_t>(b + 1);
    idx[2] = static_cast<uint16_t>(b + 2);
    idx[3] = b;
    idx[4] = static_cast<uint16_t>(b + 2);
    idx[5] = static_cast<uint16_t>(b + 3);

    // The quad is built around the origin, and the draw object's transform then places it.
    transform.TransformVertices(v, SVertex2D::Format(), 4);
    FinishVertices(v, 4);

    Bind(g, vertexPlace.buffer, indexPlace.buffer, shader->GetProgram());
    if (QRResultEnum r = Commit(g); r != QR_OK)
        return r;
    shader->SetTexture(image.GetTexture());
    shader->SetProjection(&g.GetProjection());
    return render.SubmitIndexedDraw(PrimitiveType::TriangleList, indexPlace.first, 2, vertexPlace.first, 4);
}
} // namespace render
