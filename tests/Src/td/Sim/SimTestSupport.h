// Helpers of the simulation tests: records from inline sheet rows, a reader of
// what the level reports, and small level documents.
#pragma once

#include "td/Data/TDProtoList.h"
#include "td/Sim/LevelEvent.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"

#include <tinyxml2.h>

#include <string>
#include <type_traits>
#include <variant>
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

// What a level reported, as lines ("sound enemy1die", "tutorial wave_forced",
// "victory", ...): drained from the watched level's queue whenever a test looks.
class RecordingEvents
{
public:
    virtual ~RecordingEvents() = default;

    void watch(TDLevel& level) { mLevel = &level; }

    const std::vector<std::string>& lines()
    {
        read();
        return mLog;
    }
    bool has(const std::string& entry) { return count(entry) > 0; }
    int count(const std::string& entry)
    {
        int n = 0;
        for (const auto& line : lines())
            n += line == entry;
        return n;
    }
    // Forgets everything reported so far.
    void clear()
    {
        read();
        mLog.clear();
    }
    // A line of the test's own, after what the level reported before it.
    void note(const std::string& line)
    {
        read();
        mLog.push_back(line);
    }

protected:
    void read()
    {
        if (mLevel)
            mLevel->events().drain([this](const LevelEvent& event) { record(event); });
    }
    virtual void record(const LevelEvent& event)
    {
        namespace ev = level_event;
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, ev::Sound>)
                    mLog.push_back("sound " + e.tag.text());
                else if constexpr (std::is_same_v<E, ev::Music>)
                    mLog.push_back("music " + std::string(e.path));
                else if constexpr (std::is_same_v<E, ev::Effect> || std::is_same_v<E, ev::TurnedEffect>)
                    mLog.push_back("effect " + std::string(e.name));
                else if constexpr (std::is_same_v<E, ev::GoldPopup>)
                    mLog.push_back("popup " + std::to_string(e.amount));
                else if constexpr (std::is_same_v<E, ev::Tutorial>)
                    mLog.push_back("tutorial " + e.name.text());
                else if constexpr (std::is_same_v<E, ev::LevelEnded>)
                    mLog.push_back(e.victory ? "victory" : "defeat");
                else if constexpr (std::is_same_v<E, ev::LevelStarted>)
                    mLog.push_back("levelStarted");
            },
            event);
    }

    std::vector<std::string> mLog;

private:
    TDLevel* mLevel = nullptr;
};

// A level whose bonuses a test sets directly.
class TestLevel : public TDLevel
{
public:
    // These tests check the timing of single steps: each frame is one world step.
    // events, when given, reads what this level reports.
    explicit TestLevel(const TDProtoList& records, RecordingEvents* events = nullptr) : TDLevel(records)
    {
        stepWholeFrames = true;
        if (events)
            events->watch(*this);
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
