// A whole level played without a window: a scripted build order from the first
// frame to the result, checked exactly, repeatable with a seed, and the same when
// long frames are split into sub-steps.
#include "CombatTestSupport.h"

#include "Quorrel/Core/Base/Random.h"
#include "td/Data/TDProto.h"
#include "td/Sim/TDSpot.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace combattest;

namespace
{
const char* kPlayUnits =
    "<unit id='1' health='60' speed='40' cost='5' strength='1' fps='10' dropChance='100'/>"
    "<unit id='2' health='80' speed='50' cost='8' strength='2' fps='10' air='1'/>"
    "<unit id='3' health='300' speed='25' cost='20' strength='3' fps='10'/>";

const char* kPlayTowers =
    "<unit type='1' id='200' cost='100' strength='25' cooldown='0.6' r='300' speed='400' aimed='1' rotating='1'"
    " fps='20' ammoid='2000'>"
    "<unit type='1' id='201' parent='200' level='1' cost='120' strength='40' cooldown='0.5' r='320' speed='400'"
    " aimed='1' rotating='1' fps='20' ammoid='2000'/></unit>"
    "<unit type='1' id='210' cost='100' strength='45' cooldown='1.2' r='360' speed='350' rotating='1' fps='20'"
    " ammoid='2100' splash='1'/>"
    "<unit type='1' id='250' cost='80' strength='30' cooldown='0.7' r='300' speed='400' aimed='1' rotating='1'"
    " fps='20' ammoid='2000' air='1'/>";

std::string PlayLevel()
{
    std::string waves = "<wave timeout='2'>";
    for (int i = 0; i < 8; ++i)
        waves += "<e id='1' x='" + std::to_string(i * 40) + "' y='-65'/>";
    waves += "</wave><wave timeout='6' wipeAward='20'>";
    for (int i = 0; i < 6; ++i)
        waves += "<e id='1' x='" + std::to_string(i * 30) + "' y='-45'/>";
    waves += "<e id='2' x='60' y='-65'/><e id='2' x='120' y='-85'/></wave><wave timeout='10'>";
    for (int i = 0; i < 10; ++i)
        waves += "<e id='" + std::string(i % 3 == 2 ? "3" : "1") + "' x='" + std::to_string(i * 35) + "' y='-65'/>";
    waves += "</wave>";
    return "<map><budget>300</budget><points>"
           "<p id='0' x='0' y='300'><param name='spawn' value='1'/></p>"
           "<p id='1' x='500' y='300'/>"
           "<p id='2' x='1000' y='300'><param name='goal' value='1'/></p>"
           "</points><links><l sid='0' eid='1' anchor_x='250' anchor_y='260'/>"
           "<l sid='1' eid='2' anchor_x='750' anchor_y='340'/></links>"
           "<spots><spot x='250' y='220'/><spot x='500' y='370'/>"
           "<spot x='750' y='220'><param name='cost_gold' value='50'/></spot></spots>"
           "<waves timeout='0'>" +
           waves + "</waves></map>";
}

struct Outcome
{
    ScreenState state = ScreenState::None;
    float lives = 0.0f;
    int gold = 0;
    int gems = 0;
    int stars = 0;
    int kills = 0;
    int combo = 0;
    int actionsDone = 0;
    int conversions = 0;

    bool operator==(const Outcome& o) const
    {
        return state == o.state && lives == o.lives && gold == o.gold && gems == o.gems && stars == o.stars &&
               kills == o.kills && combo == o.combo && actionsDone == o.actionsDone &&
               conversions == o.conversions;
    }
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "state " << int(o.state) << " lives " << o.lives << " gold " << o.gold << " gems " << o.gems << " stars "
        << o.stars << " kills " << o.kills << " combo " << o.combo << " actions " << o.actionsDone
        << " conversions " << o.conversions;
}

// Plays the level at a game speed in frames of dt, acting at fixed world times.
Outcome Play(float speed, float dt, uint32_t seed = 11)
{
    SeedRandom(seed);
    const TDProtoList records = MakeCombatRecords(kPlayUnits, kPlayTowers, kCombatAmmo);
    CombatEvents events;
    TDLevel level(records, &events);
    level.loadLevelText(PlayLevel(), "play");
    level.setSpells({TDSpellEntry{"", "", 3001, 1}});
    level.gameSpeed = speed;
    Outcome outcome;
    auto tower = [&](size_t spot) { return level.spots[spot]->tower; };
    struct Action
    {
        double at;
        std::function<bool()> run;
        bool done = false;
    };
    std::vector<Action> script = {
        {0.0, [&] { return level.build(*level.towerRecord(200), *level.spots[0]) != nullptr; }},
        {0.0, [&] { return level.build(*level.towerRecord(210), *level.spots[1]) != nullptr; }},
        {35.0, [&] { return tower(0) && level.upgradeToLevel(*tower(0), 1, 120.0f); }},
        {7.0, [&] { return level.castSpell(0, 300.0f, 300.0f); }},
        {9.0,
         [&] {
             if (!tower(1))
                 return false;
             level.sell(*tower(1));
             return level.build(*level.towerRecord(250), *level.spots[1]) != nullptr;
         }},
        {22.0,
         [&] {
             return level.buySpot(*level.spots[2]) &&
                    level.build(*level.towerRecord(210), *level.spots[2]) != nullptr;
         }},
    };
    bool calledEarly = false;
    double world = 0.0;
    auto running = [&] {
        return level.screenState == ScreenState::Playing || level.screenState == ScreenState::ConvertGemsDialog;
    };
    for (int frame = 0; frame < 200000 && running(); ++frame)
    {
        // The player accepts every gem offer, one frame after it opened.
        if (level.screenState == ScreenState::ConvertGemsDialog)
        {
            level.answerGemConversion(true);
            outcome.conversions += 1;
        }
        for (Action& action : script)
            if (!action.done && world >= action.at - 1e-6)
            {
                action.done = true;
                const bool ok = action.run();
                outcome.actionsDone += ok ? 1 : 0;
                if (getenv("PLAY_DEBUG"))
                    printf("action at %g: %d gold %d\n", action.at, ok, level.stats.gold);
            }
        if (!calledEarly && level.waveManager.nextWaveIndex >= 2 && level.waveHint.shown())
        {
            calledEarly = true;
            outcome.actionsDone += level.callWaveEarly(500.0f, 300.0f) ? 1 : 0;
        }
        level.update(dt);
        world += static_cast<double>(dt) * speed;
    }
    outcome.state = level.screenState;
    outcome.lives = level.lives;
    outcome.gold = level.stats.gold;
    outcome.gems = level.stats.gemsCount;
    outcome.stars = level.result.stars;
    outcome.kills = level.result.kills;
    outcome.combo = level.result.combo;
    return outcome;
}
} // namespace

TEST(LevelPlay, AScriptedLevelPlaysToItsResult)
{
    const Outcome outcome = Play(1.0f, 1.0f / 60.0f);
    Outcome expected;
    expected.state = ScreenState::VictoryResult;
    expected.lives = 25.0f;
    expected.gold = 279;
    expected.gems = 16;
    expected.stars = 3;
    expected.kills = 181;
    expected.combo = 9;
    // Two builds, the spell, the sale with its new tower and the early call; the
    // upgrade and the tower on the bought spot needed gems, converted on the offer.
    expected.actionsDone = 5;
    expected.conversions = 2;
    EXPECT_EQ(outcome, expected);
}

TEST(LevelPlay, TheSameSeedPlaysTheSameLevel)
{
    EXPECT_EQ(Play(1.0f, 1.0f / 60.0f), Play(1.0f, 1.0f / 60.0f));
}

TEST(LevelPlay, LongFramesAtDoubleSpeedEndLikeShortOnes)
{
    const Outcome shortFrames = Play(2.0f, 1.0f / 60.0f);
    const Outcome longFrames = Play(2.0f, 1.0f / 10.0f);
    EXPECT_EQ(longFrames, shortFrames);
}
