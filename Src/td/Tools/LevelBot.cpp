/*
 * Implements the headless bot: it parses a text build order into timed actions and plays a level
 * either by that script or greedily. The constructor picks the base tower records and, for a
 * nonzero seed, draws a variant style. act runs every tick; it first answers any gem dialog, then
 * hands over to script or greedy. Greedy ranks the spots once, then on fixed periods casts spells,
 * builds, buys spots or upgrades, all through level commands. resumeAt realigns the timers and
 * done flags after a resumed save.
 */
#include "td/Tools/LevelBot.h"

#include "td/Data/TDProto.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace tdtools
{
namespace
{
// How often the greedy bot looks at the map: a player does not act every frame,
// and deciding costs far more than a frame of the world.
constexpr double kDecisionPeriod = 0.25;
constexpr double kCastPeriod = 1.0;

// Accepts a word only when from_chars consumes all of it and the value is finite: "12" passes,
// while "12x", "" and "inf" fail.
bool ReadNumber(const std::string& word, double& out)
{
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}
} // namespace

bool LevelBot::ParseScript(std::string_view text, std::vector<Action>& actions, std::string& error)
{
    actions.clear();
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        number += 1;
        // Everything after '#' is dropped, so a line holding only a comment yields no words and is
        // skipped.
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        // Stores the message with the 1-based line number and returns false, which the caller
        // returns at once; actions then keep only the lines parsed before this one.
        auto fail = [&](const char* why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        std::vector<double> n;
        size_t first = 0;
        Action action;
        // An "early" line has no time word; its wave index comes from the numbers below, so its
        // arguments start at the second word.
        if (w[0] == "early")
        {
            action.op = Action::Early;
            first = 1;
        }
        else
        {
            // A timed line needs a nonnegative time and an action word, as in "12.5 build 3 7".
            if (w.size() < 2 || !ReadNumber(w[0], action.at) || action.at < 0.0)
                return fail("expected a time and an action");
            const std::string& op = w[1];
            if (op == "build")
                action.op = Action::Build;
            else if (op == "upgrade")
                action.op = Action::Upgrade;
            else if (op == "sell")
                action.op = Action::Sell;
            else if (op == "buyspot")
                action.op = Action::BuySpot;
            else if (op == "cast")
                action.op = Action::Cast;
            else
                return fail("unknown action (build, upgrade, sell, buyspot, cast, early)");
            first = 2;
        }
        for (size_t i = first; i < w.size(); ++i)
        {
            double value = 0.0;
            // The ±1e7 bound keeps every value within int range for the casts below.
            if (!ReadNumber(w[i], value) || std::fabs(value) > 1e7)
                return fail("expected a number");
            n.push_back(value);
        }
        // Argument counts indexed by Op in enum order: build 2, upgrade 2, sell 1, buyspot 1, cast
        // 3, early 3.
        static constexpr size_t kArgs[] = {2, 2, 1, 1, 3, 3};
        if (n.size() != kArgs[action.op])
            return fail("wrong number of arguments");
        // Every op takes at least one argument, so n[0] exists here. It is the spot, spell or wave
        // index and must not be negative; for "early 4 100 200" it becomes at = 4, with x = 100
        // and y = 200.
        if (n[0] < 0.0)
            return fail("negative index");
        if (action.op == Action::Early)
            action.at = n[0];
        else
            action.spot = static_cast<int>(n[0]);
        if (action.op == Action::Build || action.op == Action::Upgrade)
            action.value = static_cast<int>(n[1]);
        if (action.op == Action::Cast || action.op == Action::Early)
        {
            action.x = static_cast<float>(n[1]);
            action.y = static_cast<float>(n[2]);
        }
        actions.push_back(action);
    }
    return true;
}

// Offers every record of type 1 whose parent is not positive, restricted to the listed ids when
// any are given. A record counts as useful only with positive strength and r, air unset and no
// gold income.
LevelBot::LevelBot(TDLevel& level, Kind kind, std::vector<int> towerIds, uint32_t variantSeed)
    : mLevel(level), mKind(kind), mRandom(variantSeed)
{
    for (const auto& record : level.records())
    {
        if (record->type != 1 || record->parent > 0)
            continue;
        if (!towerIds.empty() && std::find(towerIds.begin(), towerIds.end(), record->id) == towerIds.end())
            continue;
        mOffer.push_back(record.get());
        if (record->strength > 0.0f && record->r > 0.0f && !record->air && record->goldIncome == 0)
            mUseful.push_back(record.get());
    }
    // The stable sort by cost keeps the records' order among equal costs; tryBuild takes the front
    // entry, which is the cheapest.
    std::stable_sort(mUseful.begin(), mUseful.end(), [](const TDProto* a, const TDProto* b) { return a->cost < b->cost; });
    // Seed 0 keeps the default Style, which is plain greedy. Any other seed draws each style field
    // from mRandom in a fixed order, so the same seed always gives the same variant.
    if (variantSeed != 0)
    {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        mStyle.upgradeChance = unit(mRandom);
        mStyle.randomTowerChance = unit(mRandom) * 0.8;
        mStyle.spotJitter = unit(mRandom) * 120.0;
        mStyle.castSpells = unit(mRandom) < 0.8;
        mStyle.callEarly = unit(mRandom) < 0.25;
        mStyle.buySpots = unit(mRandom) < 0.7;
        // The search may also use towers that only hit flyers or pay income.
        for (const TDProto* record : mOffer)
            if (std::find(mUseful.begin(), mUseful.end(), record) == mUseful.end() && record->strength > 0.0f &&
                unit(mRandom) < 0.5)
                mUseful.push_back(record);
        // Drawn apart from the style, so that each variant keeps the builds it made
        // before towers had modes and only adds a mode to them.
        std::mt19937 modes(variantSeed ^ 0x5bd1e995u);
        mStyle.targetMode = static_cast<TargetMode>(std::uniform_int_distribution<int32_t>(0, kTargetModeCount - 1)(modes));
    }
}

void LevelBot::resumeAt(int64_t tick)
{
    // The runner calls act before every tick from tick 0, so the periods (whole
    // numbers of ticks) fall on multiples of their tick counts.
    const auto seconds = [](int64_t at) { return static_cast<double>(at) * static_cast<double>(TDLevel::kTick); };
    const auto nextTime = [&](double period) {
        // every is the period in ticks, and next rounds tick up to a multiple of it: with every
        // 15, tick 40 gives 45 and tick 45 stays 45.
        const int64_t every = std::llround(period / static_cast<double>(TDLevel::kTick));
        const int64_t next = (tick + every - 1) / every * every;
        // Half a tick early: the first act at or after it runs.
        return seconds(next) - 0.5 * static_cast<double>(TDLevel::kTick);
    };
    mNextDecision = nextTime(kDecisionPeriod);
    mNextCast = nextTime(kCastPeriod);
    // Early actions count as done once the next wave index has passed their wave. Timed ones count
    // as done once the last played tick (tick - 1) reached their time, so at tick 0 no timed
    // action is done.
    for (Action& action : mScript)
        action.done = action.op == Action::Early ? mLevel.waveManager.nextWaveIndex > action.at
                                                 : tick > 0 && seconds(tick - 1) >= action.at - 1e-6;
}

void LevelBot::act(double worldTime)
{
    if (mKind == Kind::None)
        return;
    // Every gem offer is accepted at once, as the offer comes from an action the
    // bot chose.
    auto acceptGems = [&] {
        if (mLevel.screenState == ScreenState::ConvertGemsDialog)
            mLevel.apply(level_cmd::AnswerGems{true});
    };
    // Answered both before and after the strategy, so a dialog raised by the strategy's own
    // command closes in the same tick; on any screen other than Playing the bot does nothing.
    acceptGems();
    if (mLevel.screenState != ScreenState::Playing)
        return;
    if (mKind == Kind::Script)
        script(worldTime);
    else
        greedy(worldTime);
    acceptGems();
}

void LevelBot::script(double worldTime)
{
    for (Action& action : mScript)
    {
        // Each timed action runs once, at the first call whose world time is at or past its time,
        // with 1e-6 of slack. Several actions may fire in one call, in list order.
        if (action.done || action.op == Action::Early || worldTime < action.at - 1e-6)
            continue;
        action.done = true;
        switch (action.op)
        {
        case Action::Build:
            mLevel.apply(level_cmd::Build{action.spot, action.value});
            break;
        case Action::Upgrade:
            mLevel.apply(level_cmd::Upgrade{action.spot, action.value});
            break;
        case Action::Sell:
            mLevel.apply(level_cmd::Sell{action.spot});
            break;
        case Action::BuySpot:
            mLevel.apply(level_cmd::BuySpot{action.spot});
            break;
        case Action::Cast:
            mLevel.apply(level_cmd::CastSpell{action.spot, action.x, action.y});
            break;
        case Action::Early:
            break;
        }
    }
    // Early calls wait for both the wave index and the shown hint; if the hint is not shown they
    // stay pending and are retried on later calls.
    for (Action& action : mScript)
        if (!action.done && action.op == Action::Early && mLevel.waveManager.nextWaveIndex >= action.at &&
            mLevel.waveHint.shown())
        {
            action.done = true;
            mLevel.apply(level_cmd::CallWave{action.x, action.y});
        }
}

// Gems are counted at TDLevel::kGoldPerGem gold each on top of the gold, so a price above the gold
// alone can still pass.
bool LevelBot::affordable(float price) const
{
    return price <= static_cast<float>(mLevel.stats.gold) + static_cast<float>(mLevel.stats.gemsCount * TDLevel::kGoldPerGem);
}

void LevelBot::rankSpots()
{
    // Distance of each spot to the nearest point any unit walks on.
    std::vector<std::pair<double, TDSpot*>> ranked;
    std::vector<std::pair<float, float>> route;
    for (const auto& link : mLevel.links)
        if (const auto* samples = mLevel.linkSamples(*link, 0))
            for (size_t i = 0; i < samples->size(); i += 4)
                route.emplace_back((*samples)[i].x, (*samples)[i].y);
    // uniform_real_distribution needs a lower bound below the upper one, hence 1e-9 when jitter is
    // zero; noise is drawn only when jitter is positive.
    std::uniform_real_distribution<double> noise(0.0, mStyle.spotJitter > 0.0 ? mStyle.spotJitter : 1e-9);
    for (const auto& spot : mLevel.spots)
    {
        double best = std::numeric_limits<double>::max();
        for (const auto& [x, y] : route)
            best = std::min(best, std::hypot(double(x) - spot->x, double(y) - spot->y));
        ranked.emplace_back(best + (mStyle.spotJitter > 0.0 ? noise(mRandom) : 0.0), spot.get());
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : ranked)
        mSpotOrder.push_back(entry.second);
    mRanked = true;
}

bool LevelBot::tryBuild()
{
    if (mUseful.empty())
        return false;
    TDSpot* free = nullptr;
    // Takes the first open spot without a tower in ranked order, which is the free spot nearest
    // the route.
    for (TDSpot* spot : mSpotOrder)
        if (spot->open && !spot->tower)
        {
            free = spot;
            break;
        }
    if (!free)
        return false;
    const TDProto* choice = mUseful.front();
    if (mStyle.randomTowerChance > 0.0 && std::uniform_real_distribution<double>(0, 1)(mRandom) < mStyle.randomTowerChance)
        choice = mUseful[std::uniform_int_distribution<size_t>(0, mUseful.size() - 1)(mRandom)];
    // The price comes from upgradedRecord of the choice, not from its base cost. When the bot
    // cannot afford it, it waits rather than trying a cheaper tower.
    if (!affordable(mLevel.upgradedRecord(*choice).cost))
        return false;
    const int32_t spot = mLevel.spotIndex(*free);
    mLevel.apply(level_cmd::Build{spot, choice->id});
    if (mStyle.targetMode != TargetMode::First)
        mLevel.apply(level_cmd::SetTargetMode{spot, mStyle.targetMode});
    return true;
}

bool LevelBot::tryUpgrade()
{
    TDTower* bestTower = nullptr;
    const TDProto* bestStep = nullptr;
    float bestPrice = std::numeric_limits<float>::max();
    for (TDSpot* spot : mSpotOrder)
    {
        TDTower* tower = spot->tower;
        if (!tower || !tower->record)
            continue;
        for (const TDProto& child : tower->record->children)
        {
            // Only children that require the tower's current level and raise it count as next
            // steps.
            if (child.require != tower->towerLevel || child.level <= tower->towerLevel)
                continue;
            const float price = mLevel.levelPrice(*tower, child);
            // The strict comparison keeps the first of equal prices in spot order, which is the
            // spot nearest the route.
            if (price < bestPrice)
            {
                bestPrice = price;
                bestTower = tower;
                bestStep = &child;
            }
        }
    }
    if (!bestTower || !affordable(bestPrice))
        return false;
    mLevel.apply(level_cmd::Upgrade{bestTower->spot ? mLevel.spotIndex(*bestTower->spot) : -1, bestStep->level});
    return true;
}

bool LevelBot::tryBuySpot()
{
    // Buys the first closed spot in route order whose gold and gem costs are each covered
    // separately; gems are not counted as gold here, unlike in affordable.
    for (TDSpot* spot : mSpotOrder)
        if (!spot->open && spot->costGold <= mLevel.stats.gold && spot->costGems <= mLevel.stats.gemsCount)
            return mLevel.apply(level_cmd::BuySpot{mLevel.spotIndex(*spot)});
    return false;
}

void LevelBot::castSpells()
{
    if (mLevel.spells.empty() || mLevel.waveManager.units.empty())
        return;
    // The densest place: the living unit with the most living neighbours.
    float bestX = 0.0f, bestY = 0.0f;
    int bestCount = 0;
    const auto& units = mLevel.waveManager.units;
    for (const auto& unit : units)
    {
        if (!unit->isAlive() || !unit->placed)
            continue;
        int count = 0;
        // The count includes the unit itself, and the neighbourhood is a 180 by 180 square, not a
        // circle.
        for (const auto& other : units)
            if (other->isAlive() && other->placed && std::fabs(other->x - unit->x) < 90.0f &&
                std::fabs(other->y - unit->y) < 90.0f)
                count += 1;
        if (count > bestCount)
        {
            bestCount = count;
            bestX = unit->x;
            bestY = unit->y;
        }
    }
    // At least three units, counting the centre one, must be in the best square.
    if (bestCount < 3)
        return;
    // Spells are tried in index order and the first one apply accepts ends the loop, so at most
    // one spell is cast per call.
    for (size_t i = 0; i < mLevel.spells.size(); ++i)
        if (mLevel.apply(level_cmd::CastSpell{static_cast<int32_t>(i), bestX, bestY}))
            return;
}

void LevelBot::greedy(double worldTime)
{
    if (!mRanked)
        rankSpots();
    if (mStyle.castSpells && worldTime >= mNextCast)
    {
        mNextCast = worldTime + kCastPeriod;
        castSpells();
    }
    if (worldTime < mNextDecision)
        return;
    mNextDecision = worldTime + kDecisionPeriod;
    // Calls the next wave early, at the first spawn point, only while the hint shows and fewer
    // than four units are on the map.
    if (mStyle.callEarly && mLevel.waveHint.shown() && mLevel.waveManager.units.size() < 4)
        if (const TDPoint* spawn = mLevel.firstSpawn())
            mLevel.apply(level_cmd::CallWave{spawn->x, spawn->y});
    const bool upgradeFirst =
        mStyle.upgradeChance > 0.0 && std::uniform_real_distribution<double>(0, 1)(mRandom) < mStyle.upgradeChance;
    if (upgradeFirst)
    {
        if (!tryUpgrade() && !tryBuild() && mStyle.buySpots)
            tryBuySpot();
        return;
    }
    if (tryBuild())
        return;
    // If building failed while a free spot exists, gold or useful towers were lacking, so no spot
    // is bought and upgrading is tried instead.
    bool freeSpot = false;
    for (TDSpot* spot : mSpotOrder)
        freeSpot = freeSpot || (spot->open && !spot->tower);
    if (!freeSpot && mStyle.buySpots && tryBuySpot())
        return;
    tryUpgrade();
}
} // namespace tdtools
