/*
 * Checks the 2D drawing path of Graphics: image quads (anchor, flips, source rectangle, atlas
 * region, transforms, colour packing, shader choice), text drawn through a minimal FontBase,
 * particles drawn through a minimal emitter, and the lifetime of draw objects. Each test records
 * one frame with Frame, then inspects either the 2D vertices via Vertices2D or the recorded
 * commands filtered with Only. The draw objects returned by DrawImage, DrawText and DrawParticles
 * are adjusted through -> or GetPayload inside the frame callback. Both local doubles write their
 * vertices and indices straight into the render's caches and hand them to the payload.
 */
#include "RenderFixture.h"

#include "Quorrel/Core/Render/DrawParticlesParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/FontBase.h"
#include "Quorrel/Core/Render/ParticleEmitterBase.h"
#include "Quorrel/Core/Render/ShaderTextured.h"

namespace render::test
{
namespace
{
class ImageDrawTest : public RenderFixture
{
};

// Anchor, flips, source rectangle and atlas mapping of one 8 x 4 picture,
// seen at its first (top-left) and third (bottom-right) vertex after the
// half-pixel shift.
TEST_F(ImageDrawTest, QuadFollowsAnchorFlipsSourceAndAtlas)
{
    struct Case
    {
        const char* name;
        std::function<void(DrawImageParam&)> set;
        bool atlas;
        // Expected vertex 0 (top-left) and vertex 2 (bottom-right) after the shift. Worked case
        // "source": {2, 1, 4, 2} on 8 x 4 gives u 2/8..6/8 and v 1/4..3/4 on a 4 x 2 quad. The
        // atlas region maps u 0..1 to 0.5..1.0 and v to 0.25..0.75.
        float x0, y0, u0, v0, x2, y2, u2, v2;
    };
    const Case cases[] = {
        {"plain", [](DrawImageParam&) {}, false, -0.5f, -0.5f, 0, 0, 7.5f, 3.5f, 1, 1},
        {"right bottom", [](DrawImageParam& p) { p.alignX = p.alignY = 1; }, false, -8.5f, -4.5f, 0, 0, -0.5f, -0.5f,
         1, 1},
        {"centre", [](DrawImageParam& p) { p.alignX = p.alignY = 2; }, false, -4.5f, -2.5f, 0, 0, 3.5f, 1.5f, 1, 1},
        {"flip x", [](DrawImageParam& p) { p.flipX = true; }, false, -0.5f, -0.5f, 1, 0, 7.5f, 3.5f, 0, 1},
        {"flip y", [](DrawImageParam& p) { p.flipY = true; }, false, -0.5f, -0.5f, 0, 1, 7.5f, 3.5f, 1, 0},
        {"source", [](DrawImageParam& p) { p.srcRect = {2, 1, 4, 2}; }, false, -0.5f, -0.5f, 0.25f, 0.25f, 3.5f,
         1.5f, 0.75f, 0.75f},
        {"atlas", [](DrawImageParam&) {}, true, -0.5f, -0.5f, 0.5f, 0.25f, 7.5f, 3.5f, 1.0f, 0.75f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh image per case, so the atlas region set for one case does not carry into the
        // next.
        Image image(texA.get(), 8, 4);
        if (c.atlas)
            image.SetAtlasRegion(0.5f, 0.25f, 0.5f, 0.5f);
        Frame([&](Graphics& g) {
            auto d = g.DrawImage(image);
            c.set(d.GetPayload());
        });
        const SVertex2D* v = Vertices2D();
        EXPECT_FLOAT_EQ(c.x0, v[0].x);
        EXPECT_FLOAT_EQ(c.y0, v[0].y);
        EXPECT_FLOAT_EQ(c.u0, v[0].tu);
        EXPECT_FLOAT_EQ(c.v0, v[0].tv);
        EXPECT_FLOAT_EQ(c.x2, v[2].x);
        EXPECT_FLOAT_EQ(c.y2, v[2].y);
        EXPECT_FLOAT_EQ(c.u2, v[2].tu);
        EXPECT_FLOAT_EQ(c.v2, v[2].tv);
        EXPECT_EQ(0.0f, v[0].z);
        EXPECT_EQ(1.0f, v[0].w);
    }
}

TEST_F(ImageDrawTest, CentredOddWidthStartsAtAHalfPixel)
{
    Image image(texA.get(), 5, 5);
    Frame([&](Graphics& g) { g.DrawImage(image)->alignX = 2; });
    // -2.5 before the half-pixel shift.
    EXPECT_FLOAT_EQ(-3.0f, Vertices2D()[0].x);
    EXPECT_FLOAT_EQ(2.0f, Vertices2D()[1].x);
}

TEST_F(ImageDrawTest, TransformsApplyBeforeThePixelShift)
{
    Image image(texA.get(), 4, 2);
    Frame([&](Graphics& g) {
        // The centred x of -2 is scaled by 2 and then moved by 10, so the anchor comes before the
        // transform and the half-pixel shift comes last.
        auto d = g.DrawImage(image).Transformed(2, 2).Translate(10, 20);
        d->alignX = 2;
    });
    const SVertex2D* v = Vertices2D();
    EXPECT_FLOAT_EQ(2 * -2.0f + 10 - 0.5f, v[0].x);
    EXPECT_FLOAT_EQ(20 - 0.5f, v[0].y);
    EXPECT_FLOAT_EQ(2 * 2.0f + 10 - 0.5f, v[2].x);
    EXPECT_FLOAT_EQ(2 * 2.0f + 20 - 0.5f, v[2].y);
}

TEST_F(ImageDrawTest, ColourAndTintArePackedIntoTheVertexColours)
{
    Image image(texA.get(), 4, 4);
    Frame([&](Graphics& g) {
        g.SetColor(1.0f, 0.5f, 0.0f, 1.0f);
        g.SetTint(0.5f);
        g.DrawImage(image);
    });
    // 0.5 packs as 0x7F, and the channels are laid out A, R, G, B from the top byte down.
    EXPECT_EQ(0xFFFF7F00u, Vertices2D()[0].diff); // A, R, G, B
    // The tint goes in the second byte and its complement in the low byte: 0 gives 0x00FF and 1
    // gives 0xFF00.
    EXPECT_EQ((127u << 8) | (255u - 127u), Vertices2D()[0].spec);
    EXPECT_EQ(PackTint(0.0f), 0x000000FFu);
    EXPECT_EQ(PackTint(1.0f), 0x0000FF00u);
    EXPECT_EQ(PackColor(2.0f, -1.0f, 0.0f, 1.0f), 0xFFFF0000u); // out-of-range channels clamp
}

TEST_F(ImageDrawTest, ShaderModeSelectsTheBuiltInProgram)
{
    Image image(texA.get(), 4, 4);
    auto played = Frame([&](Graphics& g) {
        g.DrawImage(image);
        g.SetShaderMode(ShaderMode::Tinted);
        g.DrawImage(image);
        g.SetShader(nullptr);
        g.DrawImage(image);
    });
    auto shaders = Only(played, RenderCommand::SetShader);
    // Each of the three draws records its own SetShader. Passing nullptr returns to the textured
    // program.
    ASSERT_EQ(3u, shaders.size());
    EXPECT_EQ(render.GetTexturedShader()->GetProgram(), shaders[0].object);
    EXPECT_EQ(render.GetTintShader()->GetProgram(), shaders[1].object);
    EXPECT_EQ(render.GetTexturedShader()->GetProgram(), shaders[2].object);
    EXPECT_EQ(3u, Only(played, RenderCommand::DrawIndexed).size());
}

// A font that lays out one quad of its configured size per text.
class BoxFont : public FontBase, private GraphicsFriend
{
public:
    BoxFont(float w, float h, float base) : mW(w), mH(h), mBase(base) {}
    float Base() const override { return mBase; }
    QRResultEnum DrawText(Graphics* graphics, DrawTextParam& payload, std::u16string_view, const TextLayoutSettings&,
                          math::Point2* outSize) override
    {
        // The size is reported before the null check, so a measure-only call with no graphics
        // still gets 5 x 7.
        if (outSize)
            *outSize = {mW, mH};
        if (!graphics)
            return QR_OK;
        // This gives the payload the block size that the anchors work from, as
        // TextAnchorsOnWholePixelsAndReportsItsBox checks.
        payload.SetMeasuredSize(mW, mH);
        Render& render = RenderOf(*graphics);
        SVertex2D* v = nullptr;
        uint16_t* idx = nullptr;
        Render::VertexCache2D::Placement vp;
        Render::IndexCache16::Placement ip;
        if (render.GetVertexCache2D()->Allocate(4, v, vp) != QR_OK ||
            render.GetIndexCache16()->Allocate(6, idx, ip) != QR_OK)
            return QR_ERROR;
        const float xs[4] = {0, mW, mW, 0}, ys[4] = {0, 0, mH, mH};
        for (int i = 0; i < 4; ++i)
            v[i] = {xs[i], ys[i], 0, 1, PackedColorOf(*graphics), PackedTintOf(*graphics), 0, 0};
        // vp.first is the quad's first slot in the shared vertex cache. The 16-bit indices must be
        // offset by it.
        const uint16_t b = static_cast<uint16_t>(vp.first);
        const uint16_t order[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i)
            idx[i] = static_cast<uint16_t>(b + order[i]);
        // One quad in one run, on mPage.
        return payload.SubmitRun(v, 1, vp, ip, mPage);
    }

    Texture* mPage = nullptr;

private:
    float mW, mH, mBase;
};

TEST_F(ImageDrawTest, TextAnchorsOnWholePixelsAndReportsItsBox)
{
    BoxFont font(5, 7, 6);
    font.mPage = texB.get();
    float w = 0, h = 0;
    math::BoundingBox box;
    auto played = Frame([&](Graphics& g) {
        g.SetFont(&font);
        auto d = g.DrawText(u"hello", TextLayoutSettings(), &w, &h, &box).Translated(100, 0);
        d->alignX = 2;
        d->alignY = 2;
    });
    // floor(-2.5) = -3 before the half-pixel shift; y: -floor(3.5) = -3.
    EXPECT_FLOAT_EQ(100 - 3.0f - 0.5f, Vertices2D()[0].x);
    EXPECT_FLOAT_EQ(-3.0f - 0.5f, Vertices2D()[0].y);
    EXPECT_EQ(5.0f, w);
    EXPECT_EQ(7.0f, h);
    // The box is in whole pixels and has no half-pixel shift: x 100 - 3 .. 100 + 2, y -3 .. 4.
    EXPECT_EQ(97.0f, box.minX);
    EXPECT_EQ(102.0f, box.maxX);
    EXPECT_EQ(-3.0f, box.minY);
    EXPECT_EQ(4.0f, box.maxY);
    auto draws = Only(played, RenderCommand::DrawIndexed);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(texB.get(), draws[0].texture);

    Frame([&](Graphics& g) {
        g.SetFont(&font);
        g.DrawText(u"x")->alignY = 3; // the baseline is the anchor
    });
    // The baseline anchor lifts the quad by the base of 6.
    EXPECT_FLOAT_EQ(-6.0f - 0.5f, Vertices2D()[0].y);
}

TEST_F(ImageDrawTest, TextWithoutAFontDrawsNothing)
{
    auto played = Frame([&](Graphics& g) { g.DrawText(u"nothing"); });
    // With no font set, DrawText records no draw.
    EXPECT_TRUE(Only(played, RenderCommand::DrawIndexed).empty());
}

// An emitter with two additive particles in one list.
class TwoParticles : public ParticleEmitterBase, private GraphicsFriend
{
public:
    QRResultEnum DrawParticles(Graphics& g, DrawParticlesParam& payload, const DrawParam&) override
    {
        Render& render = RenderOf(g);
        // The blend mode is set only while the list is submitted. Exactly one SetBlendMode command
        // is expected.
        const BlendMode before = g.GetBlendMode();
        g.SetBlendMode(BlendMode::Additive);
        SVertex2D* v = nullptr;
        uint32_t* idx = nullptr;
        Render::VertexCache2D::Placement vp;
        Render::IndexCache32::Placement ip;
        if (render.GetVertexCache2D()->Allocate(8, v, vp) != QR_OK ||
            render.GetIndexCache32()->Allocate(12, idx, ip) != QR_OK)
            return QR_ERROR;
        for (uint32_t q = 0; q < 2; ++q)
        {
            const float x = 10.0f * q;
            const float xs[4] = {x, x + 2, x + 2, x}, ys[4] = {0, 0, 2, 2};
            const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
            for (int i = 0; i < 4; ++i)
                v[q * 4 + i] = {xs[i], ys[i], 0, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0};
            for (int i = 0; i < 6; ++i)
                idx[q * 6 + i] = vp.first + q * 4 + order[i];
        }
        const QRResultEnum r = payload.SubmitList(v, 2, vp, ip, mAtlas);
        g.SetBlendMode(before);
        return r;
    }

    Texture* mAtlas = nullptr;
};

TEST_F(ImageDrawTest, ParticlesReportCountAndBoxesBeforeAndAfterTheTransform)
{
    TwoParticles emitter;
    emitter.mAtlas = texA.get();
    int count = 0;
    math::BoundingBox before, after;
    auto played = Frame([&](Graphics& g) {
        auto d = g.DrawParticles(emitter).Translated(5, 5);
        d->outCount = &count;
        d->outBoxBefore = &before;
        d->outBoxAfter = &after;
    });
    EXPECT_EQ(2, count);
    // The second particle spans 10..12 before the translation and 15..17 after it. minY moves from
    // 0 to 5.
    EXPECT_EQ(12.0f, before.maxX);
    EXPECT_EQ(17.0f, after.maxX);
    EXPECT_EQ(5.0f, after.minY);
    auto draws = Only(played, RenderCommand::DrawIndexed);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(4u, draws[0].u[1]);
    // Both values are 4 for the two particles' quads, which go out in one draw.
    EXPECT_EQ(4u, draws[0].u[3]);
    auto blends = Only(played, RenderCommand::SetBlendMode);
    ASSERT_EQ(1u, blends.size());
    EXPECT_EQ(static_cast<uint32_t>(BlendMode::Additive), blends[0].u[0]);
}

TEST_F(ImageDrawTest, EachDrawObjectDrawsExactlyOnce)
{
    Image image(texA.get(), 4, 4);
    auto played = Frame([&](Graphics& g) {
        auto a = g.DrawImage(image);
        auto b = std::move(a);                  // moving hands the draw over
        auto c = b.Transformed(1, 1).Rotate(0); // converting disarms the source
        auto d = g.DrawImage(image).Translated(1, 1);
    });
    // Only c and d remain armed. Their two quads share one indexed draw: 4, twice the 2 that one
    // quad gives.
    EXPECT_EQ(4u, Only(played, RenderCommand::DrawIndexed).at(0).u[3]);
}

TEST_F(ImageDrawTest, DrawsOutsideAFrameAreDropped)
{
    Image image(texA.get(), 4, 4);
    // This Graphics is used outside Frame, so the draw leaves the command buffer at position 0.
    Graphics g(render);
    g.DrawImage(image);
    EXPECT_EQ(0u, render.GetCommands().GetPosition());
}
} // namespace
} // namespace render::test
