/*
 * Builds the radial menus over a tower or a spot: each factory fills the buttons and then calls
 * layout to place them on a circle around the centre. A tower gets a sell button plus either its
 * upgrades or one tier button. An open spot lists buildable records, and a closed spot gets a
 * single buy button. The timer and state move from Opening to Open and then to Closing. openness
 * gives the 0..1 factor of that transition, and hit tests return nothing while the menu is
 * closing.
 */
#include "td/Screens/TDContextMenu.h"

#include "td/Data/TDProtoList.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/HUDWindow.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDSpot.h"
#include "td/Sim/TDTower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Widens each character of the decimal text, which holds only digits and a possible minus sign.
std::u16string digits(int value)
{
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

std::u16string priceLabel(float price)
{
    // lround rounds halves away from zero, so 12.5 shows as "$13".
    return u"$" + digits(static_cast<int>(std::lround(price)));
}
} // namespace

// Adds the offered step's cost and then each step it requires, walking back until a step's
// requirement is at or below from. With from 1, offered levelid 3 requiring 2, and child 2
// requiring 1, the price is cost(3) + cost(2).
float TDContextMenu::upgradePrice(const TDLevel& level, const TDProto& base, const TDProto& offered, int from)
{
    float price = 0.0f;
    const TDProto* step = &offered;
    // Each level of the chain is counted once; a loop in the data stops the sum.
    for (size_t guard = 0; step && guard <= base.children.size(); ++guard)
    {
        price += level.upgradedRecord(*step).cost;
        if (step->require <= from)
            break;
        const TDProto* required = nullptr;
        for (const TDProto& child : base.children)
            if (child.levelid == step->require)
            {
                required = &child;
                break;
            }
        // A requirement with no matching child leaves step null and ends the sum.
        step = required;
    }
    return price;
}

std::unique_ptr<TDContextMenu> TDContextMenu::forTower(const TDLevel& level, TDTower& tower, const UnlockTest& unlocked)
{
    auto menu = std::make_unique<TDContextMenu>();
    menu->tower = &tower;
    menu->spot = tower.spot;
    menu->centreX = tower.x;
    menu->centreY = tower.y;
    menu->rangeDiameter = tower.range() * 2.0f;
    menu->modeButton = tower.attacks();
    menu->modeX = tower.x + kModeButtonOffset;
    menu->modeY = tower.y - kModeButtonOffset;
    const TDProto& current = tower.currentRecord();
    MenuButton sell;
    // Sell is always the first button, with index and value 0.
    sell.index = 0;
    sell.value = 0;
    sell.label = HUDWindow::localized(screen_names::kStrContextSell);
    menu->buttons.push_back(std::move(sell));
    // Upgrades are offered only once the tier reaches tierUpdates; before that, or without a
    // record, the menu becomes a tier menu.
    if (tower.record && tower.tier >= current.tierUpdates)
    {
        int index = 1;
        for (const TDProto& child : tower.record->children)
        {
            // Children requiring less than the current tower level are skipped; an empty unlock
            // test lets every child through.
            if (child.require < tower.towerLevel || !(unlocked ? unlocked(child.id) : true))
                continue;
            MenuButton button;
            button.index = index++;
            button.value = child.levelid;
            button.record = level.upgradedRecord(child);
            // The button keeps a flat copy of the record, without its subtree.
            button.record.children.clear();
            // The price includes every intermediate step that must be bought on the way.
            button.price = upgradePrice(level, *tower.record, child, tower.towerLevel);
            button.label = priceLabel(button.price);
            menu->buttons.push_back(std::move(button));
        }
    }
    else
    {
        menu->kind = TierMenu;
        MenuButton tier;
        tier.index = 1;
        tier.value = 1;
        tier.price = current.tierCost;
        tier.label = priceLabel(current.tierCost);
        menu->buttons.push_back(std::move(tier));
    }
    menu->layout();
    return menu;
}

std::unique_ptr<TDContextMenu> TDContextMenu::forOpenSpot(const TDLevel& level, TDSpot& spot, const UnlockTest& unlocked)
{
    auto menu = std::make_unique<TDContextMenu>();
    menu->kind = BuildMenu;
    menu->spot = &spot;
    menu->centreX = spot.x;
    menu->centreY = spot.y;
    menu->angleFrom = 90.0f;
    menu->angleTo = 270.0f;
    int index = 1;
    for (const auto& record : level.records())
    {
        // Only records of type 1 are offered; the button indexes stay consecutive over the records
        // kept.
        if (record->type != 1 || !(unlocked ? unlocked(record->id) : true))
            continue;
        MenuButton button;
        button.index = index++;
        button.value = record->id;
        button.record = level.upgradedRecord(*record);
        button.record.children.clear();
        button.price = button.record.cost;
        button.label = priceLabel(button.price);
        menu->buttons.push_back(std::move(button));
    }
    menu->layout();
    return menu;
}

std::unique_ptr<TDContextMenu> TDContextMenu::forClosedSpot(TDSpot& spot)
{
    auto menu = std::make_unique<TDContextMenu>();
    menu->kind = BuyMenu;
    menu->spot = &spot;
    menu->centreX = spot.x;
    menu->centreY = spot.y;
    menu->angleFrom = 90.0f;
    // Equal ends put the single button at 90 degrees.
    menu->angleTo = 90.0f;
    MenuButton button;
    button.index = 1;
    button.value = 1;
    // The price counts gold only; gems appear only in the label.
    button.price = static_cast<float>(spot.costGold);
    if (spot.costGold != 0)
        button.label = u"$" + digits(spot.costGold);
    // Gold 50 and gems 3 give "$50; #3", gems alone give "#3", and with both zero the label is
    // empty.
    if (spot.costGems != 0)
        button.label += (button.label.empty() ? u"#" : u"; #") + digits(spot.costGems);
    menu->buttons.push_back(std::move(button));
    menu->layout();
    return menu;
}

void TDContextMenu::layout()
{
    const size_t count = buttons.size();
    if (count == 0)
        return;
    // A full circle spreads the buttons without repeating the end angle, an arc includes both
    // ends, and a single button goes to the arc's middle; three buttons from 90 to 270 sit at 90,
    // 180 and 270.
    const float span = angleTo - angleFrom;
    const bool fullCircle = std::fabs(span) >= 360.0f;
    for (size_t i = 0; i < count; ++i)
    {
        float angle = angleFrom;
        if (fullCircle)
            angle += span * static_cast<float>(i) / static_cast<float>(count);
        else if (count > 1)
            angle += span * static_cast<float>(i) / static_cast<float>(count - 1);
        else
            angle += span * 0.5f;
        const float radians = angle * std::numbers::pi_v<float> / 180.0f;
        // Angle 0 gives (centreX, centreY - radius) and 90 gives (centreX + radius, centreY).
        buttons[i].x = centreX + radius * std::sin(radians);
        buttons[i].y = centreY - radius * std::cos(radians);
    }
}

const TDContextMenu::MenuButton* TDContextMenu::buttonAt(float x, float y) const
{
    // While closing nothing is hit; otherwise the first button in list order within kButtonRadius
    // wins.
    if (state == Closing)
        return nullptr;
    for (const MenuButton& button : buttons)
    {
        const float dx = x - button.x;
        const float dy = y - button.y;
        if (dx * dx + dy * dy <= kButtonRadius * kButtonRadius)
            return &button;
    }
    return nullptr;
}

bool TDContextMenu::modeButtonAt(float x, float y) const
{
    if (!modeButton || state == Closing)
        return false;
    const float dx = x - modeX;
    const float dy = y - modeY;
    return dx * dx + dy * dy <= kModeButtonRadius * kModeButtonRadius;
}

void TDContextMenu::update(float dt)
{
    // runTime keeps counting across states, while timer is reset by close.
    timer += dt;
    runTime += dt;
    // Only Opening moves on by itself; Closing stays until the owner removes the menu.
    if (state == Opening && timer >= kTransition)
        state = Open;
}

bool TDContextMenu::close()
{
    // A second close returns false and does not restart the closing timer.
    if (state == Closing)
        return false;
    state = Closing;
    timer = 0.0f;
    return true;
}

float TDContextMenu::openness() const
{
    // Halfway through kTransition, this gives 0.5 both when opening and when closing.
    const float t = std::clamp(timer / kTransition, 0.0f, 1.0f);
    switch (state)
    {
    case Opening:
        return t;
    case Open:
        return 1.0f;
    case Closing:
        return 1.0f - t;
    }
    // Any state outside the three counts as fully open.
    return 1.0f;
}
