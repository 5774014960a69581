// The base of the screens' own buttons (labelled layout buttons and the spell
// buttons): a name, an optional label in a font, hover and press state and the
// shrink-on-hover scale. The base hit-tests nothing; derived kinds decide.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"

#include <string>

namespace render
{
class Graphics;
}

class HUDButton
{
public:
    HUDButton() = default;
    HUDButton(const HUDButton&) = delete;
    HUDButton& operator=(const HUDButton&) = delete;

    virtual void render(render::Graphics& graphics, float windowScale);
    virtual void update(float dt);
    virtual ~HUDButton() = default;
    virtual bool containsPoint(float x, float y) const;
    virtual bool hitTest(float x, float y) const;
    virtual void mouseDown(float x, float y);
    virtual void mouseUp(float x, float y);
    virtual void mouseMove(float x, float y);

    resource::Handle<render::BMFont> font;
    bool visible = true;
    float timer = 0.0f;
    float xOffset = 0.0f;
    bool hover = false;
    float scale = 1.0f;
    bool pressed = false;
    std::u16string name;
    std::u16string labelText;
    float labelX = 0.0f, labelY = 0.0f, labelWidth = 0.0f, labelHeight = 0.0f;
    bool hasLabel = false;

protected:
    // Hovered: shrink by 0.5 x dt to 0.9; otherwise grow by dt back to 1.
    void animateScale(float dt);
};
