// The tutorial's skip button: a layer button whose click asks whether to switch the
// whole tutorial off.
#pragma once

#include "td/Screens/HUDLayerButton.h"

#include <functional>

class TutorialButton : public HUDLayerButton
{
public:
    using HUDLayerButton::HUDLayerButton;

    // A click at (x, y): true when it hit the button (then onClick ran).
    bool click(float x, float y);

    std::function<void()> onClick;
};
