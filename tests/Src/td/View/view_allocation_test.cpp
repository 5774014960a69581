// Drawing a busy level again allocates nothing: the view's lists keep their
// capacity and sort in place.
#include "ViewTestSupport.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
} // namespace

void* operator new(std::size_t size)
{
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    std::abort();
}
// The nothrow forms too (a stable sort's buffer): every form of new takes from malloc,
// the one delete gives back to free.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (gCounting.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace viewtest
{
namespace
{
TEST_F(ViewFixture, DrawingAgainAllocatesNothing)
{
    Load("<spot x='500' y='300'/><spot x='300' y='250'/>");
    for (int i = 0; i < 40; ++i)
    {
        TDUnit& u = AddUnit(1 + i % 3, 20.0f * static_cast<float>(i), 100.0f + static_cast<float>((i * 37) % 300));
        if (i % 4 == 0)
            u.takeDamage(5.0f);
    }
    AddTower(100, 0);
    AddTower(110, 1);
    view.effects().goldPopup(5, 10, 10);
    view.effects().popup(PopupType::Immune, "immune", 10, 10);
    DrawLevel();
    DrawLevel();
    long counted = 0;
    Frame([&](render::Graphics& g) {
        gAllocations = 0;
        gCounting = true;
        view.draw(g, *level);
        gCounting = false;
        counted = gAllocations;
    });
    EXPECT_EQ(0, counted);
}
} // namespace
} // namespace viewtest
