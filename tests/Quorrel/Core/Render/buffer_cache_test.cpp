#include "RenderFixture.h"

#include "Quorrel/Core/Render/BufferDoubleCache.h"
#include "Quorrel/Core/Render/IndexBuffer.h"
#include "Quorrel/Core/Render/SVertexGeom.h"
#include "Quorrel/Core/Render/SVertexRT.h"
#include "Quorrel/Core/Render/VertexFormat.h"

namespace render::test
{
namespace
{
TEST(VertexFormatTest, BuiltInFormatsHaveTheirIdsLayoutsAndCapacities)
{
    struct Case
    {
        uint32_t id;
        uint32_t stride;
        uint32_t flags;
        uint32_t main;
        uint32_t overflow;
        size_t texCoordSets;
    };
    const Case cases[] = {
        {SVertex2D::kFormatId, 32, 0x41C2, 40960, 10240, 1},
        {SVertexGeom::kFormatId, 16, 0x42, 5120, 1024, 0},
        {SVertexRT::kFormatId, 24, 0x4102, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        const VertexFormat* f = VertexFormat::Get(c.id);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(c.id, f->GetId());
        EXPECT_EQ(c.stride, f->GetStride());
        EXPECT_EQ(c.flags, f->GetDeviceFlags());
        EXPECT_EQ(c.main, f->GetMainCapacity());
        EXPECT_EQ(c.overflow, f->GetOverflowCapacity());
        EXPECT_EQ(c.texCoordSets, f->GetTexCoords().size());
        EXPECT_EQ(c.main > 0, f->GetCacheCreator() != nullptr);
    }
    EXPECT_EQ(24u, VertexFormat::Get(SVertex2D::kFormatId)->GetTexCoords()[0].second);
    EXPECT_EQ(nullptr, VertexFormat::Get(VertexFormat::Count()));
}

TEST(VertexFormatTest, TextureCoordinateSetsAddSizeAndCountBits)
{
    using U = VertexUsage;
    const std::vector<VertexElement> elements = {{"pos", 3, 12, 0, U::PositionXYZ},
                                                 {"n", 3, 12, 12, U::Normal},
                                                 {"t0", 1, 4, 24, U::TexCoord},
                                                 {"t1", 3, 12, 28, U::TexCoord},
                                                 {"t2", 4, 16, 40, U::TexCoord}};
    const uint32_t expected = 0x2 | 0x10 | (3u << 16) | (1u << 18) | (2u << 20) | (3u << 8);
    EXPECT_EQ(expected, VertexFormat::ComputeDeviceFlags(elements));
}

class BufferCacheTest : public RenderFixture
{
};

// A small cache shows the allocation order: main first, then overflow slots in
// creation order, a new slot only when none has room.
TEST_F(BufferCacheTest, AllocatesFromMainThenOverflowSlotsInOrder)
{
    BufferDoubleCache<IndexBuffer<uint16_t>> cache(render, 8, 4);
    ASSERT_EQ(QR_OK, cache.Init());
    uint16_t* p = nullptr;
    BufferDoubleCache<IndexBuffer<uint16_t>>::Placement at;

    EXPECT_EQ(QR_ERROR, cache.Allocate(1, p, at)); // outside a frame
    ASSERT_EQ(QR_OK, cache.BeginFrame());
    EXPECT_EQ(QR_ERROR, cache.BeginFrame());

    ASSERT_EQ(QR_OK, cache.Allocate(6, p, at));
    EXPECT_EQ(cache.GetMainBuffer(), at.buffer);
    EXPECT_EQ(0u, at.first);
    ASSERT_EQ(QR_OK, cache.Allocate(3, p, at)); // 2 left in main: first overflow slot
    EXPECT_EQ(cache.GetOverflowBuffer(0), at.buffer);
    ASSERT_EQ(QR_OK, cache.Allocate(2, p, at)); // main still has room for 2
    EXPECT_EQ(cache.GetMainBuffer(), at.buffer);
    EXPECT_EQ(6u, at.first);
    ASSERT_EQ(QR_OK, cache.Allocate(3, p, at)); // slot 0 has 1 left: a second slot
    EXPECT_EQ(2u, cache.GetOverflowCount());
    EXPECT_EQ(cache.GetOverflowBuffer(1), at.buffer);
    ASSERT_EQ(QR_OK, cache.Allocate(1, p, at)); // slot 0's last element
    EXPECT_EQ(cache.GetOverflowBuffer(0), at.buffer);
    EXPECT_EQ(3u, at.first);
    EXPECT_EQ(QR_ERROR, cache.Allocate(5, p, at)); // more than an overflow slot holds
    EXPECT_EQ(2u, cache.GetOverflowCount());

    ASSERT_EQ(QR_OK, cache.EndFrame());
    EXPECT_FALSE(cache.GetMainBuffer()->IsLocked());
    EXPECT_FALSE(cache.GetOverflowBuffer(0)->IsLocked());
    EXPECT_EQ(QR_ERROR, cache.EndFrame());

    // The next frame refills from the start and keeps the slots.
    ASSERT_EQ(QR_OK, cache.BeginFrame());
    ASSERT_EQ(QR_OK, cache.Allocate(8, p, at));
    EXPECT_EQ(cache.GetMainBuffer(), at.buffer);
    EXPECT_EQ(0u, at.first);
    EXPECT_EQ(2u, cache.GetOverflowCount());
    ASSERT_EQ(QR_OK, cache.EndFrame());
}

TEST_F(BufferCacheTest, OverflowRequestLimitIsTheOverflowCapacity)
{
    Render::VertexCache2D& cache = *render.GetVertexCache2D();
    ASSERT_EQ(QR_OK, render.BeginFrame());
    SVertex2D* v = nullptr;
    Render::VertexCache2D::Placement at;
    ASSERT_EQ(QR_OK, cache.Allocate(40000, v, at)); // main keeps 960
    EXPECT_EQ(QR_ERROR, cache.Allocate(10241, v, at));
    EXPECT_EQ(0u, cache.GetOverflowCount());
    ASSERT_EQ(QR_OK, cache.Allocate(10240, v, at));
    EXPECT_EQ(1u, cache.GetOverflowCount());
    EXPECT_EQ(cache.GetOverflowBuffer(0), at.buffer);
    ASSERT_EQ(QR_OK, cache.Allocate(960, v, at)); // main's rest still serves
    EXPECT_EQ(cache.GetMainBuffer(), at.buffer);
    EXPECT_EQ(40000u, at.first);
    ASSERT_EQ(QR_OK, render.EndFrame());
    EXPECT_EQ(QR_OK, render.ExecuteCommands());
}

// Images past the 16-bit index cache's main buffer continue in an overflow
// buffer; the draw there must name that buffer, not the main one.
TEST_F(BufferCacheTest, ImagesSpillingIntoAnOverflowIndexBufferDrawFromIt)
{
    Image a(texA.get(), 16, 8);
    const int images = 1707; // 1706 images fill 10236 of the 10240 main indices
    auto played = Frame([&](Graphics& g) {
        for (int i = 0; i < images; ++i)
            g.DrawImage(a);
    });
    auto draws = Only(played, RenderCommand::DrawIndexed);
    ASSERT_EQ(2u, draws.size());
    EXPECT_EQ(1706u * 2, draws[0].u[3]);
    EXPECT_EQ(0u, draws[1].u[2]);
    EXPECT_EQ(render.GetIndexCache16()->GetOverflowBuffer(0), draws[1].object);
    EXPECT_EQ(2u, Only(played, RenderCommand::SetIndexBuffer).size());
}
} // namespace
} // namespace render::test
