// A layer that draws a text with a font, layout settings and an anchor; its
// own bounds are the measured block at the anchor offset. Its position can be
// snapped so that the block starts on whole pixels.
#pragma once

#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "Quorrel/Core/UI/Layer.h"

#include <string>

namespace render
{
class Font;
}

namespace layer
{
class TextLayer : public Layer
{
public:
    TextLayer();
    TextLayer(render::Font* font, std::u16string text);

    void SetFont(render::Font* font);
    void SetText(std::u16string text);
    void SetLayout(const render::TextLayoutSettings& layout);
    // As DrawTextParam alignX / alignY (alignY 3: the baseline).
    void SetAnchor(int alignX, int alignY);
    render::Font* GetFont() const { return mFont; }
    const std::u16string& GetText() const { return mText; }
    const render::TextLayoutSettings& GetLayout() const { return mLayout; }

    QRResultEnum Draw(render::Graphics& graphics) override;
    void UpdateOwnBounds() override;
    bool HitLocal(float, float) const override { return true; }

    // Moves the layer so that the block's top-left corner lies on whole pixels.
    void SnapPosition();

    // Passed through to the text draw.
    bool mPayloadFlag = false;

private:
    render::Font* mFont = nullptr;
    std::u16string mText;
    render::TextLayoutSettings mLayout;
    int mAlignX = 0;
    int mAlignY = 0;
};
} // namespace layer
