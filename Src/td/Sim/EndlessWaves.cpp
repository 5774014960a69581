/*
 * Reads the rules of an endless map from an XML element, forcing every number into a bounded
 * range, and builds each wave from those rules alone. MakeEndlessWave seeds a fresh generator from
 * the episode, the wave number and the level's seed. It derives the budget, award and wait from
 * the wave number and keeps only the kinds allowed so far. A boss wave spends a share on bosses,
 * then up to kindsPerWave open kinds are drawn and units are bought from them while they fit. The
 * bought units are then laid out on a timeline, bosses first and the escort after them across the
 * lanes.
 */
#include "td/Sim/EndlessWaves.h"

#include "td/Sim/Fnv1a.h"
#include "td/Sim/LevelRandom.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

namespace
{
// Parses decimal integers separated by commas and clamps each to plus or minus a million. Parsing
// stops at the first token strtol cannot read, so "3,x,5" gives {3}. A null or empty text gives an
// empty list.
std::vector<int32_t> IdList(const char* text)
{
    std::vector<int32_t> ids;
    while (text && *text)
    {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (end == text)
            break;
        ids.push_back(static_cast<int32_t>(std::clamp<long>(value, -1000000L, 1000000L)));
        text = *end == ',' ? end + 1 : end;
    }
    return ids;
}

// Only NaN and the infinities take the fallback, and the fallback is returned unclamped; a finite
// value is clamped, so Finite(9, 1.12, 1, 4) is 4.
float Finite(float value, float fallback, float lo, float hi)
{
    return std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
}

// Each wave has a generator of its own, so that wave n does not depend on how the
// waves before it were drawn.
uint32_t WaveSeed(int32_t episode, int32_t n, uint32_t seed)
{
    // The hash runs over the raw bytes of the three ints, and its high half is folded into the low
    // half so that all 64 bits reach the 32-bit seed.
    const int32_t words[] = {episode, n, static_cast<int32_t>(seed)};
    const uint64_t hash = Fnv1a(kFnv1aStart, std::string_view(reinterpret_cast<const char*>(words), sizeof words));
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

size_t Pick(LevelRandom& random, size_t count)
{
    // Every caller checks that the list is non-empty, because count - 1 would wrap for 0. The min
    // keeps the index below count even if the product reaches count. For example, count 3 and a
    // draw of 0.7 give 2.1, so index 2.
    return std::min(count - 1, static_cast<size_t>(random.next01() * static_cast<float>(count)));
}
} // namespace

EndlessRules EndlessRules::Load(const tinyxml2::XMLElement& element)
{
    EndlessRules rules;
    // tinyxml2 leaves the member untouched when an attribute is missing or unreadable, so the
    // defaults of EndlessRules stand until the clamps below.
    element.QueryFloatAttribute("budget", &rules.budget);
    element.QueryFloatAttribute("growth", &rules.growth);
    element.QueryIntAttribute("boss_every", &rules.bossEvery);
    element.QueryFloatAttribute("boss_share", &rules.bossShare);
    element.QueryIntAttribute("specials_from", &rules.specialsFrom);
    element.QueryIntAttribute("breather_every", &rules.breatherEvery);
    element.QueryIntAttribute("breather", &rules.breather);
    element.QueryIntAttribute("timeout", &rules.timeout);
    element.QueryFloatAttribute("length", &rules.length);
    element.QueryFloatAttribute("crowd", &rules.crowd);
    element.QueryFloatAttribute("award", &rules.award);
    element.QueryFloatAttribute("award_step", &rules.awardStep);
    element.QueryIntAttribute("kinds_per_wave", &rules.kindsPerWave);
    // Far from the int and float ranges, so that the sums below stay defined.
    rules.budget = Finite(rules.budget, 60.0f, 0.0f, 1.0e6f);
    rules.growth = Finite(rules.growth, 1.12f, 1.0f, 4.0f);
    rules.bossShare = Finite(rules.bossShare, 0.5f, 0.0f, 1.0f);
    rules.length = Finite(rules.length, 30.0f, 0.0f, 3600.0f);
    rules.crowd = Finite(rules.crowd, 0.0f, 0.0f, 1.0e6f);
    rules.award = Finite(rules.award, 10.0f, 0.0f, 1.0e6f);
    rules.awardStep = Finite(rules.awardStep, 2.0f, 0.0f, 1.0e6f);
    rules.bossEvery = std::clamp(rules.bossEvery, 0, 1000000);
    // At least wave 1, so the specialsFrom test always has a reachable wave; kindsPerWave of at
    // least 1 lets every wave draw some kind.
    rules.specialsFrom = std::clamp(rules.specialsFrom, 1, 1000000);
    rules.breatherEvery = std::clamp(rules.breatherEvery, 0, 1000000);
    rules.breather = std::clamp(rules.breather, 0, 3600);
    rules.timeout = std::clamp(rules.timeout, 0, 3600);
    rules.kindsPerWave = std::clamp(rules.kindsPerWave, 1, 64);
    rules.spawns = IdList(element.Attribute("spawns"));
    for (const tinyxml2::XMLElement* item = element.FirstChildElement("kind"); item; item = item->NextSiblingElement("kind"))
    {
        EndlessKind kind;
        item->QueryIntAttribute("id", &kind.id);
        item->QueryFloatAttribute("cost", &kind.cost);
        item->QueryIntAttribute("from", &kind.from);
        item->QueryBoolAttribute("special", &kind.special);
        item->QueryBoolAttribute("boss", &kind.boss);
        // The negated comparison also drops a NaN cost, because NaN > 0 is false; an infinite cost
        // is dropped as well.
        if (!(kind.cost > 0.0f) || !std::isfinite(kind.cost))
            continue;
        rules.cast.push_back(kind);
    }
    return rules;
}

bool EndlessRules::usable() const
{
    // False when the cast is empty or holds only bosses. Such rules would leave the empty-order
    // fallback of MakeEndlessWave without a unit.
    return std::any_of(cast.begin(), cast.end(), [](const EndlessKind& kind) { return !kind.boss; });
}

float EndlessBudget(const EndlessRules& rules, int32_t n)
{
    // Capped so that a run far beyond any player's reach still makes finite waves.
    const double value = static_cast<double>(rules.budget) * std::pow(static_cast<double>(rules.growth), std::max(n - 1, 0));
    return static_cast<float>(std::min(value, 1.0e7));
}

EndlessWave MakeEndlessWave(const EndlessRules& rules, int32_t episode, int32_t n, uint32_t seed)
{
    LevelRandom random;
    random.seed(WaveSeed(episode, n, seed));

    EndlessWave wave;
    wave.budget = EndlessBudget(rules, n);
    // Truncated toward zero; with the defaults wave 5 gets 10 + 2 x 4 = 18.
    wave.award = static_cast<int32_t>(rules.award + rules.awardStep * static_cast<float>(n - 1));
    wave.timeout = rules.timeout;
    // With breatherEvery 5, waves 6, 11, 16 and so on get the extra seconds, and wave 1 never
    // does.
    if (rules.breatherEvery > 0 && n > 1 && (n - 1) % rules.breatherEvery == 0)
        wave.timeout += rules.breather;
    // Without a spawn list the wave keeps spawn -1.
    if (!rules.spawns.empty())
        wave.spawn = rules.spawns[Pick(random, rules.spawns.size())];

    std::vector<const EndlessKind*> open, bosses;
    for (const EndlessKind& kind : rules.cast)
    {
        // A kind stays out until its own first wave and, if special, until specialsFrom as well.
        if (kind.from > n || (kind.special && n < rules.specialsFrom))
            continue;
        (kind.boss ? bosses : open).push_back(&kind);
    }
    // Past the crowd the units get tougher, not more.
    const float crowd = rules.crowd > 0.0f ? std::min(wave.budget, rules.crowd) : wave.budget;
    // With budget 600 and crowd 200, the units are bought from 200 and each gets 3x health. A
    // budget of 0 leaves health at 1.
    if (crowd > 0.0f)
        wave.health = wave.budget / crowd;
    // Units are bought from the capped amount, not the full budget.
    float left = crowd;
    // The units in the order they leave; placed on the timeline below.
    std::vector<const EndlessKind*> order;
    // Bosses come only when the wave number is a multiple of bossEvery and a boss kind is already
    // allowed.
    if (rules.bossEvery > 0 && n % rules.bossEvery == 0 && !bosses.empty())
    {
        const EndlessKind& boss = *bosses[Pick(random, bosses.size())];
        // With crowd 200, share 0.5 and boss cost 30, 100 / 30 gives 3 bosses. A boss that costs
        // more than its share still comes once. left can then go below zero, and no escort is
        // bought.
        const int count = std::max(1, static_cast<int>(crowd * rules.bossShare / boss.cost));
        for (int i = 0; i < count; ++i)
            order.push_back(&boss);
        left -= static_cast<float>(count) * boss.cost;
    }
    // A few kinds of the open ones, drawn without repeats.
    std::vector<const EndlessKind*> chosen;
    while (!open.empty() && static_cast<int32_t>(chosen.size()) < rules.kindsPerWave)
    {
        const size_t at = Pick(random, open.size());
        chosen.push_back(open[at]);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // The bosses occupy the front of order, so this index is also their count.
    const size_t escortFrom = order.size();
    while (!chosen.empty())
    {
        const size_t at = Pick(random, chosen.size());
        // A kind that no longer fits is dropped for good. The loop ends once every chosen kind
        // costs more than what is left.
        if (chosen[at]->cost > left)
        {
            chosen.erase(chosen.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        order.push_back(chosen[at]);
        left -= chosen[at]->cost;
    }
    // Wave 1 of a thin budget still brings someone.
    if (order.empty())
    {
        // The fallback ignores the from and special gates and the budget, so spent can exceed
        // crowd.
        const EndlessKind* cheapest = nullptr;
        for (const EndlessKind& kind : rules.cast)
            if (!kind.boss && (!cheapest || kind.cost < cheapest->cost))
                cheapest = &kind;
        if (cheapest)
        {
            order.push_back(cheapest);
            left -= cheapest->cost;
        }
    }
    wave.spent = crowd - left;

    // The escort leaves over `length` seconds on the three lanes in turn, closer
    // together the more there are; bosses lead, apart.
    const size_t escort = order.size() - escortFrom;
    // The spacing is in timeline units, and 45 is one second. With length 30, 10 escorts give 135,
    // which is clamped to 30; 50 give 27; 500 give 2.7, which is raised to 4.
    const float every = escort > 0 ? std::clamp(rules.length * 45.0f / static_cast<float>(escort), 4.0f, 30.0f) : 0.0f;
    wave.units.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i)
    {
        EndlessUnit unit;
        unit.id = order[i]->id;
        if (i < escortFrom)
        {
            // The bosses stand 90 apart (two seconds) on the middle lane.
            unit.x = 90.0f * static_cast<float>(i);
            unit.y = -65.0f;
        }
        else
        {
            const size_t k = i - escortFrom;
            // The escort starts one second in when there are bosses, at 0 otherwise. The lanes
            // cycle -65, -40, -90, -65 and so on.
            unit.x = (escortFrom > 0 ? 45.0f : 0.0f) + every * static_cast<float>(k);
            unit.y = kEndlessLanes[k % std::size(kEndlessLanes)];
        }
        wave.units.push_back(unit);
    }
    return wave;
}
