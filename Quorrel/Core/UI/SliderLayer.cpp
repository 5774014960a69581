#include "Quorrel/Core/UI/SliderLayer.h"

#include "Quorrel/Core/Render/DrawImageParam.h"
#include "Quorrel/Core/Render/Image.h"

namespace gui
{
QRResultEnum SliderLayer::Draw(render::Graphics& graphics)
{
    render::Image* image = GetImage();
    // An empty rectangle draws nothing (a zero-sized source would mean the whole picture).
    if (!image || mSrcWidth <= 0.0f || mSrcHeight <= 0.0f)
        return QR_OK;
    return DrawWithLayerState(graphics, false, [&](const render::DrawParam& transform) {
        render::DrawImageParam param(graphics, *image);
        param.srcRect = {mSrcX, mSrcY, mSrcWidth, mSrcHeight};
        return param.Draw(transform);
    });
}
} // namespace gui
