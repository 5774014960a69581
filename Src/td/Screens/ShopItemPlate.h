// One row of the shop's list: an upgrade's icon, name, bought stars, buy button,
// the bought and the next step's effects and the gem price. What it shows comes from the upgrade
// rules (ShopItemPlateState); the plate adds its place in the list and the buy
// button's hover.
#pragma once

#include "td/Progress/ShopItemPlateState.h"

#include <string>

namespace render
{
class Image;
}

class ShopItemPlate
{
public:
    explicit ShopItemPlate(const UpgradeDef& upgrade) : state(upgrade) {}

    ShopItemPlateState state;
    // The plate's origin within the list (the list itself moves when scrolled).
    float x = 0.0f;
    float y = 0.0f;
    render::Image* icon = nullptr;
    std::u16string name;
    // The bought step's effect and the next step's, on two lines.
    std::u16string description;
    // The buy button shrinks a little while hovered.
    float buyScale = 1.0f;
    bool hover = false;
};
