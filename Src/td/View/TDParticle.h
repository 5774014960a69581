// A particle effect on the map: emitters that live together (one effect file
// entry, or the segments of a beam). It ends when its list is empty or one of
// its emitters has stopped, and its owner (the effect list) deletes it then.
#pragma once

#include <memory>
#include <vector>

namespace render
{
class Graphics;
class ParticleEmitter;
} // namespace render

class TDParticle
{
public:
    TDParticle() = default;
    TDParticle(const TDParticle&) = delete;
    TDParticle& operator=(const TDParticle&) = delete;
    virtual ~TDParticle();

    virtual void update(float dt);
    virtual void draw(render::Graphics& graphics);

    // False once the list is empty or an emitter has stopped.
    bool alive() const;
    // Moves every emitter; live particles stay where they are (a trail).
    void moveTo(float x, float y);
    // No new particles; the effect ends when the live ones have played out.
    void finish();

    std::vector<std::unique_ptr<render::ParticleEmitter>> emitters;
    // The handle a looping effect is moved and stopped by (0: a one-shot effect).
    int handle = 0;
};
