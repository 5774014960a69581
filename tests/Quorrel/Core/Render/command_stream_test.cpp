/*
 * Records frames through Graphics into RenderNull's command stream, plays them back, and checks
 * the commands that playback produces. The tests cover when draws merge and when they split, and
 * which state and shader-constant records are sent or skipped because that state is already
 * applied. They also cover how clip rectangles map to scissor rectangles and how render targets
 * record inside and outside a screen frame. A failed or discarded frame must leave no state
 * counted as applied. The last tests read the raw record bytes, feed the player hand-made streams,
 * and trace the growth rule of CommandBuffer.
 */
#include "RenderFixture.h"

#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/RenderTarget.h"
#include "Quorrel/Core/Render/SVertexGeom.h"
#include "Quorrel/Core/Render/ShaderTextured.h"

#include <cstring>
#include <type_traits>

namespace render::test
{
namespace
{
using C = RenderCommand;

class CommandStreamTest : public RenderFixture
{
};

TEST_F(CommandStreamTest, SameTextureImagesBecomeOneIndexedDraw)
{
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.DrawImage(a);
        g.DrawImage(a).Translated(20, 0);
    });
    // Each image is a quad: four vertices and six 16-bit indices, drawn as two triangles. Two
    // images with the same texture therefore give one draw of 4 primitives over 8 vertices,
    // starting at index 0.
    auto draws = Only(played, C::DrawIndexed);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(static_cast<uint32_t>(PrimitiveType::TriangleList), draws[0].u[0]);
    EXPECT_EQ(2u, draws[0].u[1]); // 16-bit indices
    EXPECT_EQ(0u, draws[0].u[2]); // first index
    EXPECT_EQ(4u, draws[0].u[3]); // primitives
    EXPECT_EQ(0u, draws[0].u[4]); // minimum vertex
    EXPECT_EQ(8u, draws[0].u[5]); // vertices
    EXPECT_EQ(texA.get(), draws[0].texture);
    // Same texture and projection: no constants between the two images.
    EXPECT_EQ(1u, Only(played, C::ShaderConstants).size());
}

TEST_F(CommandStreamTest, CustomShaderVariablesTravelInDrawOrder)
{
    ShaderTextured shader(render);
    ASSERT_EQ(QR_OK, shader.Init(render.CreateShader("vertex program", "pixel program")));
    ShaderImpl& program = *shader.GetProgram();
    // The variable is added to the program after Init, so it sits after the program's own
    // variables in each constants record that this program sends.
    auto* color2 = program.AddVariable(
        std::make_unique<ShaderScalarVariable>(program, program.CreateScalarImpl("color2", 1)));
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.SetShader(&shader);
        color2->Set({1, 0, 0, 1});
        g.DrawImage(a);
        color2->Set({0, 1, 0, 1});
        g.DrawImage(a);
    });
    // A program built from source text is not one of the built-in shaders.
    EXPECT_EQ(program.GetBuiltIn(), BuiltInShader::None);
    auto constants = Only(played, C::ShaderConstants);
    // Both draws need a record: the first sends the whole set, and the second is sent because
    // color2 changed. The second record holds Proj, TextureSampler and then color2, with color2's
    // latest value.
    ASSERT_EQ(2u, constants.size());
    ASSERT_EQ(3u, constants[1].constants.size());
    EXPECT_EQ("color2", constants[1].constants[2].name);
    EXPECT_EQ((math::Point4{0, 1, 0, 1}), constants[1].constants[2].value);
    EXPECT_EQ(2u, Only(played, C::DrawIndexed).size());
    // An empty vertex program does not build, so CreateShader gives back nothing usable.
    EXPECT_FALSE(render.CreateShader("", "pixel program")); // a program that does not build
}

TEST_F(CommandStreamTest, OrthoProjectionMapsPixelCornersToClipCorners)
{
    math::Matrix4 m;
    // An 800 x 600 orthographic projection maps x 0..800 to -1..1 and flips y, so y 0 maps to +1
    // and y 600 maps to -1.
    render.BuildOrthoProjection(800, 600, 0, m);
    const math::Point4 topLeft = m.Transform({0, 0, 0, 1});
    const math::Point4 bottomRight = m.Transform({800, 600, 0, 1});
    EXPECT_FLOAT_EQ(-1.0f, topLeft.x);
    EXPECT_FLOAT_EQ(1.0f, topLeft.y);
    EXPECT_FLOAT_EQ(1.0f, bottomRight.x);
    EXPECT_FLOAT_EQ(-1.0f, bottomRight.y);
    EXPECT_EQ(m, render.GetProjection()); // the default projection of an 800 x 600 start
}

TEST_F(CommandStreamTest, TextureChangeSplitsTheDrawWithConstantsBetween)
{
    Image a(texA.get(), 16, 8);
    Image b(texB.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.DrawImage(a);
        g.DrawImage(b);
    });
    EXPECT_EQ((std::vector<C>{C::BeginScene, C::SetShader, C::SetVertexFormat, C::SetVertexBuffer,
                              C::SetIndexBuffer, C::SetBlendMode, C::ShaderConstants, C::DrawIndexed,
                              C::ShaderConstants, C::DrawIndexed, C::EndScene, C::Present}),
              Ids(played));
    auto draws = Only(played, C::DrawIndexed);
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(2u, draws[0].u[3]);
    // The first image used indices 0..5, so the second image's draw starts at index 6 in the same
    // buffer.
    EXPECT_EQ(6u, draws[1].u[2]); // continues in the same index buffer
    EXPECT_EQ(texA.get(), draws[0].texture);
    EXPECT_EQ(texB.get(), draws[1].texture);

    // A variable once changed travels with every later record of its program.
    auto constants = Only(played, C::ShaderConstants);
    // The second record is sent only because the sampler's texture changed. It still carries Proj
    // too, with the same matrix as before.
    ASSERT_EQ(2u, constants[1].constants.size());
    EXPECT_EQ("Proj", constants[1].constants[0].name);
    EXPECT_EQ("TextureSampler", constants[1].constants[1].name);
    EXPECT_EQ(texB.get(), constants[1].constants[1].texture);
    EXPECT_EQ(render.GetProjection(), constants[1].constants[0].matrix);
}

TEST_F(CommandStreamTest, ClearLandsBetweenTheDrawsAroundIt)
{
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.DrawImage(a);
        QRIgnore(g.Clear(kClearColor, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0));
        g.DrawImage(a);
    });
    std::vector<C> ids;
    for (C id : Ids(played))
        if (id == C::DrawIndexed || id == C::Clear)
            ids.push_back(id);
    EXPECT_EQ((std::vector<C>{C::DrawIndexed, C::Clear, C::DrawIndexed}), ids);
    auto clear = Only(played, C::Clear);
    // The flags go in u[0]. The call's fourth and fifth float arguments, both 1, appear as f[3]
    // and f[4].
    EXPECT_EQ(kClearColor, clear[0].u[0]);
    EXPECT_EQ(1.0f, clear[0].f[3]);
    EXPECT_EQ(1.0f, clear[0].f[4]);
}

// Two draws of contiguous, non-indexed geometry: lists join, strips and fans never do.
TEST_F(CommandStreamTest, OnlyListsOfContiguousGeometryAreMerged)
{
    // Two allocations in a row from the geometry cache are adjacent. Two list draws can then
    // become one longer list. Joining strips or fans would create extra primitives across the
    // seam, so those stay two draws.
    struct Case
    {
        PrimitiveType type;
        uint32_t vertices;
        size_t draws;
    };
    const Case cases[] = {
        {PrimitiveType::TriangleList, 3, 1}, {PrimitiveType::LineList, 2, 1},  {PrimitiveType::PointList, 1, 1},
        {PrimitiveType::TriangleStrip, 4, 2}, {PrimitiveType::TriangleFan, 4, 2}, {PrimitiveType::LineStrip, 3, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto played = Frame([&](Graphics& g) {
            for (int i = 0; i < 2; ++i)
            {
                DrawCustomParam p(g);
                SVertexGeom* v = nullptr;
                Render::VertexCacheGeom::Placement where;
                // The vertices are written straight into the cache. where.first tells the draw
                // where they start, which is what makes the second allocation follow the first.
                ASSERT_EQ(QR_OK, render.GetVertexCacheGeom()->Allocate(c.vertices, v, where));
                for (uint32_t k = 0; k < c.vertices; ++k)
                    v[k] = {float(k), float(k % 2), 0.0f, 0xFFFFFFFF};
                p.type = c.type;
                p.vertices = v;
                p.format = &SVertexGeom::Format();
                p.vertexBuffer = where.buffer;
                p.firstVertex = where.first;
                p.vertexCount = c.vertices;
                p.shader = render.GetGeomShader();
                // The filled parameters are moved into this object, which records the draw. p is
                // not used after this line.
                DrawUntransformedParam<DrawCustomParam> draw(std::move(p));
            }
        });
        EXPECT_EQ(c.draws, Only(played, C::Draw).size());
    }
}

TEST_F(CommandStreamTest, FirstDrawAfterResetSendsTheWholeState)
{
    Image a(texA.get(), 16, 8);
    auto first = Frame([&](Graphics& g) { g.DrawImage(a); });
    EXPECT_EQ((std::vector<C>{C::BeginScene, C::SetShader, C::SetVertexFormat, C::SetVertexBuffer, C::SetIndexBuffer,
                              C::SetBlendMode, C::ShaderConstants, C::DrawIndexed, C::EndScene, C::Present}),
              Ids(first));
    EXPECT_EQ(SVertex2D::kFormatId, Only(first, C::SetVertexFormat)[0].u[0]);
    EXPECT_EQ(static_cast<uint32_t>(BlendMode::Alpha), Only(first, C::SetBlendMode)[0].u[0]);

    // Without a reset at frame begin the next frame sends nothing that is already set.
    auto second = Frame([&](Graphics& g) { g.DrawImage(a); });
    // The shader, format, buffers, blend mode and constants all match what the first frame left
    // applied, so only the scene brackets and the draw remain.
    EXPECT_EQ((std::vector<C>{C::BeginScene, C::DrawIndexed, C::EndScene, C::Present}), Ids(second));

    // A backend that resets at frame begin gets the whole state (and the constants) again.
    render.SetPolicy(true, false, true);
    auto third = Frame([&](Graphics& g) { g.DrawImage(a); });
    EXPECT_EQ(Ids(first), Ids(third));
    // Only the third frame ran under the resetting policy, so there was exactly one reset.
    EXPECT_EQ(1u, render.GetStateResetCount());
}

TEST_F(CommandStreamTest, ClipRecordsMappedScissorAndNoRedundantState)
{
    RenderInitParam param;
    param.mWidth = 800;
    param.mHeight = 600;
    param.mScaleX = 2.0f;
    param.mScaleY = 2.0f;
    param.mOffsetX = 10.0f;
    param.mOffsetY = 20.0f;
    // The new screen mode doubles the scale and offsets the picture by (10, 20). The clip below is
    // mapped through both.
    ASSERT_EQ(QR_OK, render.SwitchScreenMode(param));
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.SetClipRect({1.5f, 2.0f, 10.7f, 5.0f});
        g.DrawImage(a);
        g.SetClipRect({1.5f, 2.0f, 10.7f, 5.0f}); // the same clip again
        g.DrawImage(a);
        g.ResetClip();
        g.DrawImage(a);
    });
    auto enable = Only(played, C::EnableScissor);
    ASSERT_EQ(2u, enable.size());
    // The first enable turns the scissor on for SetClipRect. The second, from ResetClip, turns it
    // off.
    EXPECT_EQ(1u, enable[0].u[0]);
    EXPECT_EQ(0u, enable[1].u[0]);
    auto rect = Only(played, C::SetScissorRect);
    ASSERT_EQ(1u, rect.size());
    // The clip rectangle (1.5, 2, 10.7, 5) maps as follows: x = 1.5 * 2 + 10 = 13 and y = 2 * 2 +
    // 20 = 24. The size is only scaled, giving 10.7 * 2 = 21.4 (truncated to 21) and 5 * 2 = 10.
    EXPECT_EQ(13, static_cast<int32_t>(rect[0].u[0]));
    EXPECT_EQ(24, static_cast<int32_t>(rect[0].u[1]));
    EXPECT_EQ(21, static_cast<int32_t>(rect[0].u[2])); // 21.4 truncated
    EXPECT_EQ(10, static_cast<int32_t>(rect[0].u[3]));
    // The repeated clip changed nothing, so the first two images are one draw.
    auto draws = Only(played, C::DrawIndexed);
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(4u, draws[0].u[3]);
}

TEST_F(CommandStreamTest, BlendModeChangeSplitsDraws)
{
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.DrawImage(a);
        g.SetBlendMode(BlendMode::Additive);
        g.DrawImage(a);
        g.SetBlendMode(BlendMode::Additive);
        g.DrawImage(a);
    });
    auto blends = Only(played, C::SetBlendMode);
    // The first SetBlendMode is the initial Alpha mode. The second Additive request matches the
    // mode already recorded and adds nothing, so the last two images share one draw of 4
    // primitives.
    ASSERT_EQ(2u, blends.size());
    EXPECT_EQ(static_cast<uint32_t>(BlendMode::Additive), blends[1].u[0]);
    auto draws = Only(played, C::DrawIndexed);
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(4u, draws[1].u[3]);
}

TEST_F(CommandStreamTest, GeometryOfDifferentFormatsSwitchesFormatAndBuffers)
{
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) {
        g.DrawImage(a);
        g.FillRect(0, 0, 10, 10);
        g.DrawLine({0, 0}, {5, 5});
        g.DrawImage(a);
    });
    auto formats = Only(played, C::SetVertexFormat);
    // The format changes from 2D to geometry for the rectangle and the line, and back to 2D for
    // the last image. That makes three format records in all.
    ASSERT_EQ(3u, formats.size());
    EXPECT_EQ(SVertexGeom::kFormatId, formats[1].u[0]);
    EXPECT_EQ(SVertex2D::kFormatId, formats[2].u[0]);
    auto indexed = Only(played, C::DrawIndexed);
    ASSERT_EQ(3u, indexed.size());
    EXPECT_EQ(4u, indexed[1].u[1]); // the rectangle uses 32-bit indices
    EXPECT_EQ(2u, indexed[1].u[3]);
    auto lines = Only(played, C::Draw);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(static_cast<uint32_t>(PrimitiveType::LineList), lines[0].u[0]);
    EXPECT_EQ(1u, lines[0].u[2]);
    // The untextured program gets its projection too.
    bool geomProj = false;
    // geomProj ends up reflecting the last constants record sent for the geometry program.
    for (const PlayedCommand& c : Only(played, C::ShaderConstants))
        if (c.object == render.GetGeomShader()->GetProgram())
            geomProj = !c.constants.empty() && c.constants[0].name == "Proj";
    EXPECT_TRUE(geomProj);
}

TEST_F(CommandStreamTest, RenderTargetOutsideAFrameRecordsAndPlaysItsOwnFrame)
{
    auto target = render.CreateRenderTarget(64, 32, true);
    ASSERT_TRUE(target);
    Image a(texA.get(), 16, 8);
    render.ClearPlayed();
    {
        Graphics g(*target);
        // A Graphics on a target, created while no frame is open, starts a frame of its own. Its
        // destruction ends that frame and plays it, without presenting.
        EXPECT_TRUE(render.IsInFrame());
        QRIgnore(g.Clear(kClearColor, 0, 0, 0, 1, 1, 0));
        g.DrawImage(a);
    }
    EXPECT_FALSE(render.IsInFrame());
    auto played = render.GetPlayed();
    // At least four commands are expected: BeginScene, SetTarget, Clear and EndScene. Anything
    // between Clear and EndScene is not checked here.
    ASSERT_GE(played.size(), 4u);
    EXPECT_EQ(C::BeginScene, played.front().id);
    EXPECT_EQ(C::SetTarget, played[1].id);
    EXPECT_EQ(target->GetTexture(), played[1].object);
    EXPECT_EQ(C::Clear, played[2].id);
    EXPECT_EQ(C::EndScene, played.back().id);
    EXPECT_EQ(0u, render.GetPresentCount());
    // The target's own projection reaches the shader.
    const PlayedCommand constants = Only(played, C::ShaderConstants).at(0);
    EXPECT_EQ(target->GetProjection(), constants.constants.at(0).matrix);
}

TEST_F(CommandStreamTest, RenderTargetInsideAFrameJoinsTheMainStream)
{
    auto target = render.CreateRenderTarget(64, 32, true);
    ASSERT_TRUE(target);
    Image a(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& screen) {
        {
            Graphics g(*target);
            g.DrawImage(a);
        }
        screen.DrawImage(*target);
    });
    std::vector<C> ids = Ids(played);
    // The target's drawing is recorded into the screen frame's stream, so the whole frame has a
    // single scene.
    EXPECT_EQ(1, std::count(ids.begin(), ids.end(), C::BeginScene));
    auto targets = Only(played, C::SetTarget);
    auto back = Only(played, C::SetBackBuffer);
    ASSERT_EQ(1u, targets.size());
    ASSERT_EQ(1u, back.size());
    // The backend asks for the scissor state after every target change, even with clipping off.
    EXPECT_EQ(2u, Only(played, C::EnableScissor).size());
    EXPECT_EQ(2u, Only(played, C::SetScissorRect).size());
    auto draws = Only(played, C::DrawIndexed);
    ASSERT_EQ(2u, draws.size());
    // The second draw is the screen image, which samples the texture the first draw rendered into.
    EXPECT_EQ(target->GetTexture(), draws[1].texture);
}

TEST_F(CommandStreamTest, BackendFailureStopsPlaybackAndTheNextFrameStartsClean)
{
    Image a(texA.get(), 16, 8);
    // Playback stops at the blend-mode record, which comes before the first draw's constants and
    // draw.
    render.FailNext(C::SetBlendMode);
    render.ClearPlayed();
    ASSERT_EQ(QR_OK, render.BeginFrame());
    {
        Graphics g(render);
        g.DrawImage(a);
    }
    ASSERT_EQ(QR_OK, render.EndFrame());
    EXPECT_EQ(QR_ERROR, render.ExecuteCommands());
    EXPECT_TRUE(Only(render.GetPlayed(), C::DrawIndexed).empty());
    // After the failure the stream is rewound to empty, so nothing from the failed frame is played
    // again.
    EXPECT_EQ(0u, render.GetCommands().GetPosition());

    // Leave the scene the failed frame opened, as a device reset would.
    ASSERT_EQ(QR_OK, render.EndScene());
    // The records after the failure never reached the device: the next frame
    // sends the whole state and the shader values again.
    auto next = Frame([&](Graphics& g) { g.DrawImage(a); });
    EXPECT_EQ((std::vector<C>{C::BeginScene, C::SetShader, C::SetVertexFormat, C::SetVertexBuffer, C::SetIndexBuffer,
                              C::SetBlendMode, C::ShaderConstants, C::DrawIndexed, C::EndScene, C::Present}),
              Ids(next));
}

TEST_F(CommandStreamTest, DiscardedFrameLeavesNothingAssumedApplied)
{
    Image a(texA.get(), 16, 8);
    Image b(texB.get(), 16, 8);
    auto drawB = [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Additive);
        g.DrawImage(b);
    };
    Frame([&](Graphics& g) { g.DrawImage(a); });
    // A frame recorded but dropped (the device could not draw it)...
    ASSERT_EQ(QR_OK, render.BeginFrame());
    {
        Graphics g(render);
        drawB(g);
    }
    ASSERT_EQ(QR_OK, render.EndFrame());
    // Dropping the records means the blend mode and texture they set never reached the device. The
    // tracked state must not count them as applied.
    render.DiscardCommands();
    EXPECT_EQ(0u, render.GetCommands().GetPosition());
    // ...so the same blend mode and texture in the next frame must still be sent.
    auto next = Frame(drawB);
    auto blends = Only(next, C::SetBlendMode);
    // Exactly one blend record is expected, and it is Additive. The frame recorded before the
    // discarded one left Alpha applied.
    ASSERT_EQ(1u, blends.size());
    EXPECT_EQ(static_cast<uint32_t>(BlendMode::Additive), blends[0].u[0]);
    auto draws = Only(next, C::DrawIndexed);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(texB.get(), draws[0].texture);
}

// Shader values are compared by pointer: a texture destroyed and another made
// (often at the same address), or a projection rebuilt in place, must still be sent.
TEST_F(CommandStreamTest, ReplacedTexturesAndRebuiltProjectionsAreSentAgain)
{
    Image first(texA.get(), 16, 8);
    Frame([&](Graphics& g) { g.DrawImage(first); });
    // The new texture may reuse the freed address. A comparison by pointer alone would then
    // wrongly skip the sampler.
    texA.reset();
    texA = MakeTexture(16, 8);
    Image second(texA.get(), 16, 8);
    auto played = Frame([&](Graphics& g) { g.DrawImage(second); });
    auto draws = Only(played, C::DrawIndexed);
    ASSERT_EQ(1u, draws.size());
    EXPECT_EQ(texA.get(), draws[0].texture);

    RenderInitParam param;
    param.mWidth = 400;
    param.mHeight = 300;
    // Switching the mode rebuilds the screen projection for 400 x 300. The next frame must send
    // Proj again.
    ASSERT_EQ(QR_OK, render.SwitchScreenMode(param));
    played = Frame([&](Graphics& g) { g.DrawImage(second); });
    auto constants = Only(played, C::ShaderConstants);
    ASSERT_EQ(1u, constants.size());
    EXPECT_EQ("Proj", constants[0].constants.at(0).name);
    // m[0][0] is the x scale of the orthographic projection: 2 / 400 = 0.005.
    EXPECT_FLOAT_EQ(2.0f / 400.0f, constants[0].constants[0].matrix.m[0][0]);
}

// ---- The stream itself ----

// Reads the records of a recorded stream through the record structs.
std::vector<C> DecodeIds(const CommandBuffer& stream, size_t end)
{
    std::vector<C> ids;
    const unsigned char* p = stream.GetData();
    size_t at = 0;
    while (at < end)
    {
        uint32_t raw = 0;
        // Each record starts with a 4-byte id. memcpy reads it without assuming the position is
        // aligned.
        std::memcpy(&raw, p + at, 4);
        at += 4;
        const C id = static_cast<C>(raw);
        ids.push_back(id);
        // The visitor calls the lambda with a default-made record of the id's type. An unknown id
        // calls nothing and moves on, as the player does.
        record::VisitRecordType(id, [&](auto rec) {
            using Record = decltype(rec);
            if constexpr (!std::is_empty_v<Record>)
                std::memcpy(&rec, p + at, record::HeadSize<Record>()); // enough to know the size
            at += record::ArgumentSize(rec);
            if constexpr (std::is_same_v<Record, record::ShaderConstants>)
            {
                // Shader constants are followed by a 1-byte entry count. Each entry is then one
                // byte plus a pointer.
                const uint8_t n = p[at++];
                // Proj and TextureSampler are both pointers.
                at += n * (1 + CommandBuffer::kPointerSize);
            }
        });
    }
    return ids;
}

TEST_F(CommandStreamTest, RecordedBytesFollowTheRecordLayout)
{
    Image a(texA.get(), 16, 8);
    ASSERT_EQ(QR_OK, render.BeginFrame());
    {
        Graphics g(render);
        g.DrawImage(a);
    }
    ASSERT_EQ(QR_OK, render.EndFrame());
    CommandBuffer& stream = render.GetCommands();
    EXPECT_EQ((std::vector<C>{C::BeginScene, C::SetShader, C::SetVertexFormat, C::SetVertexBuffer, C::SetIndexBuffer,
                              C::SetBlendMode, C::ShaderConstants, C::DrawIndexed, C::EndScene}),
              DecodeIds(stream, stream.GetPosition()));
    // SetShader carries the program pointer right after its id.
    record::SetShader setShader{};
    // BeginScene has no arguments, so its 4-byte id is followed directly by SetShader's 4-byte id.
    // SetShader's program pointer therefore starts at byte 8.
    std::memcpy(&setShader, stream.GetData() + 8, sizeof(setShader));
    EXPECT_EQ(CommandBuffer::PointerValue(render.GetTexturedShader()->GetProgram()), setShader.program);
    EXPECT_EQ(QR_OK, render.ExecuteCommands());
}

TEST_F(CommandStreamTest, PlayerSkipsUnknownIdsAndFailsOnShortRecords)
{
    CommandBuffer& stream = render.GetCommands();
    stream.PutRecord(record::BeginScene{});
    // Ids 15 and 99 carry no arguments here. The player has to skip each one as a bare 4-byte id
    // and continue to EndScene.
    stream.PutValue(uint32_t{15});
    stream.PutValue(uint32_t{99});
    stream.PutRecord(record::EndScene{});
    render.ClearPlayed();
    EXPECT_EQ(QR_OK, render.ExecuteCommands());
    EXPECT_EQ((std::vector<C>{C::BeginScene, C::EndScene}), Ids(render.GetPlayed()));

    // A Draw whose arguments are cut short eats the End record and runs out of bytes.
    RenderNull fresh;
    fresh.GetCommands().PutValue(static_cast<uint32_t>(C::Draw));
    fresh.GetCommands().PutValue(uint16_t{3});
    EXPECT_EQ(QR_ERROR, fresh.ExecuteCommands());
}

TEST(CommandBufferTest, GrowsByHalfOrToTheNeedPlusSlack)
{
    CommandBuffer stream;
    stream.PutValue(uint32_t{1});
    // The first 4 bytes find an empty buffer, so the capacity becomes the need plus 1024 bytes of
    // slack: 1028.
    EXPECT_EQ(4u + 1024u, stream.GetCapacity());
    std::vector<unsigned char> block(1024, 7);
    stream.Put(block.data(), block.size()); // 1028 bytes: still fits
    EXPECT_EQ(1028u, stream.GetCapacity());
    stream.PutValue(uint8_t{1});
    // Adding 1 byte to 1028 overflows the buffer. Growing by half gives 1028 * 1.5 = 1542, which
    // is enough.
    EXPECT_EQ(1542u, stream.GetCapacity());
    std::vector<unsigned char> big(5000, 1);
    stream.Put(big.data(), big.size());
    // A need of 1029 + 5000 = 6029 exceeds 1542 * 1.5 = 2313. The capacity becomes the need plus
    // slack: 7053.
    EXPECT_EQ(1029u + 5000u + 1024u, stream.GetCapacity());
    // The contents survive growth.
    EXPECT_EQ(7, stream.GetData()[4]);
}
} // namespace
} // namespace render::test
