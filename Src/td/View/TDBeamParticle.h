// The teleport beam: emitter segments about every 30 pixels along the line from
// a tower's shot point to the unit it holds, each turned across the line and
// played 3.5 times faster than normal. It names its unit by id, follows the
// position the effects hand it each frame and ends when the unit is gone.
#pragma once

#include "td/View/TDParticle.h"

#include <cstdint>
#include <string>

class TDUnit;

class TDBeamParticle : public TDParticle
{
public:
    static constexpr float kSegment = 30.0f;
    static constexpr float kSpeedUp = 3.5f;
    static constexpr int kMaxSegments = 64;
    // The segment effect of the game's particle file.
    static constexpr const char16_t* kEffect = u"beam_tele";

    // Creates the segments for the unit's present distance (at least one).
    TDBeamParticle(const std::u16string& effect, float x, float y, const TDUnit& unit);

    void update(float dt) override;
    // The unit's place this frame; null: the unit is gone and the beam ends.
    void follow(const TDUnit* unit);
    // The unit of that id is being removed: the beam ends if it holds it.
    void unitGone(int32_t unitId);
    // Stopped by its tower: ends at once and forgets the unit.
    void end();
    int32_t unitId() const { return mUnitId; }
    bool following() const { return mFollowing; }

private:
    void place();

    float mX = 0.0f, mY = 0.0f;
    float mUnitX = 0.0f, mUnitY = 0.0f;
    int32_t mUnitId = 0;
    bool mFollowing = true;
};
