// An image layer that draws only a source rectangle of its picture: the bar of
// a slider, filled up to the thumb. Its bounds and hits stay those of the whole
// picture, so that a click on the empty part of the bar still reaches the slider.
#pragma once

#include "Quorrel/Core/UI/ImageLayer.h"

namespace gui
{
class SliderLayer : public layer::ImageLayer
{
public:
    using layer::ImageLayer::ImageLayer;

    void SetSource(float x, float y, float width, float height)
    {
        mSrcX = x;
        mSrcY = y;
        mSrcWidth = width;
        mSrcHeight = height;
    }
    void SetSourceWidth(float width) { mSrcWidth = width; }
    float GetSourceWidth() const { return mSrcWidth; }

    QRResultEnum Draw(render::Graphics& graphics) override;

private:
    float mSrcX = 0.0f, mSrcY = 0.0f, mSrcWidth = 0.0f, mSrcHeight = 0.0f;
};
} // namespace gui
