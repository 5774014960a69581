/*
 * A button in the layer tree. Its normal and over pictures are centred on the layer's origin, and
 * its centred label is fitted to the tutorial skip label's text box. setHover chooses which
 * picture shows, and contains tests a point against the normal picture at the current scale.
 * update eases that scale and raises changed whenever it moves.
 */
#include "td/Screens/HUDLayerButton.h"

#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "td/Screens/HUDWindow.h"
#include "td/Names/ScreenNames.h"

#include <algorithm>

namespace
{
void centre(layer::ImageLayer& layer, render::Image* image)
{
    // Moving the image by half its size each way centres it on the layer's origin; a null image
    // leaves the position as it was.
    if (image)
        layer.SetPosition(-0.5f * static_cast<float>(image->GetWidth()), -0.5f * static_cast<float>(image->GetHeight()));
}
} // namespace

HUDLayerButton::HUDLayerButton(render::Image* normal, render::Image* over, std::u16string label)
{
    mNormal.SetImage(normal);
    mOver.SetImage(over);
    centre(mNormal, normal);
    centre(mOver, over);
    mOver.SetVisible(false);
    mFont = HUDWindow::loadFont(screen_names::kFontMain);
    mText.SetFont(mFont.Get());
    mText.SetText(std::move(label));
    // Without a loaded font the label keeps its default layout and scale.
    if (mFont)
    {
        // The label fits the button like every text place fits its box.
        const render::TextFit fit =
            render::FitText(*mFont, mText.GetText(), HUDWindow::placeBox(text_places::kTutorialSkipLabel));
        mText.SetLayout(render::FittedLayout(fit));
        mText.SetScale(fit.scale, fit.scale);
    }
    mText.SetAnchor(2, 2);
    AddChild(&mNormal);
    AddChild(&mOver);
    AddChild(&mText);
}

// The three layers are members added by address, so they come off the child list before they are
// destroyed.
HUDLayerButton::~HUDLayerButton()
{
    RemoveChild(&mText);
    RemoveChild(&mOver);
    RemoveChild(&mNormal);
}

void HUDLayerButton::setLabel(const std::u16string& label)
{
    mText.SetText(label);
}

void HUDLayerButton::setHover(bool hovered)
{
    hover = hovered;
    // With no over picture, the normal one stays visible while hovered.
    mOver.SetVisible(hovered && mOver.GetImage());
    mNormal.SetVisible(!hovered || !mOver.GetImage());
}

bool HUDLayerButton::contains(float x, float y) const
{
    const render::Image* image = mNormal.GetImage();
    if (!image)
        return false;
    // The half sizes follow scale, so the hit area shrinks with the hover: at 0.9, a 200-wide
    // picture answers 90 either side of the centre.
    const float halfW = 0.5f * static_cast<float>(image->GetWidth()) * scale;
    const float halfH = 0.5f * static_cast<float>(image->GetHeight()) * scale;
    return x >= GetX() - halfW && x <= GetX() + halfW && y >= GetY() - halfH && y <= GetY() + halfH;
}

void HUDLayerButton::update(float dt)
{
    const float before = scale;
    if (hover)
        scale = std::max(0.9f, scale - dt);
    else
        scale = std::min(1.0f, scale + 0.5f * dt);
    // changed is raised only when the scale moved. Resting at 0.9 while hovered, or at 1
    // otherwise, leaves the layer's scale alone.
    if (scale != before)
    {
        SetScale(scale, scale);
        changed = true;
    }
}
