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
// Records from "<unit .../>" rows: units first, then towers.
inline TDProtoList MakeRecords(const std::string& unitRows, const std::string& towerRows = {})
{
    tinyxml2::XMLDocument document;
    const std::string text = "<data><units>" + unitRows + "</units><towers>" + towerRows + "</towers><ammo/></data>";
    document.Parse(text.c_str());
    return TDProtoList::BuildProtoList(*document.FirstChildElement("data"));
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
    void closeTopWindow() override { log.push_back("closeTopWindow"); }
    void refreshScreens() override { log.push_back("refreshScreens"); }
    void updateInterface(float dt, float s) override
    {
        log.push_back("interface " + std::to_string(dt) + " " + std::to_string(s));
    }
    void advanceEffects(float) override { log.push_back("effects"); }
    void closeContextMenu() override { log.push_back("closeContextMenu"); }
    void advanceSpriteEffects(float) override { log.push_back("spriteEffects"); }
    void advanceBeamEffects(float) override { log.push_back("beamEffects"); }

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

struct Queries : SimQueries
{
    int lock = 0;
    float dropOverride = 0.0f;
    std::vector<std::string> bought;
    int deathFrames = 0;

    int tutorialInterfaceLock() const override { return lock; }
    float dropChanceOverride() const override { return dropOverride; }
    bool isSpotBought(const std::string& frameName, int, int) const override
    {
        for (const auto& name : bought)
            if (name == frameName)
                return true;
        return false;
    }
    int unitFrameCount(const TDProto&, UnitAnim anim) const override { return anim == UnitAnim::Death ? deathFrames : 8; }
    // Every tower's muzzle lies this far from its position (none unless set).
    bool muzzle = false;
    float muzzleX = 0.0f, muzzleY = 0.0f;
    bool towerShotPoint(const TDTower& tower, float& x, float& y) const override
    {
        if (!muzzle)
            return false;
        x = tower.x + muzzleX;
        y = tower.y + muzzleY;
        return true;
    }
};

// A level whose bonuses a test sets directly.
class TestLevel : public TDLevel
{
public:
    // These tests check the timing of single steps: long frames are not sub-stepped.
    explicit TestLevel(const TDProtoList& records, SimEvents* events = nullptr, SimQueries* queries = nullptr)
        : TDLevel(records, events, queries)
    {
        maxWorldStep = 1.0e9f;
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
