// The game's root frame. It covers far more than any screen so that it never
// clips a drawing or misses a hit, and it receives the keyboard. The level
// controller with its screens hangs below it; until it is there the frame
// draws nothing, which leaves the cleared frame black.
#pragma once

#include "Quorrel/Core/UI/BaseBoard.h"

namespace render
{
class Render;
}

class GameWindow : public widget::BaseBoard
{
public:
    // render loads the particle effects ("td/fx/fx2.ptc"); null leaves them out.
    explicit GameWindow(render::Render* render = nullptr) : mRender(render) {}

    QRResultEnum Load() override;
    bool HandleInput(const widget::InputEvent& event) override;

private:
    render::Render* mRender = nullptr;
};
