// The abilities enemy units carry from spawning (own abilities, ticking at the unit
// record's "cooldown"): healing others, regenerating, hasting and hiding others,
// hiding themselves, and summoning through a portal.
#pragma once

#include "td/Sim/TDModifier.h"

#include <cstdint>
#include <vector>

struct LinkSample;
class TDLink;
class TDPoint;

// Heals every other wounded unit within the host's "r" by a tenth of its maximum.
class HealerModifier : public TDModifier
{
public:
    using TDModifier::TDModifier;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Heals the host by a tenth of its maximum, never above it.
class RegenModifier : public TDModifier
{
public:
    using TDModifier::TDModifier;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Doubles the speed of every other unit within "r" for 5 seconds.
class HasteAreaModifier : public TDModifier
{
public:
    using TDModifier::TDModifier;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Hides every other unit within "r" for 2 seconds.
class InvisibleAreaModifier : public TDModifier
{
public:
    using TDModifier::TDModifier;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Hides the host for 2 seconds at every tick, starting at once.
class InvisibleModifier : public TDModifier
{
public:
    using TDModifier::TDModifier;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Opens a summoning portal where the host stands.
class ShamanModifier : public TDModifier
{
public:
    using TDModifier::TDModifier;
    void apply(TDLevel& level, TDUnit* host, float dt) override;
};

// Spawns a unit of type 0 at every tick at the place the summoner stood when it
// opened the portal, walking on from there. Lives in the summoner's list.
class ShamanPortal : public TDModifier
{
public:
    ShamanPortal(TDLevel& level, TDUnit& summoner, float duration, float period, const std::string& effect);
    ~ShamanPortal() override;
    void update(TDLevel& level, TDUnit* host, float dt) override;
    void apply(TDLevel& level, TDUnit* host, float dt) override;

private:
    TDLevel& mLevel;
    float mX = 0.0f, mY = 0.0f;
    std::vector<int32_t> mRoute;
    int32_t mRouteIndex = 0;
    float mLinkProgress = 0.0f;
    const TDLink* mLink = nullptr;
    const std::vector<LinkSample>* mSamples = nullptr;
    float mLinkLength = 0.0f;
    float mRouteLeft = 0.0f;
    float mTimeOnLink = 0.0f;
    float mUpperLayer = 0.0f;
    int32_t mLane = 0;
    const TDPoint* mSpawnPoint = nullptr;
    int mEffect = 0;
};
