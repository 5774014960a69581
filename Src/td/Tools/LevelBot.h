// A player without hands for headless runs: it watches a level and acts only
// through the operations a player has on the map (build on a spot, upgrade, sell,
// buy a spot, cast a spell, call a wave early, answer the gem offer). Strategies:
// "none" (does nothing), "greedy" (cheapest useful tower on the free spot nearest
// the route, upgrades when gold allows), seeded variants of greedy for the search,
// and "script" (a timed build order read from text).
#pragma once

#include "td/Sim/TargetMode.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class TDLevel;
class TDProto;
class TDSpot;

namespace tdtools
{
class LevelBot
{
public:
    enum class Kind
    {
        None,
        Greedy,
        Script,
    };

    // How a greedy variant plays; variant 0 is plain greedy.
    struct Style
    {
        double upgradeChance = 0.0;  // chance of upgrading before building when both are possible
        double randomTowerChance = 0.0; // chance of a random useful tower instead of the cheapest
        double spotJitter = 0.0;     // pixels of noise on the spots' distance to the route
        bool castSpells = true;
        bool callEarly = false;
        bool buySpots = true;
        // Whom the towers it builds shoot.
        TargetMode targetMode = TargetMode::First;
    };

    // One timed action of a scripted build order.
    struct Action
    {
        enum Op
        {
            Build,
            Upgrade,
            Sell,
            BuySpot,
            Cast,
            Early,
        } op = Build;
        double at = 0.0;    // world seconds ("early": the wave index instead)
        int spot = 0;       // spot index (build, upgrade, sell, buyspot) or spell index
        int value = 0;      // tower id (build) or level (upgrade)
        float x = 0.0f, y = 0.0f;
        bool done = false;
    };

    // Parses a build order, one action a line: "TIME build SPOT TOWER",
    // "TIME upgrade SPOT LEVEL", "TIME sell SPOT", "TIME buyspot SPOT",
    // "TIME cast SPELL X Y", "early WAVE X Y" (call once when the next wave index
    // reaches WAVE and the hint shows). '#' starts a comment. False with a message
    // naming the line on a line it cannot read.
    static bool ParseScript(std::string_view text, std::vector<Action>& actions, std::string& error);

    LevelBot(TDLevel& level, Kind kind, std::vector<int> towerIds, uint32_t variantSeed = 0);
    void setScript(std::vector<Action> actions) { mScript = std::move(actions); }

    // Called before every tick with the world time played so far.
    void act(double worldTime);
    // Takes over a level resumed at the tick as if it had played it from tick 0 on:
    // the decision and cast times fall where they would have, and the script's
    // timed actions before it count as done ("early" ones once their wave has come).
    // Plain greedy, none and script then play on exactly as in one run; the seeded
    // variants draw from a generator the save does not keep.
    void resumeAt(int64_t tick);

private:
    void greedy(double worldTime);
    void script(double worldTime);
    void castSpells();
    bool affordable(float price) const;
    void rankSpots();
    bool tryBuild();
    bool tryUpgrade();
    bool tryBuySpot();

    TDLevel& mLevel;
    Kind mKind;
    Style mStyle;
    std::mt19937 mRandom;
    std::vector<const TDProto*> mOffer;  // base tower records the player may build
    std::vector<const TDProto*> mUseful; // the attacking ones among them
    std::vector<TDSpot*> mSpotOrder;     // nearest the route first
    std::vector<Action> mScript;
    double mNextDecision = 0.0;
    double mNextCast = 0.0;
    bool mRanked = false;
};
} // namespace tdtools
