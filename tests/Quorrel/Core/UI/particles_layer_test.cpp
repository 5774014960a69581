// A particles layer draws its emitter through the layer's transform and colour
// and owns the instance it was given.
#include "../Render/RenderFixture.h"

#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"
#include "Quorrel/Core/UI/ParticlesLayer.h"

namespace render::test
{
namespace
{
class ParticlesLayerTest : public RenderFixture
{
};

// Counts its destructions.
class CountedEmitter : public ParticleEmitter
{
public:
    CountedEmitter(std::shared_ptr<const ParticleEmitterDef> def, int& deaths) : ParticleEmitter(def), mDeaths(deaths) {}
    ~CountedEmitter() override { ++mDeaths; }
    int& mDeaths;
};

std::shared_ptr<ParticleEmitterDef> OneParticle(std::shared_ptr<Image> image)
{
    auto def = std::make_shared<ParticleEmitterDef>();
    ParticleTypeDef t;
    t.image = std::move(image);
    t.frames.push_back(ParticleFrame{0, 0, 4, 4, 0.0f, 0.0f, 1.0f, 1.0f});
    t.maxParticles = 1;
    t.burst = 1;
    t.life = 10;
    t.size = 10;
    def->types.push_back(std::move(t));
    return def;
}

TEST_F(ParticlesLayerTest, DrawsThroughTheLayerAndOwnsItsEmitter)
{
    auto image = std::make_shared<Image>(texA.get(), 16, 8);
    int deaths = 0;
    {
        auto owned = std::make_unique<CountedEmitter>(OneParticle(image), deaths);
        CountedEmitter* emitter = owned.get();
        layer::ParticlesLayer particles(std::move(owned));
        particles.SetPosition(100, 50);
        particles.SetColor(1.0f, 0.5f, 1.0f);
        particles.SetAlpha(0.5f);
        particles.SetAdditive(true); // particle layers blend with alpha all the same
        emitter->SetPosition(10, 0);
        emitter->SetState(ParticleEmitter::Playing);
        QRIgnore(emitter->Update(0.01f));
        auto played = Frame([&](Graphics& g) { QRIgnore(particles.DrawTree(g)); });
        auto draws = Only(played, RenderCommand::DrawIndexed);
        ASSERT_EQ(1u, draws.size());
        const SVertex2D* v = Vertices2D() + draws[0].u[4];
        EXPECT_FLOAT_EQ(104.5f, v[0].x); // 100 + 10 - 5, less half a pixel
        EXPECT_FLOAT_EQ(44.5f, v[0].y);
        EXPECT_EQ(0x7FFF7FFFu, v[0].diff);
        auto blends = Only(played, RenderCommand::SetBlendMode);
        ASSERT_FALSE(blends.empty());
        EXPECT_EQ(static_cast<uint32_t>(BlendMode::Alpha), blends.back().u[0]);

        // Replacing an owned emitter deletes it; a borrowed one is left alone.
        ParticleEmitter borrowed(OneParticle(image));
        particles.SetEmitter(&borrowed, false);
        EXPECT_EQ(1, deaths);
        particles.SetEmitter(new CountedEmitter(OneParticle(image), deaths), true);
    }
    EXPECT_EQ(2, deaths);
}
} // namespace
} // namespace render::test
