/*
 * Carries one text draw between Graphics and the font. Draw hands itself to FontBase::DrawText,
 * which reports the block size through SetMeasuredSize and then calls SubmitRun once per page run.
 * AnchorOffset turns alignX, alignY and that size into a shift, which is added to every glyph
 * vertex. Draw also applies it to the four block corners that end up in outBox. The transform is
 * held only while the font's call runs.
 */
#include "Quorrel/Core/Render/DrawTextParam.h"

#include "Quorrel/Core/Render/DrawParam.h"
#include "Quorrel/Core/Render/FontBase.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/SVertex2D.h"
#include "Quorrel/Core/Render/Shader.h"

#include <cmath>

namespace render
{
DrawTextParam::DrawTextParam(Graphics& graphics, std::u16string_view text_, FontBase* font_)
    : text(text_), font(font_), mGraphics(&graphics)
{
}

// Values outside those handled leave that axis at 0. For example, alignX 2 with width 101 gives
// floor(-50.5) = -51, while alignY 2 with height 101 gives -floor(50.5) = -50.
math::Point2 DrawTextParam::AnchorOffset() const
{
    math::Point2 o;
    if (alignX == 1)
        o.x = -width;
    else if (alignX == 2)
        o.x = std::floor(-0.5f * width);
    if (alignY == 1)
        o.y = -height;
    else if (alignY == 2)
        o.y = -std::floor(0.5f * height);
    else if (alignY == 3 && font)
        o.y = -font->Base();
    return o;
}

QRResultEnum DrawTextParam::Draw(const DrawParam& transform)
{
    if (!font)
        return QR_ERROR;
    mTransform = &transform;
    // No outSize is passed: the size reaches this object through SetMeasuredSize, so width and
    // height are valid below.
    const QRResultEnum result = font->DrawText(mGraphics, *this, text, layout, nullptr);
    mTransform = nullptr;
    if (outWidth)
        *outWidth = width;
    if (outHeight)
        *outHeight = height;
    if (outBox)
    {
        // The corners span (0,0) to (width,height) and get the same anchor shift and transform as
        // the glyphs. Even an empty block thus yields a one-point box at the transformed anchor.
        const math::Point2 o = AnchorOffset();
        SVertex2D corners[4] = {};
        const float xs[4] = {0.0f, width, width, 0.0f};
        const float ys[4] = {0.0f, 0.0f, height, height};
        for (int i = 0; i < 4; ++i)
        {
            corners[i].x = xs[i] + o.x;
            corners[i].y = ys[i] + o.y;
        }
        transform.TransformVertices(corners, SVertex2D::Format(), 4);
        outBox->Reset();
        for (const SVertex2D& c : corners)
            outBox->Grow(c.x, c.y);
    }
    return result;
}

QRResultEnum DrawTextParam::SubmitRun(SVertex2D* vertices, uint32_t quads,
                                      const BufferPlacement<VertexBufferImpl>& vertexPlace,
                                      const BufferPlacement<IndexBufferImpl>& indexPlace, Texture* page)
{
    Graphics& g = *mGraphics;
    Shader* shader = ShaderOf(g);
    // An empty run with a shader is a success that draws nothing; a missing shader is an error
    // either way.
    if (!shader || quads == 0)
        return shader ? QR_OK : QR_ERROR;
    const uint32_t count = quads * 4;
    // Computed from width and height, so the font must report the size before the first run, as
    // FontBase requires.
    const math::Point2 o = AnchorOffset();
    for (uint32_t i = 0; i < count; ++i)
    {
        vertices[i].x += o.x;
        vertices[i].y += o.y;
    }
    if (mTransform)
        mTransform->TransformVertices(vertices, SVertex2D::Format(), count);
    FinishVertices(vertices, count);
    Bind(g, vertexPlace.buffer, indexPlace.buffer, shader->GetProgram());
    if (QRResultEnum r = Commit(g); r != QR_OK)
        return r;
    shader->SetTexture(page);
    shader->SetProjection(&g.GetProjection());
    return RenderOf(g).SubmitIndexedDraw(PrimitiveType::TriangleList, indexPlace.first, 2 * quads, vertexPlace.first,
                                         count);
}
} // namespace render
