// What an emitter records on the null renderer: vertex and index records,
// colours times the Graphics colour, blend modes per list, the two bounding
// boxes; and that instances and seeds behave.
#include "ParticleFixture.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawParticlesParam.h"

#include "Quorrel/Core/Render/Null/BufferNull.h"

#include <cstring>

namespace render::test
{
namespace
{
using State = ParticleEmitter::State;

// Tests what DrawParticles records through the null renderer, reading vertices back from the 2D
// vertex buffer and indices through the Index helper below.
class ParticleDrawTest : public ParticleFixture
{
protected:
    // Returns the i-th entry of the 32-bit index cache's main buffer; a draw's u[2] is its first
    // index there, so Index(u[2] + k) is the k-th index that draw used.
    uint32_t Index(uint32_t i) const
    {
        // The cast holds only while the fixture renders with the null renderer, whose buffers are
        // IndexBufferImplNull.
        return static_cast<IndexBufferImplNull*>(render.GetIndexCache32()->GetMainBuffer())->GetIndex(i);
    }
};

TEST_F(ParticleDrawTest, OneListIsOneIndexedDrawOf32BitQuads)
{
    // With no rate and no speed only the burst emits, so after one short update three particles
    // sit exactly on the emitter position and none has died (life 5).
    auto def = MakeDef({.rate = 0, .burst = 3, .life = 5, .speed = 0}, imageA);
    ParticleTypeDef& t = def->types[0];
    t.red = ParticleTable(1.0f);
    t.green = ParticleTable(0.5f);
    t.blue = ParticleTable(0.0f);
    t.alphaCurve = ParticleTable(0.8f);
    // A pixel rectangle of 8 x 8, then the texture rectangle, which the vertex checks read back as
    // (0.25, 0.5) at corner 0 and (0.75, 1.0) at corner 2.
    t.frames[0] = ParticleFrame{0, 0, 8, 8, 0.25f, 0.5f, 0.75f, 1.0f};
    ParticleEmitter e(def);
    e.SetPosition(20, 30);
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.01f));
    int count = 0;
    auto played = Frame([&](Graphics& g) {
        g.SetColor(1.0f, 1.0f, 0.5f, 0.5f);
        // The returned parameter object is filled when the frame is recorded, so count is read
        // only after Frame returns.
        g.DrawParticles(e)->outCount = &count;
    });
    EXPECT_EQ(3, count);
    auto draws = Only(played, RenderCommand::DrawIndexed);
    ASSERT_EQ(1u, draws.size());
    // In a DrawIndexed record u[0] is the primitive type, u[1] the index size in bytes, u[2] the
    // first index, u[3] the primitive count, u[4] the first vertex and u[5] the vertex count;
    // three particles give 3 x 2 = 6 triangles and 3 x 4 = 12 vertices.
    EXPECT_EQ(static_cast<uint32_t>(PrimitiveType::TriangleList), draws[0].u[0]);
    EXPECT_EQ(4u, draws[0].u[1]);  // 32-bit indices
    EXPECT_EQ(6u, draws[0].u[3]);  // two triangles a particle
    EXPECT_EQ(12u, draws[0].u[5]); // four vertices a particle
    EXPECT_EQ(texA.get(), draws[0].texture);

    const SVertex2D* v = Vertices2D();
    const uint32_t first = draws[0].u[4];
    for (uint32_t q = 0; q < 3; ++q)
    {
        // Particle q owns four consecutive vertices; corners 0 and 2 are opposite, so they give
        // the extent: 20 - 4 - 0.5 = 15.5 to 20 + 4 - 0.5 = 23.5 across.
        const SVertex2D* o = v + first + q * 4;
        // Quad of size 8 around (20, 30), after the half-pixel shift.
        EXPECT_FLOAT_EQ(15.5f, o[0].x);
        EXPECT_FLOAT_EQ(25.5f, o[0].y);
        EXPECT_FLOAT_EQ(23.5f, o[2].x);
        EXPECT_FLOAT_EQ(33.5f, o[2].y);
        EXPECT_EQ(0.0f, o[0].z);
        EXPECT_EQ(1.0f, o[0].w);
        EXPECT_EQ(0.25f, o[0].tu);
        EXPECT_EQ(0.5f, o[0].tv);
        EXPECT_EQ(0.75f, o[2].tu);
        EXPECT_EQ(1.0f, o[2].tv);
        // (1, 0.5, 0, 0.8) x (1, 1, 0.5, 0.5), each channel x 255 truncated.
        EXPECT_EQ(0x66FF7F00u, o[1].diff);
        EXPECT_EQ(0xFFFFFFFFu, o[3].spec);
        // Each quad is two triangles sharing the 0-2 diagonal, and the indices are absolute vertex
        // numbers, already offset by the draw's first vertex.
        const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
        for (uint32_t i = 0; i < 6; ++i)
            EXPECT_EQ(first + q * 4 + order[i], Index(draws[0].u[2] + q * 6 + i));
    }
}

// An intense list draws additively, the others with alpha, and the Graphics'
// blend mode is given back afterwards.
TEST_F(ParticleDrawTest, IntenseListsAreAdditive)
{
    // List 0 is a normal list on imageA and list 1 an intense list on imageB; each bursts two
    // particles.
    auto def = MakeDef({.rate = 0, .burst = 2, .life = 5}, imageA);
    def->types.push_back(MakeType({.rate = 0, .burst = 2, .life = 5, .intense = true}, imageB));
    ParticleEmitter e(def);
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.01f));
    auto played = Frame([&](Graphics& g) {
        // Only three SetBlendMode records are expected, so this Opaque is not recorded on its own;
        // it shows up last, when the Graphics puts it back for the FillRect.
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawParticles(e);
        g.FillRect(0, 0, 1, 1); // records the blend mode the Graphics has after the particles
    });
    std::vector<uint32_t> blends;
    std::vector<const void*> textures;
    for (const PlayedCommand& c : played)
    {
        if (c.id == RenderCommand::SetBlendMode)
            blends.push_back(c.u[0]);
        if (c.id == RenderCommand::DrawIndexed)
            textures.push_back(c.texture);
    }
    EXPECT_EQ((std::vector<uint32_t>{static_cast<uint32_t>(BlendMode::Alpha), static_cast<uint32_t>(BlendMode::Additive),
                                     static_cast<uint32_t>(BlendMode::Opaque)}),
              blends);
    // Two particle lists plus the FillRect make three indexed draws.
    ASSERT_EQ(3u, textures.size());
    EXPECT_EQ(texA.get(), textures[0]);
    EXPECT_EQ(texB.get(), textures[1]);
}

TEST_F(ParticleDrawTest, BoxesBeforeAndAfterTheTransform)
{
    // One motionless particle at (10, 10) with an 8 x 4 quad, so its box before the transform
    // spans 6..14 across and 8..12 down.
    ParticleEmitter e(MakeDef({.rate = 0, .burst = 1, .life = 5, .speed = 0}, imageA));
    e.SetPosition(10, 10);
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.01f));
    math::BoundingBox before, after;
    Frame([&](Graphics& g) {
        // Translated moves the drawing by (100, 50); outBoxBefore receives the box in emitter
        // space and outBoxAfter the moved box, e.g. minX 6 + 100 = 106 and maxY 12 + 50 = 62, with
        // no half-pixel shift in either.
        auto d = g.DrawParticles(e).Translated(100, 50);
        d->outBoxBefore = &before;
        d->outBoxAfter = &after;
    });
    EXPECT_FLOAT_EQ(6.0f, before.minX);
    EXPECT_FLOAT_EQ(14.0f, before.maxX);
    EXPECT_FLOAT_EQ(106.0f, after.minX);
    EXPECT_FLOAT_EQ(62.0f, after.maxY); // a 16 x 8 frame: quads 8 x 4
}

// A list whose atlas picture did not load is simulated but not drawn; a
// list larger than one cache request is drawn in several.
TEST_F(ParticleDrawTest, MissingAtlasAndLargeLists)
{
    // List 0 has no picture; both lists burst 3000, exactly their max, so 6000 particles are alive
    // after the first update.
    auto def = MakeDef({.rate = 0, .burst = 3000, .life = 5, .max = 3000}, nullptr);
    def->types.push_back(MakeType({.rate = 0, .burst = 3000, .life = 5, .max = 3000}, imageA));
    ParticleEmitter e(def);
    e.SetState(State::Playing);
    QRIgnore(e.Update(0.01f));
    EXPECT_EQ(6000u, e.GetParticleCount());
    int count = 0;
    auto played = Frame([&](Graphics& g) { g.DrawParticles(e)->outCount = &count; });
    // count covers only particles that were drawn, so the pictureless list adds nothing to it.
    EXPECT_EQ(3000, count);
    uint32_t primitives = 0;
    // Summed over every indexed draw: 3000 particles x 2 triangles = 6000, however many draws the
    // cache split them into.
    for (const PlayedCommand& c : Only(played, RenderCommand::DrawIndexed))
        primitives += c.u[3];
    EXPECT_EQ(6000u, primitives);
}

TEST_F(ParticleDrawTest, TwoInstancesOfOneTemplateAreIndependent)
{
    // A looping template emitting 50 a second; the duplicates get seeds 1 and 2 and keep their own
    // particles, position and state.
    ParticleEmitter proto(MakeDef({.loop = true, .rate = 50, .life = 1}, imageA));
    std::unique_ptr<ParticleEmitter> a = proto.Duplicate(1), b = proto.Duplicate(2);
    a->SetPosition(100, 100);
    b->SetPosition(400, 300);
    a->SetState(State::Playing);
    Run(*a, 0.5f);
    EXPECT_GT(a->GetParticleCount(), 0u);
    EXPECT_EQ(0u, b->GetParticleCount());
    // Running a changes neither b nor the template it was duplicated from.
    EXPECT_EQ(State::Stopped, b->GetState());
    EXPECT_EQ(0u, proto.GetParticleCount());

    b->SetState(State::Playing);
    Run(*b, 0.2f);
    // Stopping a playing emitter clears its particles at once, so a gives an empty box and no
    // draw.
    a->SetState(State::Stopped);
    EXPECT_GT(b->GetParticleCount(), 0u);
    math::BoundingBox boxA, boxB;
    auto played = Frame([&](Graphics& g) {
        g.DrawParticles(*a)->outBoxBefore = &boxA;
        g.DrawParticles(*b)->outBoxBefore = &boxB;
    });
    EXPECT_TRUE(boxA.IsEmpty());
    // b sits at (400, 300), so its particles lie well to the right of x = 300.
    EXPECT_GT(boxB.minX, 300.0f);
    EXPECT_EQ(1u, Only(played, RenderCommand::DrawIndexed).size());
}

// The same seed replays the same particles whatever the frame times; another
// seed gives another effect.
TEST_F(ParticleDrawTest, SimulationIsDeterministicForASeed)
{
    auto def = MakeDef({.loop = true, .rate = 80, .burst = 10, .life = 0.7f}, imageA);
    def->types[0].sizeVar = 4;
    def->types[0].spinVar = 90;
    def->types[0].gravityY = 50;
    // Each capture builds a fresh emitter from the shared def, feeds it 40 uneven frame times
    // (eight rounds of the five values), draws once and copies count x 4 vertices from the start
    // of the vertex buffer, where this frame's only draw is taken to begin.
    auto capture = [&](uint32_t seed) {
        ParticleEmitter e(def, seed);
        e.SetPosition(200, 200);
        e.SetState(State::Playing);
        const float dts[] = {0.016f, 0.033f, 0.1f, 0.008f, 0.25f};
        for (int i = 0; i < 40; ++i)
            QRIgnore(e.Update(dts[i % 5]));
        Frame([&](Graphics& g) { g.DrawParticles(e); });
        const SVertex2D* v = Vertices2D();
        return std::vector<SVertex2D>(v, v + e.GetParticleCount() * 4);
    };
    // Seed 7 twice must match byte for byte; seed 8 must differ in particle count or in some byte.
    const std::vector<SVertex2D> a = capture(7), b = capture(7), c = capture(8);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(SVertex2D)));
    EXPECT_TRUE(a.size() != c.size() || std::memcmp(a.data(), c.data(), a.size() * sizeof(SVertex2D)) != 0);
}
} // namespace
} // namespace render::test
