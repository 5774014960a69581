// The waves of an endless map: read from the level's "endless" element, and made
// one at a time when the previous one is over. A wave is a pure function of the
// rules, the episode, its number and the level's seed, so that a save or a replay
// plays the same waves again.
#pragma once

#include <cstdint>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

struct EndlessKind
{
    int32_t id = 0;
    // What one unit takes out of a wave's budget.
    float cost = 1.0f;
    // The first wave it may come in.
    int32_t from = 1;
    // Flyers and units with special abilities: never before the rules' specialsFrom.
    bool special = false;
    // Comes only in boss waves, before the escort.
    bool boss = false;
};

struct EndlessRules
{
    float budget = 60.0f;        // wave 1's budget
    float growth = 1.12f;        // each wave's budget is the previous one's x growth
    int32_t bossEvery = 10;      // every such wave brings bosses
    float bossShare = 0.5f;      // of a boss wave's budget spent on bosses (at least one)
    int32_t specialsFrom = 5;    // special kinds mix in from this wave
    int32_t breatherEvery = 5;   // after every such wave the next one waits longer
    int32_t breather = 12;       // the extra seconds of that wait
    int32_t timeout = 4;         // seconds between a wave's start and its first unit
    float length = 30.0f;        // seconds over which a wave's units leave their spawn
    // A wave's budget above this buys tougher units instead of more (0: no limit), so
    // that a late wave is a crowd of hundreds, not of thousands.
    float crowd = 0.0f;
    float award = 10.0f;         // the wipe award of wave 1; grows by awardStep a wave
    float awardStep = 2.0f;
    int32_t kindsPerWave = 3;    // a wave draws from at most this many kinds
    std::vector<int32_t> spawns; // spawn points a wave may start from (empty: the first one)
    std::vector<EndlessKind> cast;

    // Reads the element's attributes and its "kind" children; a kind with a cost of
    // 0 or less is left out (it would fill a budget for ever).
    static EndlessRules Load(const tinyxml2::XMLElement& element);
    bool usable() const;
};

// The lanes (entry "y") endless units walk in turn: on the road's middle and beside it.
inline constexpr float kEndlessLanes[] = {-65.0f, -40.0f, -90.0f};

struct EndlessUnit
{
    int32_t id = 0;
    float x = 0.0f; // timeline, 45 = one second
    float y = -65.0f;
    bool operator==(const EndlessUnit&) const = default;
};

struct EndlessWave
{
    int32_t spawn = -1;
    int32_t timeout = 0;
    int32_t award = 0;
    float budget = 0.0f;   // what the wave could spend
    float spent = 0.0f;    // on units counted at their cost before the health scale
    float health = 1.0f;   // every unit's health is its record's times this
    std::vector<EndlessUnit> units;
};

// The score of a run: its kill gold and 100 for every wave survived.
inline int EndlessScore(int killGold, int wavesSurvived)
{
    return killGold + 100 * wavesSurvived;
}

// Wave n (from 1) of an endless run.
EndlessWave MakeEndlessWave(const EndlessRules& rules, int32_t episode, int32_t n, uint32_t seed);
// The budget wave n gets: budget x growth^(n-1).
float EndlessBudget(const EndlessRules& rules, int32_t n);
