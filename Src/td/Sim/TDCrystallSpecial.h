// A gem dropped by a killed unit: it appears, lies on the map until it is clicked or
// collected automatically, then flies to the HUD's gem counter and is gone. The
// level adds the gem to the counters when it starts flying.
#pragma once

#include <cstdint>

class TDCrystallSpecial
{
public:
    enum State : int32_t
    {
        Appearing = 0,
        Lying = 1,
        Collecting = 2,
    };

    static constexpr float kTargetX = 150.0f;
    static constexpr float kTargetY = 50.0f;
    // Seconds of game time a gem lies before it is collected without a click.
    static constexpr float kAutoCollectTime = 5.0f;
    // The gem's own clock runs this much faster than the game.
    static constexpr float kClockRate = 1.5f;
    static constexpr float kClickRadius2 = 1200.0f;

    TDCrystallSpecial(float x, float y) : x(x), y(y), startX(x), startY(y) {}
    virtual ~TDCrystallSpecial() = default;

    // step: the gem's own clock (kClockRate x the scaled frame step).
    virtual void update(float step);
    // Collecting: a short delay (delay01 of a second, drawn by the level), then the
    // flight to the gem counter.
    virtual void setState(int32_t newState, float delay01 = 0.0f);

    bool isLying() const { return state == Lying; }
    // Lying long enough to be collected without a click.
    bool dueForCollection() const { return state == Lying && lyingTime > kAutoCollectTime; }

    float x = 0.0f;
    float y = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float targetX = kTargetX, targetY = kTargetY;
    float t = 0.0f;
    // Game seconds spent lying (the appearing time not counted).
    float lyingTime = 0.0f;
    int32_t state = Appearing;
    bool alive = true;
};
