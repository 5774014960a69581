// The teleport beam: emitter segments about every 30 pixels along the line from
// a tower's shot point to the unit it holds, each turned across the line and
// played 3.5 times faster than normal. It follows the unit and ends when the
// unit is gone.
#pragma once

#include "td/View/TDParticle.h"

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

    // Creates the segments for the present distance (at least one).
    TDBeamParticle(const std::u16string& effect, float x, float y, const TDUnit& unit);

    void update(float dt) override;
    // The unit is being removed: the beam ends.
    void unitGone(const TDUnit& unit);
    // Stopped by its tower: ends at once and forgets the unit.
    void end();
    const TDUnit* unit() const { return mUnit; }

private:
    void place();

    float mX = 0.0f, mY = 0.0f;
    const TDUnit* mUnit = nullptr;
};
