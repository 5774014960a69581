// One enemy on the map: walks its route link by link over the path cache's samples
// (or flies straight to the goal), carries its timed effects, takes damage, and
// either dies (reward, gem chance, carried units, raising) or reaches the goal.
#pragma once

#include "td/Sim/LinkSample.h"
#include "td/Sim/TDModifier.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDLevel;
class TDLink;
class TDPoint;
class TDProto;
class TDWaveEntry;

class TDUnit
{
public:
    enum State : int32_t
    {
        Walking = 1,
        Dying = 2,
        Special = 4,
        Captured = 5,
        Fading = 6,
    };

    TDUnit(TDLevel& level, TDWaveEntry& entry, const TDProto& record);
    ~TDUnit();
    TDLevel& level() const { return mLevel; }

    void update(float s);
    // Updates the unit's own modifiers and deletes none (the unit update does).
    void updateModifiers(float s);
    // Negative amounts heal. Ignored while dying or fading.
    void takeDamage(float amount);
    // Refused (false; the caller deletes the modifier) when the unit already holds a
    // modifier from the same owner that is not an own ability.
    bool addModifier(std::unique_ptr<TDModifier>& modifier);
    // (1 + m) x record health, m from the difficulty.
    float maxHealth() const;

    // Hands the goal's consequences to the level and leaves the map.
    void reachGoal();
    // Enters the route at routeIndex: link, its samples for the unit's lane and
    // length; false when the route has no further link.
    bool enterLink();
    // Copies the walking state (route, link, progress, position) of another unit.
    void copyTrack(const TDUnit& other);
    // How far the unit still has to go: along its route for walkers (the rest of this
    // link and the links after it), straight for flyers.
    float distanceToGoal() const;
    bool isAlive() const { return active && state != Dying && state != Fading; }
    // Held in place this step: all of its speed is taken away.
    bool heldStill() const;
    // Slowed, stunned or held in this step or the one before: the abilities look at
    // both, because a stun of this step may take effect only after they ran.
    bool slowedNowOrLastStep() const { return slow != 0.0f || slowedLastStep; }

    // Names the unit outside the world (events, the view's beams): unique in a play.
    const int32_t id;
    TDWaveEntry* entry = nullptr;
    const TDProto* record = nullptr;
    const TDPoint* spawnPoint = nullptr;

    int32_t state = Walking;
    bool active = true;
    bool reachedGoal = false;
    float hp = 0.0f;
    float hpBarTimer = 0.0f;

    std::vector<int32_t> route;
    int32_t routeIndex = 0;
    float linkProgress = 0.0f;
    const TDLink* link = nullptr;
    const std::vector<LinkSample>* samples = nullptr;
    float linkLength = 0.0f;
    // The length of the route's links after the current one.
    float routeLeft = 0.0f;
    float timeOnLink = 0.0f;
    int32_t lane = 0;
    bool straight = false;

    float x = 0.0f, y = 0.0f;
    float drawX = 0.0f, drawY = 0.0f;
    // Air units drift while dying: added to the draw position.
    float drawOffsetX = 0.0f, drawOffsetY = 0.0f;
    float prevX = 0.0f, prevY = 0.0f;
    float dirX = 0.0f, dirY = 0.0f;
    bool facingLeft = false;
    bool placed = false;

    float slow = 0.0f;
    // Whether slow was not 0 when the last step ended (just before it was cleared).
    bool slowedLastStep = false;
    float speedFactor = 1.0f;
    float hasteTarget = 1.0f;
    float hasteTimer = 0.0f;
    float invisibleTimer = 0.0f;
    float opacity = 1.0f;
    float opacityTarget = 1.0f;
    float fade = 0.0f;
    float fadeRate = 1.5f;

    float animTime = 0.0f;
    float upperLayer = 0.0f;
    int32_t upgradeTier = 0;
    float spriteWidth = 0.0f, spriteHeight = 0.0f;
    // "td/data/ui_parts/shadows/..." for some flyers, else empty.
    std::string shadowImage;
    std::vector<std::unique_ptr<TDModifier>> modifiers;

private:
    void die();
    void removeCorpse();
    void releaseCarried();
    float frameTime(int frames) const;

    TDLevel& mLevel;
    int mWalkFrames = 0;
    int mSpecialFrames = 0;
    int mDeathFrames = 0;
};
