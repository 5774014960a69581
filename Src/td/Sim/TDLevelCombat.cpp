// The level's towers, projectiles, map modifiers, spells, gems and level end.
#include "td/Sim/TDLevel.h"

#include "td/Data/TDProto.h"

#include <algorithm>

TDTower* TDLevel::build(const TDProto& record, TDSpot& spot)
{
    auto tower = std::make_unique<TDTower>(*this, record, spot);
    TDTower* built = tower.get();
    stats.spendGold(static_cast<int32_t>(record.cost));
    events().refreshHud(HudItem::Gold);
    spot.tower = built;
    towers.push_back(std::move(tower));
    return built;
}

void TDLevel::win()
{
    screenState = ScreenState::VictoryResult;
    gameSpeed = 0.0f;
    events().refreshHud(HudItem::PlayButtons);
    events().playSound("winSound");
    events().levelEnded(true);
}

void TDLevel::lose()
{
    screenState = ScreenState::DefeatResult;
    gameSpeed = 0.0f;
    events().refreshHud(HudItem::PlayButtons);
    events().playSound("loseSound");
    events().levelEnded(false);
}

void TDLevel::updateSpells(float s)
{
    (void)s;
}

void TDLevel::updateGems(float step)
{
    for (const auto& gem : gems)
        gem->update(step);
}

void TDLevel::updateMapModifiers(float s)
{
    for (const auto& tower : towers)
        tower->resetBoost();
    for (size_t i = 0; i < mapModifiers.size(); ++i)
        mapModifiers[i]->update(*this, nullptr, s);
}

void TDLevel::updateTowers(float s)
{
    for (size_t i = 0; i < towers.size(); ++i)
        towers[i]->update(s);
}

void TDLevel::updateBullets(float s)
{
    for (size_t i = 0; i < bullets.size(); ++i)
        bullets[i]->update(s);
    bullets.erase(std::remove_if(bullets.begin(), bullets.end(), [](const auto& bullet) { return !bullet->alive; }),
                  bullets.end());
}

void TDLevel::deleteInactiveMapModifiers()
{
    mapModifiers.erase(std::remove_if(mapModifiers.begin(), mapModifiers.end(),
                                      [](const auto& modifier) { return !modifier->active; }),
                       mapModifiers.end());
}
