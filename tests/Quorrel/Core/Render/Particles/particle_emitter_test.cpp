// The emitter's states and timeline: playing, finishing, stopping, restarts,
// looping and the fixed step, with the particles they leave alive.
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "ParticleFixture.h"

namespace render::test
{
namespace
{
using State = ParticleEmitter::State;

class ParticleEmitterTest : public ParticleFixture
{
};

TEST_F(ParticleEmitterTest, StartsStoppedAndPlayingEmitsAtTheRate)
{
    ParticleEmitter e(MakeDef({.rate = 100, .burst = 5, .life = 10}, imageA));
    EXPECT_EQ(State::Stopped, e.GetState());
    EXPECT_FALSE(e.IsInInterval());
    QRIgnore(e.Update(1.0f)); // stopped: nothing happens
    EXPECT_EQ(0u, e.GetParticleCount());

    e.SetState(State::Playing);
    EXPECT_TRUE(e.IsInInterval());
    EXPECT_TRUE(e.IsAtInterval1());
    Run(e, 0.5f, 0.05f);
    // The burst plus half a second at 100 per second (rounding of the carry allowed).
    EXPECT_NEAR(55.0, e.GetParticleCount(), 1.0);
    EXPECT_FALSE(e.IsAtInterval1());
}

// Finishing a looping emitter stops emission; the live particles play out and
// the emitter returns to state 0 by itself.
TEST_F(ParticleEmitterTest, FinishingALoopingEmitterEndsByItself)
{
    ParticleEmitter e(MakeDef({.loop = true, .duration = 0.2f, .rate = 200, .life = 0.5f}, imageA));
    e.SetState(State::Playing);
    Run(e, 2.0f);
    EXPECT_EQ(State::Playing, e.GetState()); // loops past its duration
    const uint32_t alive = e.GetParticleCount();
    ASSERT_GT(alive, 50u);

    e.SetState(State::Finishing);
    EXPECT_TRUE(e.IsInterrupted());
    uint32_t last = alive;
    for (int i = 0; i < 29; ++i) // 0.48 s: under one life
    {
        QRIgnore(e.Update(1.0f / 60.0f));
        EXPECT_LE(e.GetParticleCount(), last) << "no new particles while finishing";
        last = e.GetParticleCount();
    }
    EXPECT_EQ(State::Finishing, e.GetState());
    EXPECT_GT(e.GetParticleCount(), 0u);
    Run(e, 0.1f);
    EXPECT_EQ(State::Stopped, e.GetState());
    EXPECT_EQ(0u, e.GetParticleCount());
    EXPECT_FALSE(e.IsInInterval());
}

// Stopping a finishing emitter only changes the state: the particles stay (and
// are neither updated nor drawn); playing again starts afresh.
TEST_F(ParticleEmitterTest, StoppingAFinishingEmitterKeepsItsParticles)
{
    ParticleEmitter e(MakeDef({.loop = true, .rate = 100, .life = 2}, imageA));
    e.SetState(State::Playing);
    Run(e, 0.5f);
    e.SetState(State::Finishing);
    const uint32_t alive = e.GetParticleCount();
    e.SetState(State::Stopped);
    EXPECT_EQ(State::Stopped, e.GetState());
    EXPECT_EQ(alive, e.GetParticleCount());
    QRIgnore(e.Update(0.1f));
    EXPECT_EQ(alive, e.GetParticleCount());
    auto played = Frame([&](Graphics& g) { g.DrawParticles(e); });
    EXPECT_TRUE(Only(played, RenderCommand::DrawIndexed).empty());

    e.SetState(State::Playing);
    EXPECT_EQ(0u, e.GetParticleCount());
    EXPECT_FALSE(e.IsInterrupted());

    // Stopping a playing emitter clears it at once.
    Run(e, 0.2f);
    ASSERT_GT(e.GetParticleCount(), 0u);
    e.SetState(State::Stopped);
    EXPECT_EQ(0u, e.GetParticleCount());
}

TEST_F(ParticleEmitterTest, PlayingAgainAfterFinishingContinuesWithoutRestart)
{
    ParticleEmitter e(MakeDef({.loop = true, .rate = 100, .life = 2}, imageA));
    e.SetState(State::Playing);
    Run(e, 0.5f);
    e.SetState(State::Finishing);
    Run(e, 0.1f);
    const uint32_t alive = e.GetParticleCount();
    const float time = e.GetTime();
    e.SetState(State::Playing);
    EXPECT_FALSE(e.IsInterrupted());
    EXPECT_EQ(alive, e.GetParticleCount());
    EXPECT_EQ(time, e.GetTime());
    Run(e, 0.2f);
    EXPECT_GT(e.GetParticleCount(), alive);
}

TEST_F(ParticleEmitterTest, AOneShotEmitterStopsWhenItsLastParticleDies)
{
    ParticleEmitter e(MakeDef({.duration = 0.1f, .rate = 0, .burst = 10, .life = 0.3f}, imageA));
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.01f));
    EXPECT_EQ(10u, e.GetParticleCount());
    Run(e, 0.25f);
    EXPECT_EQ(State::Playing, e.GetState());
    Run(e, 0.1f);
    EXPECT_EQ(State::Stopped, e.GetState());
    EXPECT_FALSE(e.IsInInterval());

    // Loop mode 1 keeps it going; loop mode 2 ends an emitter authored as looping.
    ParticleEmitter looped(MakeDef({.duration = 0.1f, .rate = 0, .burst = 10, .life = 0.3f}, imageA));
    looped.SetLoopMode(1);
    looped.SetState(State::Playing);
    Run(looped, 2.0f);
    EXPECT_EQ(State::Playing, looped.GetState());
    ParticleEmitter once(MakeDef({.loop = true, .duration = 0.1f, .rate = 50, .life = 0.3f}, imageA));
    once.SetLoopMode(2);
    once.SetState(State::Playing);
    Run(once, 1.0f);
    EXPECT_EQ(State::Stopped, once.GetState());
    once.SetLoopMode(7); // not a mode: as authored
    EXPECT_EQ(0, once.GetLoopMode());
}

// A restart asked for before playing keeps the emitter out of its interval
// (it draws nothing) until the next update runs the restart.
TEST_F(ParticleEmitterTest, OutsideItsIntervalAnEmitterDrawsNothing)
{
    ParticleEmitter e(MakeDef({.rate = 100, .burst = 4}, imageA));
    e.RequestRestart();
    e.SetState(State::Playing);
    EXPECT_EQ(State::Playing, e.GetState());
    EXPECT_FALSE(e.IsInInterval());
    auto played = Frame([&](Graphics& g) { g.DrawParticles(e); });
    EXPECT_TRUE(Only(played, RenderCommand::DrawIndexed).empty());

    QRIgnore(e.Update(0.01f));
    EXPECT_FALSE(e.IsRestartRequested());
    EXPECT_TRUE(e.IsInInterval());
    played = Frame([&](Graphics& g) { g.DrawParticles(e); });
    EXPECT_EQ(1u, Only(played, RenderCommand::DrawIndexed).size());

    // A state that is none of 0, 1, 2 is kept but neither updates nor changes anything.
    e.SetState(3);
    EXPECT_EQ(3, e.GetState());
    const uint32_t alive = e.GetParticleCount();
    QRIgnore(e.Update(0.5f));
    EXPECT_EQ(alive, e.GetParticleCount());
}

TEST_F(ParticleEmitterTest, RestartBeginsTheTimelineAgainAndPlays)
{
    ParticleEmitter e(MakeDef({.duration = 0.3f, .rate = 100, .life = 1}, imageA));
    e.SetState(State::Playing);
    Run(e, 0.2f);
    e.SetState(State::Finishing);
    e.Restart();
    EXPECT_EQ(State::Playing, e.GetState());
    EXPECT_FALSE(e.IsInterrupted());
    EXPECT_EQ(0.0f, e.GetTime());
    EXPECT_EQ(0u, e.GetParticleCount());

    ParticleEmitter stopped(MakeDef({.rate = 100}, imageA));
    stopped.Restart();
    EXPECT_EQ(State::Playing, stopped.GetState());
    EXPECT_TRUE(stopped.IsInInterval());
}

// Without interpolation every update advances by the authored step, whatever dt is.
TEST_F(ParticleEmitterTest, FixedStepIgnoresTheFrameTime)
{
    auto def = MakeDef({.duration = 10, .rate = 0}, imageA);
    def->step = 0.02f;
    ParticleEmitter e(def);
    e.SetInterpolationMode(false);
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.5f));
    EXPECT_FLOAT_EQ(0.02f, e.GetTime());
    e.SetInterpolationMode(true);
    QRIgnore(e.Update(0.5f));
    EXPECT_FLOAT_EQ(0.52f, e.GetTime());
    // Frame times that are not a time do not move it.
    QRIgnore(e.Update(std::numeric_limits<float>::quiet_NaN()));
    QRIgnore(e.Update(-1.0f));
    EXPECT_FLOAT_EQ(0.52f, e.GetTime());
}

TEST_F(ParticleEmitterTest, WarmUpFillsTheEffectAtItsStart)
{
    auto def = MakeDef({.loop = true, .rate = 100, .life = 5}, imageA);
    def->warmup = 1.0f;
    ParticleEmitter e(def);
    e.SetState(State::Playing);
    EXPECT_NEAR(100.0, e.GetParticleCount(), 2.0);
    EXPECT_TRUE(e.IsAtInterval1());
}

TEST_F(ParticleEmitterTest, ThePoolCapsTheParticles)
{
    ParticleEmitter e(MakeDef({.loop = true, .rate = 100000, .burst = 100000, .life = 60, .max = 300}, imageA));
    e.SetState(State::Playing);
    Run(e, 1.0f);
    EXPECT_EQ(300u, e.GetParticleCount());
    EXPECT_EQ(300u, e.GetCapacity());
}

// Position modes: moving the emitter leaves live particles where they are and
// spreads new ones along the way; moving with the particles shifts them all.
TEST_F(ParticleEmitterTest, PositionModes)
{
    auto box = [&](ParticleEmitter& e) {
        math::BoundingBox b;
        Frame([&](Graphics& g) { g.DrawParticles(e)->outBoxBefore = &b; });
        return b;
    };
    DefOptions still{.loop = true, .rate = 200, .life = 10, .speed = 0};
    ParticleEmitter e(MakeDef(still, imageA));
    e.SetPosition(100, 100);
    e.SetState(State::Playing);
    Run(e, 0.2f);
    e.SetPosition(300, 100, ParticleEmitter::MoveEmitter);
    QRIgnore(e.Update(0.1f));
    math::BoundingBox b = box(e);
    EXPECT_NEAR(96.0f, b.minX, 0.01f);  // the old particles stayed (size 8)
    EXPECT_NEAR(304.0f, b.maxX, 0.01f); // and the new ones reach the new place
    // Along the way: some particle lies in the middle.
    const SVertex2D* v = Vertices2D();
    bool between = false;
    for (uint32_t i = 0; i < e.GetParticleCount() * 4; ++i)
        between |= v[i].x > 150 && v[i].x < 250;
    EXPECT_TRUE(between);

    ParticleEmitter f(MakeDef(still, imageA));
    f.SetPosition(100, 100);
    f.SetState(State::Playing);
    Run(f, 0.2f);
    f.SetPosition(300, 150, ParticleEmitter::MoveWithParticles);
    b = box(f);
    EXPECT_NEAR(296.0f, b.minX, 0.01f);
    EXPECT_NEAR(304.0f, b.maxX, 0.01f);
    EXPECT_NEAR(148.0f, b.minY, 0.01f); // quads are 8 x 4 (a 16 x 8 frame)
    EXPECT_EQ(300.0f, f.GetPosition().x);
}

TEST_F(ParticleEmitterTest, DirectionTurnsTheEmission)
{
    DefOptions o{.duration = 1, .rate = 0, .burst = 20, .life = 5, .speed = 100, .spread = 0};
    ParticleEmitter e(MakeDef(o, imageA));
    e.SetDirection(90); // down the screen
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.5f));
    math::BoundingBox b;
    Frame([&](Graphics& g) { g.DrawParticles(e)->outBoxBefore = &b; });
    EXPECT_NEAR(50.0f, (b.minY + b.maxY) / 2, 1.0f);
    EXPECT_NEAR(0.0f, (b.minX + b.maxX) / 2, 1.0f);
}
} // namespace
} // namespace render::test
