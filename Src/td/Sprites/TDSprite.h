// Base of the self-contained effects drawn on the map: a position, a living
// flag the owner polls to delete the effect, and the per-frame operations.
#pragma once

#include <string>

namespace render
{
class Graphics;
}

class TDSprite
{
public:
    TDSprite() = default;
    TDSprite(const TDSprite&) = delete;
    TDSprite& operator=(const TDSprite&) = delete;
    virtual ~TDSprite() = default;

    virtual bool IsAlive() const { return mAlive; }
    virtual void Draw(render::Graphics&) {}
    virtual void Enqueue() {}
    virtual void Update(float) {}

    int mKind = -1;
    std::u16string mTag;
    float mX = 0.0f;
    float mY = 0.0f;
    bool mAlive = true;
    int mOrder = 0;
};
