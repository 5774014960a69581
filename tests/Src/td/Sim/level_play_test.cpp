// A whole level played without a window: a scripted build order from the first
// frame to the result, checked exactly, repeatable with a seed, and the same at
// every speed and frame rate.
#include "tests/Src/td/Sim/PlayLevelFixture.h"
#include "CombatTestSupport.h"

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
    int64_t ticks = 0;
    uint64_t world = 0;

    bool operator==(const Outcome& o) const
    {
        return state == o.state && lives == o.lives && gold == o.gold && gems == o.gems && stars == o.stars &&
               kills == o.kills && combo == o.combo && actionsDone == o.actionsDone &&
               conversions == o.conversions && ticks == o.ticks && world == o.world;
    }
};

void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "state " << int(o.state) << " lives " << o.lives << " gold " << o.gold << " gems " << o.gems << " stars "
        << o.stars << " kills " << o.kills << " combo " << o.combo << " actions " << o.actionsDone
        << " conversions " << o.conversions << " ticks " << o.ticks << " world " << o.world;
}

// A player who acts at fixed world times: before each tick it gives the commands
// whose time has come, and accepts every gem offer at once.
class ScriptedPlayer : public TickListener
{
public:
    explicit ScriptedPlayer(Outcome& outcome) : mOutcome(outcome) {}

    void beforeTick(TDLevel& level) override
    {
        // Nobody reads what the level reports here: it goes before every tick.
        level.events().clear();
        namespace lc = level_cmd;
        const double world = static_cast<double>(level.tickCount()) * static_cast<double>(TDLevel::kTick);
        auto act = [&](const LevelCommand& command) {
            const bool ok = level.apply(command);
            if (level.screenState == ScreenState::ConvertGemsDialog)
            {
                mOutcome.conversions += 1;
                return level.apply(lc::AnswerGems{true}) && ok;
            }
            return ok;
        };
        const struct
        {
            double at;
            std::vector<LevelCommand> commands;
        } script[] = {
            {0.0, {lc::Build{0, 200}}},
            {0.0, {lc::Build{1, 210}}},
            {7.0, {lc::CastSpell{0, 300.0f, 300.0f}}},
            {9.0, {lc::Sell{1}, lc::Build{1, 250}}},
            {22.0, {lc::BuySpot{2}, lc::Build{2, 210}}},
            {35.0, {lc::Upgrade{0, 1}}},
        };
        for (size_t i = mNext; i < std::size(script) && world >= script[i].at - 1e-6; ++i, ++mNext)
        {
            bool ok = true;
            for (const LevelCommand& command : script[i].commands)
                ok = act(command) && ok;
            mOutcome.actionsDone += ok ? 1 : 0;
        }
        if (!mCalledEarly && level.waveManager.nextWaveIndex >= 2 && level.waveHint.shown())
        {
            mCalledEarly = true;
            mOutcome.actionsDone += act(lc::CallWave{500.0f, 300.0f}) ? 1 : 0;
        }
    }

private:
    Outcome& mOutcome;
    size_t mNext = 0;
    bool mCalledEarly = false;
};

struct PlayedLevel
{
    TDProtoList records = MakeCombatRecords(kPlayUnits, kPlayTowers, kCombatAmmo);
    TDLevel level{records};
    Outcome outcome;
    ScriptedPlayer player{outcome};

    PlayedLevel(float speed, uint32_t seed)
    {
        level.setSeed(seed);
        level.loadLevelText(PlayLevel(), "play");
        level.setSpells({TDSpellEntry{"", "", 3001, 1}});
        level.gameSpeed = speed;
        level.setTickListener(&player);
    }
    bool running() const
    {
        return level.screenState == ScreenState::Playing || level.screenState == ScreenState::ConvertGemsDialog;
    }
    const Outcome& finish()
    {
        outcome.state = level.screenState;
        outcome.lives = level.lives;
        outcome.gold = level.stats.gold;
        outcome.gems = level.stats.gemsCount;
        outcome.stars = level.result.stars;
        outcome.kills = level.result.kills;
        outcome.combo = level.result.combo;
        outcome.ticks = level.tickCount();
        outcome.world = level.worldHash();
        return outcome;
    }
};

// Plays the level at a game speed in frames of dt.
Outcome Play(float speed, float dt, uint32_t seed = 11)
{
    PlayedLevel played(speed, seed);
    for (int frame = 0; frame < 400000 && played.running(); ++frame)
        played.level.update(dt);
    return played.finish();
}
} // namespace

TEST(LevelPlay, AScriptedLevelPlaysToItsResult)
{
    const Outcome outcome = Play(1.0f, 1.0f / 60.0f);
    Outcome expected = outcome;
    expected.state = ScreenState::VictoryResult;
    expected.lives = 25.0f;
    expected.gold = 279;
    expected.gems = 16;
    expected.stars = 3;
    expected.kills = 181;
    expected.combo = 9;
    // Two builds, the spell, the sale with its new tower, the bought spot with its
    // tower, the upgrade and the early call; the upgrade and the tower on the
    // bought spot needed gems, converted on the offer.
    expected.actionsDone = 7;
    expected.conversions = 2;
    EXPECT_EQ(outcome, expected);
}

TEST(LevelPlay, TheSameSeedPlaysTheSameLevelAndAnotherSeedAnother)
{
    EXPECT_EQ(Play(1.0f, 1.0f / 60.0f), Play(1.0f, 1.0f / 60.0f));
    EXPECT_NE(Play(1.0f, 1.0f / 60.0f, 11).world, Play(1.0f, 1.0f / 60.0f, 12).world);
}

// The speed changes how many ticks a second of play runs, the frame rate how they
// fall into frames: neither changes what happens.
TEST(LevelPlay, EverySpeedAndFrameRateEndsTheSame)
{
    const Outcome reference = Play(1.0f, 1.0f / 60.0f);
    for (float speed : {1.0f, 2.0f, 3.0f})
        for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f})
            EXPECT_EQ(Play(speed, dt), reference) << "speed " << speed << " frame " << dt;
}

TEST(LevelPlay, TwoLevelsInOneProcessPlayAsEachAlone)
{
    const Outcome aloneA = Play(1.0f, 1.0f / 60.0f, 11);
    const Outcome aloneB = Play(2.0f, 1.0f / 30.0f, 29);
    PlayedLevel a(1.0f, 11);
    PlayedLevel b(2.0f, 29);
    for (int frame = 0; frame < 400000 && (a.running() || b.running()); ++frame)
    {
        if (a.running())
            a.level.update(1.0f / 60.0f);
        if (b.running())
            b.level.update(1.0f / 30.0f);
    }
    EXPECT_EQ(a.finish(), aloneA);
    EXPECT_EQ(b.finish(), aloneB);
}

// A frame that took too long runs at most kMaxTicksPerFrame ticks: the rest of the
// stall is dropped, not caught up later.
TEST(LevelPlay, AStallRunsAtMostTheTickCapAndIsNotCaughtUp)
{
    PlayedLevel played(1.0f, 11);
    played.level.update(2.0f);
    EXPECT_EQ(played.level.tickCount(), TDLevel::kMaxTicksPerFrame);
    played.level.update(1.0f / 60.0f);
    EXPECT_EQ(played.level.tickCount(), TDLevel::kMaxTicksPerFrame + 1);
}
