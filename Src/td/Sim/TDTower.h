// A tower standing on a build spot: its record and level, the per-frame bonuses of
// upgrades and boosts, targeting (range with the spot's multiplier, the watch ring,
// the choice among units in range), turning, the firing state machine, the teleport
// capture and the services it runs (gold income, revealing, boosting).
#pragma once

#include "td/Data/TDProto.h"
#include "td/Sim/TargetMode.h"

#include <memory>
#include <vector>

class TDLevel;
class TDModifier;
class TDSpot;
class TDUnit;

class TDTower
{
public:
    enum State : int32_t
    {
        Idle = 0,
        LookAround = 1,
        Firing = 3,
        Aiming = 4,
        Beaming = 5,
        Discharging = 7,
        Resting = 9,
    };

    static constexpr int kLongDischargeAmmo = 2003;
    static constexpr float kTurnRate = 360.0f;      // degrees per second
    static constexpr float kFrameAngle = 11.25f;     // 32 directions
    static constexpr float kWatchRing = 100.0f;      // turn towards units this far beyond range
    static constexpr float kAppearRate = 1.5f;
    static constexpr float kRestSeconds = 3.0f;
    static constexpr float kBeamSeconds = 0.2f;

    TDTower(TDLevel& level, const TDProto& record, TDSpot& spot);
    virtual ~TDTower();

    // Clears the per-frame bonuses (strength, cooldown, range) and the boost mark.
    virtual void resetBoost();
    // The permanent upgrades' bonuses, added after the reset every frame.
    void applyUpgradeBonuses();
    virtual void update(float s);
    // A unit is being removed: drop it as target or captive.
    virtual void forget(const TDUnit& unit);

    // The base record at level 0, else the child whose "level" matches (or the last).
    const TDProto& currentRecord() const;
    // The child record of a level, or null.
    const TDProto* levelRecord(int level) const;
    // The muzzle of the turret frame the tower shows at its angle (its record's
    // sprite marks one per frame); false when it marks none.
    bool shotPoint(float& x, float& y) const;
    // (bonus r + record r) x radius_mult (0 read as 1) / 2.
    float range() const;
    virtual bool rangeContains(float px, float py) const;
    // Living, visible units (flyers only for "air" towers) strictly within range + extra.
    void unitsInRange(float extra, std::vector<TDUnit*>& out) const;
    // The target among the candidates by the tower's mode; preferPriority is on for
    // units in range (off in the watch ring, where the tower only turns).
    TDUnit* chooseTarget(const std::vector<TDUnit*>& candidates, TDUnit* current, bool preferPriority) const;
    // Shoots at all: support towers (strength -1) have no target and no mode.
    bool attacks() const;

    // Raises the tower to a level already paid for.
    void setLevel(int level);
    // The services of the current record: gold income, revealing, boosting.
    void rebuildModifiers();
    // The teleport sent its captive back: the tower looks for a new target.
    void releaseCapture(const TDUnit& unit);
    // Frees a unit held by the beam (selling).
    void releaseCaptive();
    // The long-discharge shot of the tower is gone.
    void dischargeEnded();
    // The spot's multipliers as read when the tower was built.
    float radiusMult() const { return mRadiusMult; }
    float damageMult() const { return mDamageMult; }
    float incomeMult() const { return mIncomeMult; }
    // The ammunition record of the current level (an empty record when missing).
    const TDProto& ammo() const { return *mAmmo; }
    TDLevel& level() const { return mLevel; }

    float x = 0.0f;
    float y = 0.0f;
    const TDProto* record = nullptr; // base record
    TDSpot* spot = nullptr;
    int32_t towerLevel = 0;
    int32_t tier = 0;
    // Additive bonuses for this frame (strength, cooldown, r; tier and boosts).
    TDProto bonusRecord;
    bool boosted = false;
    // Chosen by the player; kept through level and tier steps.
    TargetMode targetMode = TargetMode::First;
    int32_t state = Resting;
    TDUnit* target = nullptr;
    float targetAngle = 0.0f;
    float angle = 0.0f;
    float animTime = 0.0f;
    float reloadTimer = 0.0f;
    float restTimer = 0.0f;
    float appear = 0.0f;
    float appearRate = kAppearRate;
    bool blocked = false;
    bool debuffed = false;
    // The unit held by the teleport beam, and the beam effect while it shows.
    TDUnit* captive = nullptr;
    int beam = 0;
    float beamTime = 0.0f;
    std::vector<std::unique_ptr<TDModifier>> modifiers;

protected:
    TDLevel& mLevel;

private:
    bool fire();
    bool isBlockedBy(const TDUnit& unit) const;
    bool isDebuffedBy(const TDUnit& unit) const;
    int frameIndex(float degrees) const;
    void turn(float s, bool candidatesInRange);
    void updateStates(float s);
    void resolveAmmo();
    float blastDuration() const;
    // The mode's measure of a unit; the higher, the sooner it is shot.
    float modeScore(const TDUnit& unit) const;
    // The standing order among the candidates whose score equals *bestScore (all
    // candidates when null).
    TDUnit* chooseByOrder(const std::vector<TDUnit*>& candidates, TDUnit* current, bool preferPriority,
                          const float* bestScore) const;

    float mRadiusMult = 1.0f;
    float mDamageMult = 0.0f;
    float mIncomeMult = 0.0f;
    // Bonuses of the permanent upgrades, computed once: they do not change in a level.
    float mUpgradeStrength = 0.0f;
    float mUpgradeCooldown = 0.0f;
    float mUpgradeRadius = 0.0f;
    const TDProto* mAmmo = nullptr;
    std::vector<TDUnit*> mCandidates;
};
