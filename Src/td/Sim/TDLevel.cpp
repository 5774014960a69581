/*
 * Turns a level's XML text into points, links, spots, waves and pre-built towers, then builds or
 * reads the sampled lanes units walk along, and owns the per-step unit updates, lookups, spawning
 * and economy. resetLevel empties everything and reseeds the random source before loadLevelText
 * parses, and buildPathCache runs only after parsing because it needs the points, links, waves and
 * the file's link count. Routes are kept per start point and reversed samples per link and lane,
 * so each is computed once per level. Removing a unit goes through forgetUnit, which clears every
 * pointer the level's towers, projectiles and modifiers hold to it.
 */
#include "td/Sim/TDLevel.h"
#include "td/Progress/TutorialEvents.h"

#include "td/Sim/LinkGeometry.h"
#include "td/Sim/MapExtractor.h"
#include "td/Sim/SimNumbers.h"
#include "td/Sim/TDUnit.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/TDProtoList.h"
#include "td/Progress/UpgradeSet.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// Coordinates beyond this are no map position; a point or spot there is skipped.
constexpr float kCoordinateLimit = 1.0e6f;

// Rejects NaN, infinities and anything beyond the limit; points, link anchors and spots all pass
// through this check before they are kept.
bool usableCoordinate(float value)
{
    return std::isfinite(value) && std::fabs(value) <= kCoordinateLimit;
}

// A missing attribute reads as 0, because the value starts at 0.
float floatAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    float value = 0.0f;
    element.QueryFloatAttribute(name, &value);
    return value;
}

// As with floats, a missing attribute gives 0; a point or link with no id therefore has id 0.
int32_t intAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    int value = 0;
    element.QueryIntAttribute(name, &value);
    return value;
}
} // namespace

TDLevel::TDLevel(const TDProtoList& records) : waveManager(*this), mRecords(records)
{
}

TDLevel::~TDLevel()
{
    // Units and projectiles refer to each other and to the level's lists: take the
    // units down first, while the rest still exists.
    waveManager.clear();
    bullets.clear();
    mapModifiers.clear();
    towers.clear();
}

namespace
{
const char* LevelFolder(int levelMode)
{
    // Mode 3 is the hardcore folder (also the one-life mode below); every mode other than endless
    // and 3 reads the normal folder.
    return levelMode == TDLevel::kEndlessMode ? "endless" : levelMode == 3 ? "hardcore" : "normal";
}
} // namespace

std::string TDLevel::levelFileName(int levelMode, int episode, int level)
{
    char name[96];
    // Episode and level are 0-based here and 1-based in the name: normal mode, episode 0, level 4
    // gives "td/levels_normal/level_01_05.xml".
    std::snprintf(name, sizeof name, "td/levels_%s/level_%02d_%02d.xml", LevelFolder(levelMode), episode + 1, level + 1);
    return name;
}

std::string TDLevel::pathCacheFileName(int levelMode, int episode, int level)
{
    char name[96];
    // Same name with the .cache ending; buildPathCache uses it only when the loaded level path
    // does not end in .xml.
    std::snprintf(name, sizeof name, "td/levels_%s/level_%02d_%02d.cache", LevelFolder(levelMode), episode + 1, level + 1);
    return name;
}

// Maps the artwork path stored in a level to one under td/data/, keeping at most the last folder
// and the file name. Example: "C:/game/td/data/maps/e1/art.png" becomes "maps/e1/art.png" after
// the marker, then "/e1/art.png", then "td/data/e1/art.png".
std::string TDLevel::artworkFile(const std::string& li)
{
    std::string rest = li;
    const size_t marker = rest.rfind("/td/data/");
    if (marker != std::string::npos)
        rest = rest.substr(marker + 9);
    else
        rest = rest.size() > 8 ? rest.substr(8) : std::string();
    if (rest.rfind("./", 0) == 0)
        rest = rest.substr(2);
    // Two or more slashes means deeper folders: everything before the second-to-last slash is cut
    // away.
    if (std::count(rest.begin(), rest.end(), '/') >= 2)
    {
        const size_t last = rest.rfind('/');
        const size_t secondLast = rest.rfind('/', last - 1);
        rest = rest.substr(secondLast);
    }
    if (!rest.empty() && rest[0] == '/')
        rest = rest.substr(1);
    return "td/data/" + rest;
}

// ---------------------------------------------------------------------------------
// Life cycle

void TDLevel::startLevel()
{
    // levelPath must be set before loading, since buildPathCache later derives the cache file's
    // path from it.
    levelPath = base::ToWide(levelFileName(levelMode, currentEpisode, currentLevel));
    loadLevel();
    // The tutorial's steps belong to the normal levels of the same numbers.
    if (levelMode != kEndlessMode)
        events().tutorialEvent(EventName(tutorial_events::kLevelPrefix, currentEpisode + 1, "_", currentLevel + 1,
                                     tutorial_events::kLevelSuffix));
}

void TDLevel::loadLevel()
{
    // The UTF-8 name serves only the log messages about this level.
    const std::string name = base::ToUtf8(levelPath);
    loadLevelText(file::ReadTextFile(levelPath), name);
}

void TDLevel::resetLevel()
{
    // Everything drawn at random from here on follows from the seed.
    mRandom.seed(mSeed);
    mWarnings.clear();
    stats.reset();
    killRewardBonus = 0.0f;
    startBudgetBonus = 0.0f;
    extraLives = 0.0f;
    // Bonuses are applied after being zeroed, so a level with no upgrade set starts with none.
    applyLevelBonuses();
    gems.clear();
    // The tutorial sets it again for each level (a command, so that replays see it).
    dropChanceOverride = 0.0f;
    gameSpeed = 0.0f;
    screenState = ScreenState::LoadingLevel;
    events().refreshHud(HudItem::SpellButtons);
    resetCombat();
    selectedUnit = nullptr;
    // The same teardown order as the destructor: units first, then projectiles, map modifiers and
    // towers that may point at them.
    waveManager.clear();
    bullets.clear();
    mapModifiers.clear();
    towers.clear();
    waveHint.clear();
    waveHint.hintTime = 0.0f;
    spots.clear();
    links.clear();
    points.clear();
    pathCache.clear();
    mReversedSamples.clear();
    mRoutes.clear();
    mFileLinkCount = 0;
    budget = 0;
    simTime = 0.0f;
    mTickCount = 0;
    // The fixed-tick accumulator restarts with the tick count, so the first tick of the new level
    // comes from a clean clock.
    mTickDebt = 0.0;
    mCommandLog.clear();
    levelArtFile.clear();
    levelArtFolder.clear();
    levelLoaded = false;
    // The old world is gone (its loops stopped above): ids and handles start over.
    mLastUnitId = 0;
    mEvents.restartHandles();
}

void TDLevel::applyLevelBonuses()
{
    // Without an upgrade set the bonuses keep the zeros resetLevel gave them.
    if (!upgrades)
        return;
    UpgradeSet::LevelBonuses bonuses;
    upgrades->applyLevelUpgrades(bonuses);
    killRewardBonus = bonuses.killRewardBonus;
    startBudgetBonus = bonuses.startBudgetBonus;
    extraLives = bonuses.extraLives;
}

void TDLevel::loadLevelText(std::string_view text, const std::string& name)
{
    resetLevel();
    mStartGems = stats.gemsCount;
    // Hardcore mode always has one life; other modes have 25 plus the upgrades' extra lives, so 3
    // extra lives give 28.
    maxLives = lives = levelMode == 3 ? 1.0f : 25.0f + extraLives;

    tinyxml2::XMLDocument document;
    // Each failure below only logs and leaves map null; the code after still switches to playing,
    // starts music and refreshes the HUD, but levelLoaded ends up false.
    const tinyxml2::XMLElement* map = nullptr;
    if (text.empty())
        base::LogClassF("level %s: cannot be read\n", name);
    else if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        base::LogClassF("level %s: not parsed: %s\n", name, std::string(document.ErrorStr() ? document.ErrorStr() : ""));
    else if (!(map = document.FirstChildElement("map")))
        base::LogClassF("level %s: no \"map\" element\n", name);
    if (map)
        parseLevel(*map, name);

    gameSpeed = 1.0f;
    screenState = ScreenState::Playing;
    events().refreshHud(HudItem::PlayButtons);
    if (currentEpisode == 2)
        events().playMusic("td/data/music/ingame3.ogg");
    else if (currentEpisode == 1)
        events().playMusic("td/data/music/ingame2.ogg");
    else
        events().playMusic("td/data/music/ingame.ogg");
    // Runs after parsing because it needs the points, links, waves and mFileLinkCount that
    // parseLevel filled in.
    buildPathCache();
    events().levelStarted();
    events().refreshHud(HudItem::Gold);
    events().refreshHud(HudItem::Gems);
    events().refreshHud(HudItem::Wave);
    events().refreshHud(HudItem::Lives);
    // A level that did not load stays empty and is not played: with no waves it
    // would otherwise be won in its first frame.
    levelLoaded = map != nullptr;
}

void TDLevel::parseLevel(const tinyxml2::XMLElement& map, const std::string& name)
{
    (void)name;
    if (const tinyxml2::XMLElement* element = map.FirstChildElement("budget"); element && element->GetText())
    {
        // Text that is not a number parses as 0, giving a budget of 0.
        const long value = std::strtol(element->GetText(), nullptr, 10);
        // A budget outside the 32-bit range is a typo; clamping keeps the sums defined.
        budget = static_cast<int32_t>(std::clamp<long>(value, -1000000000L, 1000000000L));
    }
    if (const tinyxml2::XMLElement* element = map.FirstChildElement("points"))
        loadPoints(*element);
    if (const tinyxml2::XMLElement* element = map.FirstChildElement("links"))
        loadLinks(*element);
    if (const tinyxml2::XMLElement* element = map.FirstChildElement("spots"))
        loadSpots(*element);
    if (const tinyxml2::XMLElement* element = map.FirstChildElement("waves"))
        waveManager.load(*element);
    if (const tinyxml2::XMLElement* element = map.FirstChildElement("endless"))
        waveManager.loadEndless(*element);

    // startBudgetBonus is a fraction of the budget: budget 200 with bonus 0.1 gives 200 + 20 = 220
    // starting gold, the bonus part truncated.
    const int32_t startGold = budget + TruncToInt(startBudgetBonus * static_cast<float>(budget));
    stats.addGold(startGold);
    stats.startGold = startGold;

    if (const tinyxml2::XMLElement* element = map.FirstChildElement("li"); element && element->GetText())
    {
        // The folder is everything before the last slash: "td/data/e1/art.png" gives "td/data/e1".
        levelArtFile = artworkFile(element->GetText());
        const size_t slash = levelArtFile.rfind('/');
        levelArtFolder = slash == std::string::npos ? std::string() : levelArtFile.substr(0, slash);
    }

    // Spots: bought state, marker icons, pre-built towers.
    for (size_t index = 0; index < spots.size(); ++index)
    {
        TDSpot& spot = *spots[index];
        // Names follow the position among kept spots, so a skipped spot shifts the names of all
        // spots after it; boughtSpots is matched against these names.
        spot.frameName = "#" + std::to_string(index);
        spot.imageName = TDSpot::closedImage(spot.type);
        // A spot that costs neither gold nor gems is open from the start.
        if (spot.costGold == 0 && spot.costGems == 0)
            spot.open = true;
        if (std::find(boughtSpots.begin(), boughtSpots.end(), spot.frameName) != boughtSpots.end())
        {
            spot.open = true;
            spot.imageName = TDSpot::kOpenImage;
        }
        // These two markers show only when the level sets the parameter to something other than 1.
        if (spot.params.has("radius_mult") && spot.radiusMult() != 1.0f)
            spot.markerIcons.push_back("ui/radius_boost");
        if (spot.params.has("damage_mult") && spot.damageMult() != 1.0f)
            spot.markerIcons.push_back("ui/power_boost");
        // Income is paid only where a spot asks for it, so the marker shows on every
        // spot that pays any (the other markers show a change from the usual).
        if (spot.incomeMult() > 0.0f)
            spot.markerIcons.push_back(TDSpot::kIncomeIcon);
        // A tower id of 0 means the spot has no pre-built tower.
        if (const int32_t id = spot.towerId(); id != 0)
        {
            const TDProto* record = towerRecord(id);
            if (!record)
            {
                base::LogClassF("level %s: spot %d names tower %d, which has no record; no tower built\n", name, int(index),
                                int(id));
                continue;
            }
            addGold(TruncToInt(record->cost));
            // The level's own tower stands there from the start, also while a tutorial
            // step holds the world before its first tick.
            if (TDTower* tower = build(*record, spot))
            {
                // A full appear value with a rate of 0 shows the tower finished at once instead of
                // fading in.
                tower->appear = 1.0f;
                tower->appearRate = 0.0f;
            }
        }
    }
}

void TDLevel::loadPoints(const tinyxml2::XMLElement& element)
{
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement())
    {
        auto point = std::make_unique<TDPoint>();
        // Ids are not checked for duplicates; pointById returns the first point with an id.
        point->id = intAttribute(*child, "id");
        point->x = floatAttribute(*child, "x");
        point->y = floatAttribute(*child, "y");
        point->params.load(*child);
        base::LogClassF("new td point (%g, %g)#%d!\n", point->x, point->y, int(point->id));
        if (!usableCoordinate(point->x) || !usableCoordinate(point->y))
        {
            base::LogClassF("level: point %d lies at no usable position; skipped\n", int(point->id));
            continue;
        }
        points.push_back(std::move(point));
    }
}

void TDLevel::loadLinks(const tinyxml2::XMLElement& element)
{
    int32_t fileIndex = 0;
    // fileIndex counts every child, kept or skipped, so it is the link's position in the file;
    // mFileLinkCount ends as the total and is what a path cache file is checked against.
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement(), ++fileIndex)
    {
        auto link = std::make_unique<TDLink>();
        link->sid = intAttribute(*child, "sid");
        link->eid = intAttribute(*child, "eid");
        link->anchorX = floatAttribute(*child, "anchor_x");
        link->anchorY = floatAttribute(*child, "anchor_y");
        link->fileIndex = fileIndex;
        base::LogClassF("link loaded!\n");
        // Links are checked against points already loaded, so points must be parsed before links,
        // as parseLevel does.
        if (!pointById(link->sid) || !pointById(link->eid))
        {
            base::LogClassF("level: link %d joins point %d and %d, one of which is missing; skipped\n", int(fileIndex),
                            int(link->sid), int(link->eid));
            continue;
        }
        if (link->sid == link->eid)
        {
            base::LogClassF("level: link %d starts and ends at point %d; skipped\n", int(fileIndex), int(link->sid));
            continue;
        }
        if (!usableCoordinate(link->anchorX) || !usableCoordinate(link->anchorY))
        {
            base::LogClassF("level: link %d has no usable anchor; skipped\n", int(fileIndex));
            continue;
        }
        links.push_back(std::move(link));
    }
    mFileLinkCount = fileIndex;
}

void TDLevel::loadSpots(const tinyxml2::XMLElement& element)
{
    // The loop starts at the first child named spot, but every following sibling element is then
    // read as a spot, whatever its name.
    for (const tinyxml2::XMLElement* child = element.FirstChildElement("spot"); child; child = child->NextSiblingElement())
    {
        auto spot = std::make_unique<TDSpot>();
        spot->x = floatAttribute(*child, "x");
        spot->y = floatAttribute(*child, "y");
        spot->params.load(*child);
        if (!usableCoordinate(spot->x) || !usableCoordinate(spot->y))
        {
            base::LogClassF("level: a spot lies at no usable position; skipped\n");
            continue;
        }
        spot->costGold = TruncToInt(spot->params.get("cost_gold"));
        spot->costGems = TruncToInt(spot->params.get("cost_real"));
        // The type picks the closed image in parseLevel; a missing value gives type 0.
        spot->type = TruncToInt(spot->params.get("type"));
        spots.push_back(std::move(spot));
    }
}

void TDLevel::buildPathCache()
{
    pathCache.clear();
    if (points.empty())
        return;
    const std::u16string cacheName = base::ToWide(pathCacheFileName(levelMode, currentEpisode, currentLevel));
    // The cache belongs beside the level file that was loaded.
    std::u16string cachePath = levelPath;
    // "level_01_02.xml" becomes "level_01_02.cache" in the same folder; any other path falls back
    // to the name built from mode, episode and level.
    if (cachePath.size() > 4 && cachePath.compare(cachePath.size() - 4, 4, u".xml") == 0)
        cachePath.replace(cachePath.size() - 4, 4, u".cache");
    else
        cachePath = cacheName;
    std::unique_ptr<base::Stream> stream;
    if (usePathCacheFile)
        stream = file::FileManager::Instance().OpenStream(cachePath);
    if (stream)
    {
        std::string bytes(stream->GetSize(), '\0');
        // An empty stream is not read, leaving the bytes empty for the cache reader to judge.
        const size_t got = bytes.empty() ? 0 : stream->Read(bytes.data(), bytes.size());
        bytes.resize(got);
        std::string reason;
        // The file is used only if it reads against the file's link count and every lane reaches
        // its link's end; otherwise whatever was read is dropped and every lane is sampled afresh.
        if (pathCache.read(bytes, mFileLinkCount, reason) && cachedLanesReachTheirEnds(reason))
            return;
        pathCache.clear();
        base::LogClassF("path cache %s: %s; the links are sampled instead\n", base::ToUtf8(cachePath), reason);
    }

    const TDPoint* goalPoint = goal();
    // Without a goal there are no routes to sample; units then take samples on demand through
    // linkSamples.
    if (!goalPoint)
        return;
    for (const auto& spawn : points)
    {
        if (!spawn->isSpawn())
            continue;
        const std::vector<int32_t>& route = routeFrom(spawn->id);
        // A route of one point holds only the spawn itself, so no link is sampled for it.
        if (route.size() < 2)
            base::LogClassF("level: no route from spawn point %d to the goal; its units reach the goal at once\n",
                            int(spawn->id));
        for (const auto& wave : waveManager.waves)
        {
            // A wave spawn of -1 means the first spawn point in the file.
            const TDPoint* waveSpawn = wave->spawn == -1 ? firstSpawn() : pointById(wave->spawn);
            if (waveSpawn != spawn.get())
                continue;
            for (const auto& entry : wave->entries)
            {
                // Each entry's y selects its lane; every link on the route is sampled in walking
                // direction, reversed when the route enters the link at its eid end.
                const int32_t lane = laneOffsetForY(entry->y);
                for (size_t i = 0; i + 1 < route.size(); ++i)
                    if (const TDLink* link = linkBetween(route[i], route[i + 1]))
                        linkSamples(*link, lane, link->sid != route[i]);
            }
        }
        // Endless waves are made later, on the same lanes from their spawn points.
        const auto& endlessSpawns = waveManager.endlessRules().spawns;
        // With no endless spawns listed, only the first spawn point feeds endless waves.
        const bool endlessSpawn = endlessSpawns.empty() ? spawn.get() == firstSpawn()
                                                        : std::find(endlessSpawns.begin(), endlessSpawns.end(),
                                                                    spawn->id) != endlessSpawns.end();
        if (!waveManager.isEndless() || !endlessSpawn)
            continue;
        // Endless units use the fixed endless lanes, so those are sampled too, but only when the
        // level has endless rules and this spawn is one of theirs.
        for (const float y : kEndlessLanes)
            for (size_t i = 0; i + 1 < route.size(); ++i)
                if (const TDLink* link = linkBetween(route[i], route[i + 1]))
                    linkSamples(*link, laneOffsetForY(y), link->sid != route[i]);
    }
}

bool TDLevel::cachedLanesReachTheirEnds(std::string& reason) const
{
    // A cache may shape a lane as it likes, but a lane that stops short of its link's
    // end would make every unit jump from there to the next link.
    for (const auto& [key, samples] : pathCache.lanes())
    {
        // Keys are matched by file position; a key whose link was skipped while loading is not
        // checked.
        const TDLink* link = nullptr;
        for (const auto& candidate : links)
            if (candidate->fileIndex == key.first)
            {
                link = candidate.get();
                break;
            }
        if (link && !reachesLaneEnd(LinkCurve::of(*this, *link), key.second, samples))
        {
            reason = "link " + std::to_string(key.first) + " lane " + std::to_string(key.second) +
                     " stops short of the link's end";
            return false;
        }
    }
    return true;
}

const std::vector<int32_t>& TDLevel::routeFrom(int32_t start)
{
    // Each start point's route is searched once per level and then served from this list.
    for (const auto& [from, route] : mRoutes)
        if (from == start)
            return route;
    const TDPoint* goalPoint = goal();
    // With no goal the route is only the start point, which spawnUnit then walks as a route of
    // length one.
    mRoutes.emplace_back(start, goalPoint ? findRoute(*this, start, goalPoint->id) : std::vector<int32_t>{start});
    return mRoutes.back().second;
}

const std::vector<LinkSample>* TDLevel::linkSamples(const TDLink& link, int32_t lane, bool reversed)
{
    // Samples are made once per link and lane and kept in the path cache for every later unit.
    const std::vector<LinkSample>* samples = pathCache.lookup(link.fileIndex, lane);
    if (!samples)
        samples = pathCache.store(link.fileIndex, lane, sampleLink(LinkCurve::of(*this, link), lane));
    if (!reversed)
        return samples;
    auto found = mReversedSamples.find({link.fileIndex, lane});
    if (found != mReversedSamples.end())
        return &found->second;
    // The reversed copy walks the samples backwards and negates the normals, since the direction
    // of travel flips; it is stored so the returned pointer stays with its map entry.
    std::vector<LinkSample> turned(samples->rbegin(), samples->rend());
    for (LinkSample& sample : turned)
    {
        sample.normalX = -sample.normalX;
        sample.normalY = -sample.normalY;
    }
    return &(mReversedSamples[{link.fileIndex, lane}] = std::move(turned));
}

void TDLevel::updateUnits(float s)
{
    // Units spawned during this step are appended; indices keep the loops valid.
    auto& units = waveManager.units;
    // All modifiers run before any unit moves, so each unit's update sees this step's effects from
    // every unit.
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i]->active)
            units[i]->updateModifiers(s);
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i]->active)
            units[i]->update(s);
}

void TDLevel::updateWaves(float s)
{
    waveManager.update(s);
}

void TDLevel::clearUnitSlows()
{
    for (const auto& unit : waveManager.units)
    {
        // The flag keeps last step's slow before slow goes back to 0 for towers to set again.
        unit->slowedLastStep = unit->slow != 0.0f;
        unit->slow = 0.0f;
    }
}

// ---------------------------------------------------------------------------------
// Lookups

const TDPoint* TDLevel::pointById(int32_t id) const
{
    for (const auto& point : points)
        if (point->id == id)
            return point.get();
    return nullptr;
}

const TDLink* TDLevel::linkBetween(int32_t a, int32_t b) const
{
    for (const auto& link : links)
        if ((link->sid == a && link->eid == b) || (link->sid == b && link->eid == a))
            return link.get();
    return nullptr;
}

const TDPoint* TDLevel::firstSpawn() const
{
    for (const auto& point : points)
        if (point->isSpawn())
            return point.get();
    return nullptr;
}

const TDPoint* TDLevel::goal() const
{
    for (const auto& point : points)
        if (point->isGoal())
            return point.get();
    return nullptr;
}

const TDProto* TDLevel::unitRecord(int32_t id) const
{
    // Units come first in the list, so the first record with the id is the unit's.
    for (const auto& record : mRecords)
        if (record->id == id && record->type != 1)
            return record.get();
    return nullptr;
}

const TDProto* TDLevel::towerRecord(int32_t id) const
{
    for (const auto& record : mRecords)
        if (record->id == id && record->type == 1)
            return record.get();
    return nullptr;
}

void TDLevel::unitsInRadius(float x, float y, float radius, std::vector<TDUnit*>& out) const
{
    out.clear();
    // The radius is halved before the test, so a radius of 100 takes living units within 50 of the
    // point, by draw position, boundary included.
    const float reach = radius / 2.0f;
    for (const auto& unit : waveManager.units)
    {
        if (!unit->isAlive())
            continue;
        const float dx = unit->drawX - x;
        const float dy = unit->drawY - y;
        if (dx * dx + dy * dy <= reach * reach)
            out.push_back(unit.get());
    }
}

TDUnit* TDLevel::unitAt(float x, float y) const
{
    // Inactive units cannot be picked; the first unit whose sprite rectangle holds the point wins,
    // right and bottom edges excluded.
    for (const auto& unit : waveManager.units)
    {
        if (!unit->active)
            continue;
        const float left = unit->drawX - unit->spriteWidth / 2.0f;
        const float top = unit->drawY - unit->spriteHeight / 2.0f;
        if (x >= left && x < left + unit->spriteWidth && y >= top && y < top + unit->spriteHeight)
            return unit.get();
    }
    return nullptr;
}

const TDUnit* TDLevel::unitById(int32_t id) const
{
    for (const auto& unit : waveManager.units)
        if (unit && unit->id == id)
            return unit.get();
    return nullptr;
}

// ---------------------------------------------------------------------------------
// Units, waves, economy

TDUnit* TDLevel::spawnUnit(TDWaveEntry& entry, const TDPoint& point)
{
    const TDProto* record = unitRecord(entry.unitId);
    if (!record)
    {
        base::LogClassF("wave entry names unit %d, which has no record; not spawned\n", int(entry.unitId));
        // The entry counts as killed so that its wave can still finish.
        entry.spawned = true;
        entry.state = TDWaveEntry::Killed;
        return nullptr;
    }
    auto unit = std::make_unique<TDUnit>(*this, entry, *record);
    TDUnit* created = unit.get();
    created->spawnPoint = &point;
    created->lane = laneOffsetForY(entry.y);
    // Each ability flag set in the record gives the unit one modifier with the record's cooldown
    // as its period.
    static constexpr struct
    {
        bool TDProto::*flag;
        UnitAbility ability;
    } kAbilities[] = {
        {&TDProto::haste_buff, UnitAbility::HasteArea}, {&TDProto::invisibleArea, UnitAbility::InvisibleArea},
        {&TDProto::invisible, UnitAbility::Invisible},  {&TDProto::regen, UnitAbility::Regen},
        {&TDProto::healer, UnitAbility::Healer},        {&TDProto::summon, UnitAbility::Shaman},
    };
    for (const auto& ability : kAbilities)
        if (record->*ability.flag)
        {
            float period = record->cooldown;
            if (ability.ability == UnitAbility::Shaman)
                period = record->cooldown * (1.0f + random().next01());
            if (auto modifier = createAbilityModifier(ability.ability, *created, period))
                created->modifiers.push_back(std::move(modifier));
        }

    const TDPoint* goalPoint = goal();
    // Straight units skip the lanes: their route is spawn to goal (or spawn to itself with no
    // goal) and they start placed on the spawn point.
    if (record->straight)
    {
        created->straight = true;
        created->route = {point.id, goalPoint ? goalPoint->id : point.id};
        created->x = created->drawX = created->prevX = point.x;
        created->y = created->drawY = created->prevY = point.y;
        created->placed = true;
    }
    else
    {
        // Lane units get the spawn's route and enter its first link; the spawn's upper parameter
        // sets their layer.
        created->route = routeFrom(point.id);
        created->routeIndex = 0;
        created->upperLayer = point.params.get("upper");
        created->enterLink();
    }
    waveManager.units.push_back(std::move(unit));
    events().unitEntered(created->id, record->id, waveManager.nextWaveIndex);
    return created;
}

int TDLevel::waveHintSecondsLeft() const
{
    // Seconds until the next wave group, truncated toward zero.
    return TruncToInt(waveHint.hintTime - waveManager.groupTime);
}

bool TDLevel::callWaveEarly(float x, float y)
{
    if (!waveHint.shown())
        return false;
    events().tutorialEvent(tutorial_events::kWaveForced);
    events().playSound("simple");
    // Two gold per second left: hintTime 30 with groupTime 22.5 pays 15.
    const int32_t reward = TruncToInt(2.0f * (waveHint.hintTime - waveManager.groupTime));
    addGold(reward);
    events().goldPopup(reward, x, y);
    // The reward uses the group time before the wave is forced, so it is paid first.
    waveManager.forceWave();
    waveHint.clear();
    return true;
}

void TDLevel::addGold(int32_t amount)
{
    stats.addGold(amount);
    events().refreshHud(HudItem::Gold);
}

void TDLevel::dropGem(float x, float y)
{
    gems.push_back(std::make_unique<TDCrystallSpecial>(x, y));
    events().tutorialEvent(tutorial_events::kGemDropped);
}

void TDLevel::unitLeaked(const TDUnit& unit)
{
    const float strength = unit.record->strength;
    stats.leakCount += 1;
    stats.leakDamage += TruncToInt(strength);
    // Once lives reach 0 a leak is still counted, but lives fall no further and lose is not called
    // a second time.
    if (lives == 0.0f)
        return;
    lives -= strength;
    events().refreshHud(HudItem::Lives);
    if (lives <= 0.0f)
    {
        // Lives never show below 0, however strong the last leaking unit was.
        lives = 0.0f;
        lose();
    }
}

void TDLevel::forgetUnit(const TDUnit& unit)
{
    if (selectedUnit == &unit)
        selectedUnit = nullptr;
    // Every holder of unit pointers drops this one before the unit is destroyed: towers,
    // projectiles, map modifiers and the modifiers of every other unit.
    for (const auto& tower : towers)
        tower->forget(unit);
    for (const auto& bullet : bullets)
        bullet->forget(unit);
    for (const auto& modifier : mapModifiers)
        modifier->forget(&unit);
    // The wave manager compacts its list while it removes units: skip the holes.
    for (const auto& other : waveManager.units)
        if (other)
            for (const auto& modifier : other->modifiers)
                modifier->forget(&unit);
    events().unitRemoved(unit.id);
}

int32_t TDLevel::killReward(const TDProto& record, float x, float y) const
{
    const float c = record.cost;
    float g = 0.0f;
    for (const auto& tower : towers)
    {
        const TDProto& current = tower->currentRecord();
        if (current.goldIncome > 0 && tower->rangeContains(x, y))
            g += current.health / 100.0f;
    }
    // Single precision as the records are: 0.1 x 10 is exactly 1 here, not a hair above.
    const float reward = std::ceil(killRewardBonus * c) + std::trunc(g * c + 0.5f) + c;
    // A non-finite sum from odd record values pays nothing.
    return std::isfinite(reward) ? TruncToInt(reward) : 0;
}
