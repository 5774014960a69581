// The message shown at a level's start about what the level makes available:
// one object after the other, each with its icon and text; the last "ok"
// closes it. Ids without an icon in the layout are not announced.
#pragma once

#include "td/Screens/HUDWindow.h"

#include <vector>

class TDMap;

class HUDUnlockMessage : public HUDWindow
{
public:
    HUDUnlockMessage(TDMap& map, std::vector<int> unlocks);

    void render(render::Graphics& graphics) override;
    int hitIndex(float, float) const override { return -1; }
    std::u16string clickedName(float x, float y) override;
    void showUnlock(int id);

    static std::u16string iconName(int id);

    TDMap& map;
    std::vector<int> unlockIds;
    size_t unlockIndex = 0;
    resource::Handle<render::BMFont> textFont;
};
