// An effect's pixels on a real GL context: a particle lands where it is, in its
// colour; an intense list adds its light while an ordinary one blends over.
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "../../GL/GLFixture.h"

#include "Quorrel/Core/Render/Particles/ParticleEmitter.h"

namespace render::test
{
namespace
{
class ParticlesGLTest : public GLFixture
{
protected:
    // One still red particle of 16 pixels, half transparent, at (x, y).
    std::unique_ptr<ParticleEmitter> Particle(float x, float y, bool intense)
    {
        auto def = std::make_shared<ParticleEmitterDef>();
        def->name = u"one";
        ParticleTypeDef t;
        t.image = std::make_shared<Image>(MakeSolid(4, 4, Argb(255, 255, 255, 255)), 4, 4);
        t.frames.push_back(ParticleFrame{0, 0, 4, 4, 0.0f, 0.0f, 1.0f, 1.0f});
        t.maxParticles = 1;
        t.burst = 1;
        t.life = 10;
        t.size = 16;
        t.intense = intense;
        t.green = ParticleTable(0.0f);
        t.blue = ParticleTable(0.0f);
        t.alphaCurve = ParticleTable(0.5f);
        def->types.push_back(std::move(t));
        auto e = std::make_unique<ParticleEmitter>(def);
        e->SetPosition(x, y);
        e->SetState(ParticleEmitter::Playing);
        QRIgnore(e->Update(0.01f));
        return e;
    }
};

TEST_F(ParticlesGLTest, IntenseListsAddTheirLightAndOthersBlendOver)
{
    auto alpha = Particle(60, 60, false);
    auto intense = Particle(160, 60, true);
    ScreenFrame([&](Graphics& g) {
        g.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
        g.FillRect(0, 0, 256, 192);
        g.SetColor(1, 1, 1, 1);
        g.DrawParticles(*alpha);
        g.DrawParticles(*intense);
    });
    // Half red over grey: (0.5 + 0.5 x 0.5, 0.25, 0.25); added: (1, 0.5, 0.5).
    EXPECT_TRUE(PixelNear(Argb(255, 191, 64, 64), ReadScreen(60, 60), 3, false));
    EXPECT_TRUE(PixelNear(Argb(255, 255, 128, 128), ReadScreen(160, 60), 3, false));
    // The quads are 16 pixels wide: beyond them the grey is untouched.
    EXPECT_TRUE(PixelNear(Argb(255, 128, 128, 128), ReadScreen(60 + 10, 60), 3, false));
    EXPECT_TRUE(PixelNear(Argb(255, 128, 128, 128), ReadScreen(160, 60 + 10), 3, false));
    EXPECT_TRUE(PixelNear(Argb(255, 191, 64, 64), ReadScreen(60 + 7, 60 - 7), 3, false));
}
} // namespace
} // namespace render::test
