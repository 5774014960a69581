// The plain layout button: its picture shrinks a little while the pointer is
// over it and grows back when it leaves.
#pragma once

#include "td/Sprites/TDFrameEntry.h"

class TDButtonFrame : public TDFrameEntry
{
public:
    // Centred on the rectangle's centre, scaled by mScale, the whole scaled by
    // scale about (sCentreX, sCentreY).
    void Draw(render::Graphics& graphics, float scale) override;
    // Hover: the point strictly inside the rectangle.
    void OnPointer(float x, float y) override;
    void Update(float dt) override;

    // The point the whole layout scales about: half the level controller's view
    // size (0, 0 until it is known).
    static void SetScaleCentre(float x, float y)
    {
        sCentreX = x;
        sCentreY = y;
    }

    float mScale = 1.0f;
    bool mHover = false;

private:
    static inline float sCentreX = 0.0f;
    static inline float sCentreY = 0.0f;
};
