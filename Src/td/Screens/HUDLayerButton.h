// A button made of layers, for screens that live in the layer tree (the
// tutorial's skip button): a normal and an over picture centred on the origin
// and a centred label. It shrinks while hovered and grows back after.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/TextLayer.h"

#include <string>

class HUDLayerButton : public layer::Layer
{
public:
    // The pictures stay the caller's; the label uses "td/data/fonts/main_42_3".
    HUDLayerButton(render::Image* normal, render::Image* over, std::u16string label);
    ~HUDLayerButton() override;

    // Hovered: shrinks by dt to 0.9; otherwise grows by 0.5 x dt to 1.
    void update(float dt);
    void setHover(bool hovered);
    void setLabel(const std::u16string& label);
    // The point (in the parent's coordinates) lies on the normal picture.
    bool contains(float x, float y) const;

    float scale = 1.0f;
    bool hover = false;
    bool changed = false;

private:
    layer::ImageLayer mNormal;
    layer::ImageLayer mOver;
    layer::TextLayer mText;
    resource::Handle<render::BMFont> mFont;
};
