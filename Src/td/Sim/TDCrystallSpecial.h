// A gem dropped by a killed unit, lying on the map until collected. (Outline:
// filled in with the economy.)
#pragma once

class TDCrystallSpecial
{
public:
    TDCrystallSpecial(float x, float y) : x(x), y(y) {}
    virtual ~TDCrystallSpecial() = default;

    virtual void update(float dt) { (void)dt; }

    float x = 0.0f;
    float y = 0.0f;
    bool alive = true;
};
