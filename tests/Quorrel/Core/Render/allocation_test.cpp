// Recording and playing a steady frame must not touch the heap: this file
// replaces the global allocation functions of the test program with the
// benchmarks' counting ones.
#include "RenderFixture.h"

#include "bench/CountingAllocator.h"

namespace render::test
{
namespace
{
class AllocationTest : public RenderFixture
{
protected:
    long AllocationsOfFrame(int images, bool alternate)
    {
        Image a(texA.get(), 16, 8);
        Image b(texB.get(), 16, 8);
        const long before = bench::Allocations();
        EXPECT_EQ(QR_OK, render.BeginFrame());
        {
            Graphics g(render);
            QRIgnore(g.Clear(kClearColor, 0, 0, 0, 1, 1, 0));
            for (int i = 0; i < images; ++i)
                g.DrawImage(alternate && (i & 1) ? b : a).Translated(float(i % 640), float(i % 480));
        }
        EXPECT_EQ(QR_OK, render.EndFrame());
        EXPECT_EQ(QR_OK, render.Present());
        EXPECT_EQ(QR_OK, render.ExecuteCommands()) << render.GetLastError();
        return bench::Allocations() - before;
    }
};

TEST_F(AllocationTest, SteadyFramesDoNotAllocate)
{
    render.SetLogging(false);
    // The first frame grows the stream and creates the overflow buffers it needs
    // (which also shows that the counter counts).
    EXPECT_GT(AllocationsOfFrame(10000, false), 0);
    for (bool alternate : {false, true})
    {
        SCOPED_TRACE(alternate);
        AllocationsOfFrame(10000, alternate);
        EXPECT_EQ(0, AllocationsOfFrame(10000, alternate));
        EXPECT_EQ(0, AllocationsOfFrame(1000, alternate));
    }
}
} // namespace
} // namespace render::test
