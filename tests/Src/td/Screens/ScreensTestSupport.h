// Helpers of the screen tests: a map on the combat records and the arena level,
// a window that answers a fixed name, and the events the map reports.
#pragma once

#include "../Sim/CombatTestSupport.h"

#include "td/Screens/TDMap.h"

#include <memory>
#include <string>
#include <vector>

namespace screentest
{
using namespace combattest;

// A window whose clickedName is `answer` wherever the click is.
struct NamedWindow : HUDWindow
{
    explicit NamedWindow(std::u16string answerName = {}) : answer(std::move(answerName)) {}
    std::u16string clickedName(float, float) override { return answer; }
    std::u16string answer;
};

// Tower 200 with levels 1 (201), 2 (202, requires 1), 3 (203, requires 2) and a
// branch 4 (204, requires 1); tower 300 has tiers.
inline const char* kMenuTowers =
    "<unit type='1' id='200' cost='100' strength='10' cooldown='1' r='200' speed='300' fps='10' ammoid='2000'>"
    "<unit type='1' id='201' parent='200' level='1' levelid='1' require='0' cost='50' r='220' ammoid='2000'/>"
    "<unit type='1' id='202' parent='200' level='2' levelid='2' require='1' cost='80' r='240' ammoid='2000'/>"
    "<unit type='1' id='203' parent='200' level='3' levelid='3' require='2' cost='120' r='260' ammoid='2000'/>"
    "<unit type='1' id='204' parent='200' level='4' levelid='4' require='1' cost='90' r='260' ammoid='2000'/>"
    "</unit>"
    "<unit type='1' id='300' cost='70' strength='10' cooldown='1' r='200' speed='300' fps='10' ammoid='2000'"
    " tierUpdates='2' tierCost='30'/>";

struct MapFixture
{
    std::vector<std::string> log;
    std::unique_ptr<TDMap> map;

    explicit MapFixture(const std::string& spots = Spot(500, 300) + Spot(700, 300) + "<spot x='300' y='300'>"
                                                   "<param name='cost_gold' value='40'/><param name='cost_real' value='2'/></spot>")
    {
        map = std::make_unique<TDMap>(MakeCombatRecords(kCombatUnits, kMenuTowers, kCombatAmmo));
        map->soundPlayer = [this](const std::string& tag) { log.push_back("sound " + tag); };
        map->tutorialListener = [this](const std::string& name) { log.push_back("tutorial " + name); };
        map->stepWholeFrames = true;
        map->loadLevelText(ArenaLevel({1}, spots), "arena");
        // The first wave places its unit.
        for (int i = 0; i < 100 && map->waveManager.units.empty(); ++i)
            map->tick(0.01f);
        map->stats.gold = 10000;
        map->unlocks.unlockedBy[0][0] = {-1};
    }

    bool has(const std::string& entry) const
    {
        for (const auto& line : log)
            if (line == entry)
                return true;
        return false;
    }
};
} // namespace screentest
