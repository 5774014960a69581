// The shop list's scroll bar: a bar picture and a slider that runs from
// kSliderTop to kSliderTop + kSliderRange; scrollValue 0 shows the list's top.
#pragma once

#include "td/Sprites/TDFrameEntry.h"

#include <memory>

class ShopScrollBar
{
public:
    static constexpr float kSliderTop = 228.0f;
    static constexpr float kSliderRange = 242.0f;
    static constexpr float kSliderStart = 231.0f;

    // The slider picture holds the point (strict bounds).
    bool sliderContains(float x, float y) const
    {
        if (!slider)
            return false;
        const TDFrameEntry::Rect& r = slider->mRect;
        return x > r.x && x < r.x + r.width && y > sliderY && y < sliderY + r.height;
    }
    void setValue(float value)
    {
        scrollValue = value;
        sliderY = scrollValue * kSliderRange + kSliderTop;
    }

    std::unique_ptr<TDFrameEntry> bar;
    std::unique_ptr<TDFrameEntry> slider;
    float sliderY = kSliderStart;
    float scrollValue = 0.0f;
    // -1 idle, 0 while the slider is dragged.
    int dragState = -1;
    bool visible = false;
};
