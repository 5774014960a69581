// The circular context menu of a tower or a build spot: the tower menu (sell and
// the levels on offer), the build menu of an open spot, the buy menu of a closed
// spot and the tier menu. Buttons sit on a circle of 80 map pixels; the menu
// opens and closes in 0.2 seconds. Prices are those of the upgraded records.
#pragma once

#include "td/Data/TDProto.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDLevel;
class TDSpot;
class TDTower;

class TDContextMenu
{
public:
    enum Kind
    {
        TowerMenu = 0,
        BuildMenu = 1,
        BuyMenu = 2,
        TierMenu = 3,
    };
    enum State
    {
        Opening,
        Open,
        Closing,
    };

    struct MenuButton
    {
        int index = 0;
        int value = 0;
        float price = 0.0f;
        // The offered record with the player's upgrades applied (its sprite is the icon).
        TDProto record;
        // "$" stands for the coin icon, "#" for the gem icon.
        std::u16string label;
        float x = 0.0f;
        float y = 0.0f;
    };

    static constexpr float kRadius = 80.0f;
    static constexpr float kTransition = 0.2f;
    static constexpr float kButtonRadius = 28.0f;
    // The small button of an attacking tower's menu that cycles its target mode,
    // outside the ring up and right of the tower, where no tower menu puts a button.
    static constexpr float kModeButtonRadius = 18.0f;
    static constexpr float kModeButtonOffset = 62.0f;

    // Is a record id unlocked for the level being played.
    using UnlockTest = std::function<bool(int id)>;

    // The menu a click on the tower opens: the tower menu, or the tier menu while
    // tier steps remain.
    static std::unique_ptr<TDContextMenu> forTower(const TDLevel& level, TDTower& tower, const UnlockTest& unlocked);
    // The build menu of an open spot.
    static std::unique_ptr<TDContextMenu> forOpenSpot(const TDLevel& level, TDSpot& spot, const UnlockTest& unlocked);
    // The buy menu of a closed spot.
    static std::unique_ptr<TDContextMenu> forClosedSpot(TDSpot& spot);

    // The price of raising a tower from level `from` to the level record `offered`
    // of base: its cost, plus the price of every level it requires down to `from`.
    // A broken requirement chain (missing level, a loop) ends the sum there.
    static float upgradePrice(const TDLevel& level, const TDProto& base, const TDProto& offered, int from);

    // Places the buttons evenly on the arc between the two angles (degrees,
    // 0 up, clockwise).
    void layout();
    // The button under a map point, or null.
    const MenuButton* buttonAt(float x, float y) const;
    // Whether the point lies on the target mode button (false when the menu has none).
    bool modeButtonAt(float x, float y) const;
    void update(float dt);
    // Starts closing unless already closing; false when it was closing.
    bool close();
    bool finished() const { return state == Closing && timer >= kTransition; }
    // 0..1 while opening, 1 open, 1..0 while closing.
    float openness() const;

    Kind kind = TowerMenu;
    TDTower* tower = nullptr;
    TDSpot* spot = nullptr;
    std::vector<MenuButton> buttons;
    float radius = kRadius;
    float angleFrom = 0.0f;
    float angleTo = 360.0f;
    State state = Opening;
    float timer = 0.0f;
    // Running time since creation (the range circle's pulse).
    float runTime = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    // Range circle of a tower menu: diameter in map pixels (0: none).
    float rangeDiameter = 0.0f;
    // The target mode button of a tower menu (attacking towers only) and its centre.
    bool modeButton = false;
    float modeX = 0.0f;
    float modeY = 0.0f;
};
