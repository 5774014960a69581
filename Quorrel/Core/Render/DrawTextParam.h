// Payload of a text draw: the text, the font and its layout settings, the
// anchor, the measured size and optional outputs. The font lays the glyphs
// out and submits them run by run through SubmitRun.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Render/BufferDoubleCache.h"
#include "Quorrel/Core/Render/GraphicsFriend.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"

#include <string_view>

namespace render
{
class DrawParam;
class FontBase;
class IndexBufferImpl;
class Texture;
class VertexBufferImpl;
struct SVertex2D;

class DrawTextParam : public GraphicsFriend
{
public:
    // The text must outlive the draw object.
    DrawTextParam(Graphics& graphics, std::u16string_view text, FontBase* font);

    QRResultEnum Draw(const DrawParam& transform);

    // For fonts: the block size, reported before the first run is submitted.
    void SetMeasuredSize(float w, float h)
    {
        width = w;
        height = h;
    }
    // The shift the anchor asks for, from the measured size.
    math::Point2 AnchorOffset() const;
    // For fonts: quads quads of one page, already written at vertices (4 each)
    // with their indices (6 each). Shifts them by the anchor, transforms them,
    // and submits them with the page texture.
    QRResultEnum SubmitRun(SVertex2D* vertices, uint32_t quads, const BufferPlacement<VertexBufferImpl>& vertexPlace,
                           const BufferPlacement<IndexBufferImpl>& indexPlace, Texture* page);

    Graphics& GetGraphics() const { return *mGraphics; }

    std::u16string_view text;
    // The Graphics' current font unless set.
    FontBase* font = nullptr;
    TextLayoutSettings layout;
    // 0 left/top, 1 right/bottom, 2 centre; alignY 3 anchors the baseline.
    int alignX = 0;
    int alignY = 0;
    float width = 0.0f;
    float height = 0.0f;
    float* outWidth = nullptr;
    float* outHeight = nullptr;
    // The block's corners after anchor and transform.
    math::BoundingBox* outBox = nullptr;

private:
    Graphics* mGraphics;
    const DrawParam* mTransform = nullptr;
};
} // namespace render
