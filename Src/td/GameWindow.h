// The game's root frame. It covers far more than any screen so that it never
// clips a drawing or misses a hit, and it receives the keyboard. The level
// controller with its screens hangs below it; until it is there the frame
// draws nothing, which leaves the cleared frame black.
#pragma once

#include "Quorrel/Core/UI/BaseBoard.h"

class GameWindow : public widget::BaseBoard
{
public:
    GameWindow() = default;

    QRResultEnum Load() override;
    bool HandleInput(const widget::InputEvent& event) override;
};
