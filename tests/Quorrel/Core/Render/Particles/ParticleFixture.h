// Emitter definitions built in code and a null renderer to draw them on.
#pragma once

#include "../RenderFixture.h"

#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"

#include <memory>

namespace render::test
{
// Settings for a one-type emitter; the defaults give a non-looping 1 second emitter at 100
// particles per second, with no burst, a life of 0.5 and at most 200 particles.
struct DefOptions
{
    bool loop = false;
    float duration = 1.0f;
    float rate = 100.0f;
    float burst = 0.0f;
    float life = 0.5f;
    uint32_t max = 200;
    bool intense = false;
    float speed = 50.0f;
    float spread = 360.0f;
};

// One frame covers the whole 16 x 8 picture with texture coordinates 0 to 1; the particle size is
// fixed at 8.
inline ParticleTypeDef MakeType(const DefOptions& o, std::shared_ptr<Image> image)
{
    ParticleTypeDef t;
    t.name = u"list";
    t.atlas = 0;
    t.image = std::move(image);
    t.frames.push_back(ParticleFrame{0, 0, 16, 8, 0.0f, 0.0f, 1.0f, 1.0f});
    t.intense = o.intense;
    t.maxParticles = o.max;
    t.rate = o.rate;
    t.burst = o.burst;
    t.life = o.life;
    t.speed = o.speed;
    t.spread = o.spread;
    t.size = 8.0f;
    return t;
}

// The definition always holds exactly one type, built by MakeType.
inline std::shared_ptr<ParticleEmitterDef> MakeDef(const DefOptions& o, std::shared_ptr<Image> image)
{
    auto def = std::make_shared<ParticleEmitterDef>();
    def->name = u"test";
    def->loop = o.loop;
    def->duration = o.duration;
    def->types.push_back(MakeType(o, std::move(image)));
    return def;
}

class ParticleFixture : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // Both images wrap the fixture's textures at 16 x 8 and share them; they do not own them.
        imageA = std::make_shared<Image>(texA.get(), 16, 8);
        imageB = std::make_shared<Image>(texB.get(), 16, 8);
    }

    // Updates in steps of dt for the given time.
    static void Run(ParticleEmitter& e, float seconds, float dt = 1.0f / 60.0f)
    {
        // The small margin absorbs float drift, so 1 second at 1/60 runs 60 updates rather than
        // 61.
        for (float t = 0; t < seconds - 1e-6f; t += dt)
            QRIgnore(e.Update(dt));
    }

    std::shared_ptr<Image> imageA;
    std::shared_ptr<Image> imageB;
};
} // namespace render::test
