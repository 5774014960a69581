// Helpers of the simulation tests: records from inline sheet rows, a SimEvents
// that records what the level reports, and small level documents.
#pragma once

#include "td/Data/TDProtoList.h"
#include "td/Sim/SimEvents.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"

#include <tinyxml2.h>

#include <string>
#include <vector>

namespace simtest
{
// The frames every test record's sprite has unless a test says otherwise: walk and
// special animations of 8 frames, no death frames.
inline constexpr SpriteFrames kTestFrames{8, 8, 0, 0, 0.0f, 0.0f};

// Records from "<unit .../>" rows: units first, then towers; every record gets frames.
inline TDProtoList MakeRecords(const std::string& unitRows, const std::string& towerRows = {},
                               SpriteFrames frames = kTestFrames)
{
    tinyxml2::XMLDocument document;
    const std::string text = "<data><units>" + unitRows + "</units><towers>" + towerRows + "</towers><ammo/></data>";
    document.Parse(text.c_str());
    return TDProtoList::BuildProtoList(*document.FirstChildElement("data"), [frames](const tinyxml2::XMLElement&) {
        return TDProtoList::Sprite{nullptr, frames};
    });
}

// A walker (id 1, speed 20, health 100, cost 10, strength 1) and a few specials.
inline const char* kUnitRows =
    "<unit id='1' health='100' speed='20' cost='10' strength='1' fps='10'/>"
    "<unit id='2' health='100' speed='20' cost='10' strength='1' fps='10' carrier='1'/>"
    "<unit id='11' health='10' speed='20' cost='1' strength='1' fps='10'/>"
    "<unit id='39' health='50' speed='20' cost='1' strength='1' fps='10'/>"
    "<unit id='5' health='100' speed='0' cost='1' strength='1' fps='10' raiseDead='1' r='100'/>"
    "<unit id='6' health='100' speed='40' cost='5' strength='3' fps='10' air='1' straight='1'/>"
    "<unit id='7' health='100' speed='20' cost='10' strength='1' fps='10' dropChance='0'/>";

struct RecordingEvents : SimEvents
{
    std::vector<std::string> log;
    int gold = 0;

    void playSound(const std::string& tag) override { log.push_back("sound " + tag); }
    void playMusic(const std::string& path) override { log.push_back("music " + path); }
    void playEffect(const std::string& name, float, float) override { log.push_back("effect " + name); }
    void goldPopup(int amount, float, float) override { log.push_back("popup " + std::to_string(amount)); }
    void tutorialEvent(const std::string& name) override { log.push_back("tutorial " + name); }
    void levelEnded(bool victory) override { log.push_back(victory ? "victory" : "defeat"); }
    void levelStarted() override { log.push_back("levelStarted"); }

    bool has(const std::string& entry) const
    {
        for (const auto& line : log)
            if (line == entry)
                return true;
        return false;
    }
    int count(const std::string& entry) const
    {
        int n = 0;
        for (const auto& line : log)
            n += line == entry;
        return n;
    }
};

// A level whose bonuses a test sets directly.
class TestLevel : public TDLevel
{
public:
    // These tests check the timing of single steps: each frame is one world step.
    explicit TestLevel(const TDProtoList& records, SimEvents* events = nullptr) : TDLevel(records, events)
    {
        stepWholeFrames = true;
    }
    float bonusBudget = 0.0f;
    float bonusKill = 0.0f;
    float bonusLives = 0.0f;

protected:
    void applyLevelBonuses() override
    {
        startBudgetBonus = bonusBudget;
        killRewardBonus = bonusKill;
        extraLives = bonusLives;
    }
};

// A straight road from spawn point 0 at (0, 100) to the goal 1 at (1000, 100).
inline std::string RoadLevel(const std::string& waves, const std::string& extra = {})
{
    return "<map><budget>100</budget><points>"
           "<p id='0' x='0' y='100'><param name='spawn' value='1'/></p>"
           "<p id='1' x='1000' y='100'><param name='goal' value='1'/></p>"
           "</points><links><l sid='0' eid='1' anchor_x='500' anchor_y='100'/></links>" +
           extra + "<waves timeout='0'>" + waves + "</waves></map>";
}

// Runs the level in fixed steps until pred holds or the time runs out; returns the
// simulated time spent.
template <class Pred>
float RunUntil(TDLevel& level, Pred pred, float limit = 120.0f, float dt = 0.01f)
{
    float t = 0.0f;
    while (!pred() && t < limit)
    {
        level.update(dt);
        t += dt;
    }
    return t;
}
} // namespace simtest
