// Helpers of the combat tests: records with towers and ammunition, a level on the
// straight road with build spots, units standing where a test puts them.
#pragma once

#include "SimTestSupport.h"

#include "td/Sim/LinkGeometry.h"
#include "td/Sim/TDBullet.h"
#include "td/Sim/TDTower.h"

namespace combattest
{
using namespace simtest;

inline TDProtoList MakeCombatRecords(const std::string& units, const std::string& towers, const std::string& ammo,
                                     SpriteFrames frames = kTestFrames)
{
    tinyxml2::XMLDocument document;
    const std::string text =
        "<data><units>" + units + "</units><towers>" + towers + "</towers><ammo>" + ammo + "</ammo></data>";
    document.Parse(text.c_str());
    return TDProtoList::BuildProtoList(*document.FirstChildElement("data"), [frames](const tinyxml2::XMLElement&) {
        return TDProtoList::Sprite{nullptr, frames};
    });
}

// Units that stand still (speed 0) unless said otherwise.
inline const char* kCombatUnits =
    "<unit id='1' health='100' speed='0' cost='10' strength='1' fps='10'/>"
    "<unit id='2' health='100' speed='0' cost='10' strength='1' fps='10' air='1'/>"
    "<unit id='3' health='100' speed='0' cost='10' strength='1' fps='10' ice='1'/>"
    "<unit id='4' health='100' speed='0' cost='10' strength='1' fps='10' fire_dmg_only='1'/>"
    "<unit id='5' health='100' speed='1' cost='10' strength='1' fps='10' blocktower='1' r='100'/>"
    "<unit id='6' health='100' speed='1' cost='10' strength='1' fps='10' debufftower='1' r='100'/>"
    "<unit id='8' health='100' speed='0' cost='10' strength='1' fps='10' healer='1' r='200' cooldown='1'/>"
    "<unit id='9' health='100' speed='0' cost='10' strength='1' fps='10' regen='1' cooldown='1'/>"
    "<unit id='10' health='100' speed='20' cost='10' strength='1' fps='10'/>"
    "<unit id='12' health='100' speed='0' cost='10' strength='1' fps='10' poisonImmun='1'/>";

inline const char* kCombatTowers =
    // Homing, rotating; a level 1 record.
    "<unit type='1' id='100' cost='100' strength='10' cooldown='1' r='200' speed='300' aimed='1' rotating='1'"
    " fps='10' ammoid='2000'>"
    "<unit type='1' id='101' parent='100' level='1' cost='120' strength='20' cooldown='0.5' r='240' speed='300'"
    " aimed='1' rotating='1' fps='10' ammoid='2000'/></unit>"
    // Straight shot with splash.
    "<unit type='1' id='110' cost='100' strength='40' cooldown='1' r='400' speed='400' rotating='1' fps='10'"
    " ammoid='2100' splash='1'/>"
    // Instant poison.
    "<unit type='1' id='120' cost='100' strength='5' cooldown='1' r='400' speed='-1' rotating='1' fps='10'"
    " ammoid='2000' dot='1'/>"
    // Instant capture.
    "<unit type='1' id='130' cost='100' strength='0' cooldown='1' r='600' speed='-1' fps='10' ammoid='2000'"
    " teleportEnemy='1'/>"
    "<unit type='1' id='140' cost='160' strength='10' cooldown='1' r='200' speed='300' aimed='1' rotating='1'"
    " fps='10' ammoid='2000'/>"
    "<unit type='1' id='150' cost='100' strength='10' cooldown='1' r='200' speed='300' aimed='1' rotating='1'"
    " fps='10' ammoid='2000' air='1'/>"
    // Fire ammunition; stun; hold.
    "<unit type='1' id='160' cost='100' strength='10' cooldown='1' r='400' speed='-1' rotating='1' fps='10'"
    " ammoid='2001'/>"
    "<unit type='1' id='170' cost='100' strength='0' cooldown='1' r='400' speed='-1' rotating='1' fps='10'"
    " ammoid='2000' hold='1'/>"
    "<unit type='1' id='180' cost='100' strength='10' cooldown='1' r='400' speed='-1' rotating='1' fps='10'"
    " ammoid='2000' firesplash='1'/>";

inline const char* kCombatAmmo = "<unit id='2000' r='40'/>"
                                 "<unit id='2100' r='60' onHit='boom'/>"
                                 "<unit id='2001' r='40'/>"
                                 // Spells: a lingering splash with stun, a hold.
                                 "<unit id='3001' strength='10' speed='5' r='100' splash='1' stun='1' cooldown='20'/>"
                                 "<unit id='3002' strength='0' speed='2' r='100' hold='1' cooldown='5'/>";

// Every popup, beam and loop stop the level reports, besides what RecordingEvents
// keeps, and the particle effects with where they play.
class CombatEvents : public RecordingEvents
{
public:
    // Particle effects with where they play and how they are turned.
    struct Effect
    {
        std::string name;
        float x = 0.0f, y = 0.0f;
        bool turned = false;
        float degrees = 0.0f;
    };
    const std::vector<Effect>& effects()
    {
        read();
        return mEffects;
    }
    const Effect* findEffect(const std::string& name)
    {
        for (const Effect& effect : effects())
            if (effect.name == name)
                return &effect;
        return nullptr;
    }

protected:
    void record(const LevelEvent& event) override
    {
        RecordingEvents::record(event);
        namespace ev = level_event;
        if (const auto* e = std::get_if<ev::Effect>(&event))
            mEffects.push_back({std::string(e->name), e->x, e->y, false, 0.0f});
        else if (const auto* e = std::get_if<ev::TurnedEffect>(&event))
            mEffects.push_back({std::string(e->name), e->x, e->y, true, e->degrees});
        else if (const auto* e = std::get_if<ev::Popup>(&event))
            mLog.push_back("popup" + std::to_string(static_cast<int>(e->type)) + " " + std::string(e->text));
        else if (std::holds_alternative<ev::BeamStart>(event))
            mLog.push_back("beam");
        else if (const auto* e = std::get_if<ev::LoopStop>(&event))
            mLog.push_back("stop " + std::to_string(e->handle));
        else if (const auto* e = std::get_if<ev::GemOffer>(&event))
            mLog.push_back("convert " + std::to_string(e->gems));
    }

private:
    std::vector<Effect> mEffects;
};

// A road level whose wave places the given units at time 0, with open spots.
inline std::string ArenaLevel(const std::vector<int>& unitIds, const std::string& spots)
{
    std::string wave = "<wave>";
    for (int id : unitIds)
        wave += "<e id='" + std::to_string(id) + "' y='-65'/>";
    wave += "</wave><wave timeout='1000'><e id='1'/></wave>";
    return RoadLevel(wave, "<spots>" + spots + "</spots>");
}

inline std::string Spot(float x, float y, const std::string& params = {})
{
    return "<spot x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'>" + params + "</spot>";
}

struct Arena
{
    TDProtoList records;
    CombatEvents events;
    TestLevel level;

    explicit Arena(const std::vector<int>& unitIds, const std::string& spots = Spot(500, 300))
        : Arena(unitIds, spots, MakeCombatRecords(kCombatUnits, kCombatTowers, kCombatAmmo))
    {
    }
    // With records of the test's own.
    Arena(const std::vector<int>& unitIds, const std::string& spots, TDProtoList ownRecords)
        : records(std::move(ownRecords)), level(records, &events)
    {
        level.loadLevelText(ArenaLevel(unitIds, spots), "arena");
        RunUntil(level, [&] {
            if (level.waveManager.units.size() != unitIds.size())
                return false;
            for (const auto& unit : level.waveManager.units)
                if (!unit->placed)
                    return false;
            return true;
        });
        level.stats.gold = 10000;
    }

    TDUnit& unit(size_t i) { return *level.waveManager.units[i]; }

    // Puts a unit at a point (it stays there until the level moves it).
    TDUnit& place(size_t i, float x, float y)
    {
        TDUnit& u = unit(i);
        u.x = u.drawX = u.prevX = x;
        u.y = u.drawY = u.prevY = y;
        return u;
    }

    // Puts a unit on the road (y = 100) where it stays while the level runs: the
    // progress on the link whose sampled position is x.
    TDUnit& onRoad(size_t i, float x)
    {
        TDUnit& u = unit(i);
        float low = 0.0f, high = 1.0f;
        for (int step = 0; step < 40; ++step)
        {
            const float mid = (low + high) / 2.0f;
            float px = 0.0f, py = 0.0f;
            positionOnLink(mid, *u.samples, px, py);
            (px < x ? low : high) = mid;
        }
        u.linkProgress = low;
        float px = 0.0f, py = 0.0f;
        positionOnLink(low, *u.samples, px, py);
        place(i, px, py);
        return u;
    }

    TDTower& build(int id, size_t spot = 0)
    {
        TDTower* tower = level.build(*level.towerRecord(id), *level.spots[spot]);
        return *tower;
    }

    // Advances the world by n frames of dt.
    void run(int n, float dt = 0.01f)
    {
        for (int i = 0; i < n; ++i)
            level.update(dt);
    }
};
} // namespace combattest
