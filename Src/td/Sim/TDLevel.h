// The level state: everything that exists while a level is played (path network,
// build spots, waves and units, towers, projectiles, modifiers, gems, counters) and
// the world's ticks. It knows nothing of windows, drawing, sound or the tutorial:
// player actions come in as LevelCommands, everything it has to tell goes out as
// LevelEvents into a queue the caller drains after the frame's ticks. The level
// controller of the screens (TDMap) derives from it and adds input and drawing.
#pragma once

#include "td/Data/TDSpellEntry.h"
#include "td/Sim/DataWarnings.h"
#include "td/Sim/LevelCommand.h"
#include "td/Sim/LevelRandom.h"
#include "td/Sim/LevelScore.h"
#include "td/Sim/LevelStats.h"
#include "td/Sim/PathCache.h"
#include "td/Sim/LevelEvents.h"
#include "td/Sim/TDBullet.h"
#include "td/Sim/TDCrystallSpecial.h"
#include "td/Sim/TDLink.h"
#include "td/Sim/TDModifier.h"
#include "td/Sim/TDPoint.h"
#include "td/Sim/TDSpot.h"
#include "td/Sim/TDTower.h"
#include "td/Sim/TDWaveManager.h"
#include "td/Sim/UnitScratch.h"
#include "td/Sim/WaveHint.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

class TDProtoList;
class UpgradeSet;

// Where the level stands; the controller's own screen states come after these.
enum class ScreenState : int32_t
{
    None = 0,
    LoadingLevel,
    Playing,
    VictoryResult,
    DefeatResult,
    // Gold was short and gems are offered; the world is paused until the answer.
    ConvertGemsDialog,
    // The screens' states (the level never enters them itself).
    IngameMenu,
    EpisodeSelect,
    LevelSelect,
    MainMenu,
    Shop,
    UnlockMessage,
    Splash,
    ProfileList,
    ProfileCreateInput,
    ProfileRenameInput,
    ModalMessage,
    // A first-sight card over the level; the world waits behind it.
    EnemyCard,
    // The almanac of enemies and towers.
    Almanac,
};

class TDLevel;

// Called before every world tick, at the tick boundary: bots and replays look at the
// world and give their commands here, so that they act at the same ticks whatever
// the speed and the frame rate.
class TickListener
{
public:
    virtual ~TickListener() = default;
    virtual void beforeTick(TDLevel& level) = 0;
};

class TDLevel
{
public:
    // records: the unit, tower and ammunition records (outlives the level).
    explicit TDLevel(const TDProtoList& records);
    virtual ~TDLevel();

    // --- Life cycle -----------------------------------------------------------------
    // Builds levelPath from episode, level and mode, loads it and sends
    // "level_E_L_start".
    void startLevel();
    // Resets and loads the file at levelPath (a data name under the working folder).
    void loadLevel();
    // Loads a level document given as text; what loadLevel does after reading the file.
    void loadLevelText(std::string_view text, const std::string& name);
    // The world's part of one frame; dt = unscaled frame time in seconds. The world
    // advances in whole ticks of kTick world seconds, as many as dt x gameSpeed (plus
    // what earlier frames left over) holds, at most maxTicksPerFrame, while the level
    // is Playing. The speed changes how many ticks run, never their length, so the
    // same commands at the same ticks give the same world at any speed and frame
    // rate. Returns the ticks run.
    int update(float dt);
    // Runs n world ticks at once (bots, tests, benchmarks); stops when the level ends.
    void runTicks(int n);
    // The world's clock: ticks run since the level started.
    int64_t tickCount() const { return mTickCount; }
    // Not owned; null for none.
    void setTickListener(TickListener* listener) { mTickListener = listener; }
    TickListener* tickListener() const { return mTickListener; }

    // The seed the level's random generator starts from at every (re)start.
    void setSeed(uint32_t seed) { mSeed = seed; }
    uint32_t seed() const { return mSeed; }
    LevelRandom& random() { return mRandom; }

    // The gem balance the level was loaded with (the player's, kept across the load).
    int32_t startGems() const { return mStartGems; }
    // The player's balance changed outside the level (gems spent in the shop since a
    // save): the counter takes it and the start balance moves by as much, so that
    // the play replayed from its start reaches the same counter.
    void takeGemBalance(int32_t gems)
    {
        mStartGems += gems - stats.gemsCount;
        stats.gemsCount = gems;
    }

    // Carries out a player's action now, between two ticks. Returns whether it took
    // effect; those that did are kept, with their tick, in commandLog().
    bool apply(const LevelCommand& command);
    struct LoggedCommand
    {
        int64_t tick = 0;
        LevelCommand command;
    };
    const std::vector<LoggedCommand>& commandLog() const { return mCommandLog; }

    // A fingerprint of the world: counters, clock, generator, towers, units,
    // projectiles, gems. Two runs that agree on it played the same.
    uint64_t worldHash() const;

    // The mode of an episode's endless map (level 0 of "levels_endless"): waves are
    // made as they come, and the run ends when the lives do.
    static constexpr int kEndlessMode = 4;
    // "td/levels_normal/level_01_03.xml" ("levels_hardcore" in mode 3,
    // "levels_endless" in the endless mode).
    static std::string levelFileName(int levelMode, int episode, int level);
    // "td/levels_normal/level_01_03.cache".
    static std::string pathCacheFileName(int levelMode, int episode, int level);
    // The "li" artwork rule: the file name under "td/data/" it names.
    static std::string artworkFile(const std::string& li);

    // --- Lookups --------------------------------------------------------------------
    const TDPoint* pointById(int32_t id) const;
    // First link in file order joining the two points, either direction.
    const TDLink* linkBetween(int32_t a, int32_t b) const;
    const TDPoint* firstSpawn() const;
    // The index of a spot in the level file's order (commands name spots by it), -1
    // for a spot of another level.
    int32_t spotIndex(const TDSpot& spot) const;
    const TDPoint* goal() const;
    const TDProto* unitRecord(int32_t id) const;
    const TDProto* towerRecord(int32_t id) const;
    // Living units whose draw position lies within radius / 2 of (x, y), inclusive.
    void unitsInRadius(float x, float y, float radius, std::vector<TDUnit*>& out) const;
    // Lists for such lookups during a step: `auto inside = level.scratch().borrow();`.
    UnitScratch& scratch() { return mScratch; }
    // The first unit whose drawn rectangle contains the point.
    TDUnit* unitAt(float x, float y) const;
    // The unit of that id while it is in the world, else null.
    const TDUnit* unitById(int32_t id) const;
    // A new unit's id: counted from 1 at every level load, never given twice in a play.
    int32_t nextUnitId() { return ++mLastUnitId; }

    // --- Units, waves, economy --------------------------------------------------------
    // Creates a unit for the entry at the point and adds it to the unit list.
    TDUnit* spawnUnit(TDWaveEntry& entry, const TDPoint& point);
    // The samples of a link for a lane; sampled now when the cache lacks them.
    // reversed: for a unit that walks the link from `eid` to `sid`, the same samples
    // in the opposite order with their normals turned round.
    const std::vector<LinkSample>* linkSamples(const TDLink& link, int32_t lane, bool reversed = false);
    // The number on the wave markers: trunc(hintTime - groupTime); 0 reads "game_incoming".
    int waveHintSecondsLeft() const;
    // The marker click at (x, y): the next group comes now, for 2 gold a second
    // saved. False while no marker is shown.
    bool callWaveEarly(float x, float y);
    void addGold(int32_t amount);
    void dropGem(float x, float y);
    // A unit reached the goal: leak counters, lives, defeat at 0.
    void unitLeaked(const TDUnit& unit);
    // A unit is about to be destroyed: towers, projectiles and modifiers forget it,
    // and UnitRemoved tells the view (its beams) by the unit's id.
    void forgetUnit(const TDUnit& unit);
    // The kill reward of a unit dying at (x, y) with the given record.
    int32_t killReward(const TDProto& record, float x, float y) const;

    // Faults in the data met while playing, each logged once per level.
    DataWarnings& warnings() const { return mWarnings; }

    // What the level reported since the caller last drained it.
    LevelEvents& events() { return mEvents; }
    const LevelEvents& events() const { return mEvents; }
    const TDProtoList& records() const { return mRecords; }

    // --- Fields shared by the level's parts ---------------------------------------
    int32_t levelMode = 1; // 0 easy, 1 normal, 2 hard, 3 hardcore, 4 endless
    int32_t currentEpisode = 0;
    int32_t currentLevel = 0;
    // The player's upgrades; none in headless runs.
    const UpgradeSet* upgrades = nullptr;
    // Off: the path cache is always sampled from the links (the cache writer).
    bool usePathCacheFile = true;

    ScreenState screenState = ScreenState::None;
    bool levelLoaded = false;

    float gameSpeed = 1.0f;
    // World seconds since the level started (ticks x kTick).
    float simTime = 0.0f;
    int32_t budget = 0;
    float startBudgetBonus = 0.0f;
    float killRewardBonus = 0.0f;
    float extraLives = 0.0f;
    float lives = 0.0f;
    float maxLives = 0.0f;

    std::vector<std::unique_ptr<TDPoint>> points;
    std::vector<std::unique_ptr<TDLink>> links;
    std::vector<std::unique_ptr<TDSpot>> spots;
    TDWaveManager waveManager;
    std::vector<std::unique_ptr<TDTower>> towers;
    std::vector<std::unique_ptr<TDBullet>> bullets;
    std::vector<std::unique_ptr<TDModifier>> mapModifiers;
    std::vector<std::unique_ptr<TDCrystallSpecial>> gems;
    TDUnit* selectedUnit = nullptr;
    WaveHint waveHint;
    PathCache pathCache;
    LevelStats stats;

    std::u16string levelPath;
    // The artwork file named by "li" ("td/data/..."), and its folder: the view opens
    // the folder as a layered layout and draws its layers as the background.
    std::string levelArtFile;
    std::string levelArtFolder;
    // The tutorial's forced gem drops (1.0 = every kill drops); set by its host.
    float dropChanceOverride = 0.0f;
    // The spots (by frame name, "#index") the player bought for this level and mode
    // in earlier plays: they start open. Given before the level loads.
    std::vector<std::string> boughtSpots;

    // --- Towers, projectiles, modifiers, spells, economy, level end ---------------
    // (Members below this line until the end marker are implemented in
    // TDLevelCombat.cpp.)
    // Builds a tower of the record on an empty spot, paying the price after the
    // player's upgrades; when gold is short but gems cover it, offers the gem
    // conversion instead. Returns the tower, or null when nothing was built now.
    TDTower* build(const TDProto& record, TDSpot& spot);
    // The menu price of raising a tower to an offered level record: its cost after
    // upgrades, plus the prices of the levels it requires down to the tower's own.
    // A chain that breaks or loops is logged once and priced as far as it went.
    float levelPrice(const TDTower& tower, const TDProto& offered) const;
    // Raises a tower to a level of its record at the menu's price (or offers gems).
    bool upgradeToLevel(TDTower& tower, int level, float price);
    // One tier step paid from the tier budget.
    bool tierStep(TDTower& tower);
    // Refunds half the tower's value and frees its spot.
    void sell(TDTower& tower);
    // Opens a closed spot for its gold and gem price.
    bool buySpot(TDSpot& spot);
    // The player's answer to the gem conversion offer.
    void answerGemConversion(bool ok);
    // The first lying gem near a click is collected.
    bool collectGemAt(float x, float y);
    void collectGem(TDCrystallSpecial& gem);
    // Casts spell `index` of the spell list at a point; false while it cools down or
    // when its record is missing.
    bool castSpell(size_t index, float x, float y);
    // The spell list of the level (the spells sheet), cooldowns cleared.
    void setSpells(std::vector<TDSpellEntry> list);
    void resetSpellCooldowns();
    // Records by id: ammunition (searched from the end, where its sheet is) and spells.
    const TDProto* ammoRecord(int32_t id) const;
    const TDProto* spellRecord(int32_t id) const;
    // A copy of a record with the player's upgrades applied.
    TDProto upgradedRecord(const TDProto& record) const;
    // Towers whose current record boosts others come after the others.
    void sortTowers();
    // Forgets a tower that is being removed.
    void forgetTower(const TDTower& tower);
    // Clears the combat state at level load.
    void resetCombat();
    void win();
    void lose();

    // The length of one world tick in world seconds.
    static constexpr float kTick = 1.0f / 60.0f;
    // A frame runs at most this many ticks; a longer stall is dropped rather than
    // caught up, so that a slow machine does not fall further behind.
    static constexpr int kMaxTicksPerFrame = 12;
    int maxTicksPerFrame = kMaxTicksPerFrame;
    // For tests of the world steps' own timing: every frame is one world step of
    // dt x gameSpeed instead of whole ticks.
    bool stepWholeFrames = false;
    static constexpr float kSellRatio = 0.5f;
    static constexpr int kGoldPerGem = 50;

    struct PendingPurchase
    {
        enum Kind
        {
            None,
            Build,
            Upgrade,
        } kind = None;
        const TDProto* record = nullptr;
        TDSpot* spot = nullptr;
        TDTower* tower = nullptr;
        int level = 0;
        float price = 0.0f;
    };
    PendingPurchase pendingPurchase;
    float speedBeforeDialog = 1.0f;
    // Pays tier steps; nothing in the game credits it.
    float tierBudget = 0.0f;
    std::vector<TDSpellEntry> spells;
    // Seconds until each spell of the list can be cast again.
    std::vector<float> spellCooldowns;
    // Living units that block or weaken towers, gathered before the towers update
    // so that each tower looks at these few instead of every unit.
    std::vector<TDUnit*> towerAffectors;
    // Set when the level ends: what the result window and the profile receive.
    LevelScore result;
    bool resultReady = false;
    // --- end of the towers' section ---------------------------------------------

protected:
    // Writes the player's level-wide upgrades (start budget, kill reward, extra
    // lives) into the level after they were reset to 0; from `upgrades` when set.
    virtual void applyLevelBonuses();

    // The world steps of update, one call each, in update's order. Virtual so that
    // a controller or a test can observe them.
    virtual void updateSpells(float s);                 // step 8: spell and cooldown state
    virtual void updateGems(float step);                // step 8: gems with 1.5 x s, auto-collect
    virtual void updateMapModifiers(float s);           // step 9: tower boosts reset, map modifiers
    virtual void updateTowers(float s);                 // step 10
    virtual void updateUnits(float s);                  // step 11
    virtual void updateBullets(float s);                // step 12
    virtual void deleteInactiveMapModifiers();          // step 13
    virtual void updateWaves(float s);                  // step 14
    virtual void clearUnitSlows();                      // step 15

private:
    // One world step: the world steps 8 to 15 with s (kTick but in stepWholeFrames).
    void tick(float s);
    bool applyCommand(const LevelCommand& command);
    TDTower* towerOnSpot(int32_t spotIndex) const;
    void resetLevel();
    void parseLevel(const tinyxml2::XMLElement& map, const std::string& name);
    void loadPoints(const tinyxml2::XMLElement& element);
    void loadLinks(const tinyxml2::XMLElement& element);
    void loadSpots(const tinyxml2::XMLElement& element);
    void buildPathCache();
    // Every lane read from the cache file ends on its link's end point; else false
    // with the reason.
    bool cachedLanesReachTheirEnds(std::string& reason) const;

    const TDProtoList& mRecords;
    LevelEvents mEvents;
    mutable DataWarnings mWarnings;
    int32_t mLastUnitId = 0;
    // Routes from each spawn point, computed once per level.
    std::vector<std::pair<int32_t, std::vector<int32_t>>> mRoutes;
    int32_t mFileLinkCount = 0;
    std::map<std::pair<int32_t, int32_t>, std::vector<LinkSample>> mReversedSamples;
    TickListener* mTickListener = nullptr;
    UnitScratch mScratch;
    uint32_t mSeed = 0;
    LevelRandom mRandom;
    int64_t mTickCount = 0;
    int32_t mStartGems = 0;
    // World time owed to the next frames' ticks (less than one tick between frames).
    double mTickDebt = 0.0;
    std::vector<LoggedCommand> mCommandLog;

public:
    // A route from a point to the goal (cached per start point).
    const std::vector<int32_t>& routeFrom(int32_t start);
};
