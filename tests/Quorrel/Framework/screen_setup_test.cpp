#include "Quorrel/Framework/ScreenSetup.h"

#include "Quorrel/Core/Input/CoordConverter.h"

#include <gtest/gtest.h>

namespace
{
app::MonitorInfo Monitor(uint32_t width, uint32_t height)
{
    app::MonitorInfo monitor;
    monitor.width = monitor.workWidth = width;
    monitor.height = monitor.workHeight = height;
    monitor.primary = true;
    return monitor;
}

framework::ScreenSetup Fullscreen(uint32_t width, uint32_t height)
{
    framework::ScreenSetup setup;
    framework::ComputeScreenSetup(Monitor(width, height), framework::LogicalScreen(), false, setup);
    return setup;
}

// Where a logical point lands in back-buffer pixels through the transform.
math::Point4 ToPixels(const framework::ScreenSetup& setup, float x, float y)
{
    return setup.transform.Transform({x, y, 0.0f, 1.0f});
}

float LogicalX(const framework::ScreenSetup& setup, float pixelX)
{
    input::CoordConverter converter;
    converter.SetConversion(setup.scaleX, setup.scaleY, setup.offsetX, setup.offsetY);
    return converter.ToLogical({pixelX, 0.0f}).x;
}
} // namespace

struct FullscreenCase
{
    uint32_t width, height;
    float visibleLogicalWidth, viewLeft;
    bool bars, barsAtSides;
    float barThickness; // pixels
    bool renderTarget;
    uint32_t targetWidth;
    float visibleLeftPixel; // first pixel column of the visible area
};

class FullscreenSetup : public ::testing::TestWithParam<FullscreenCase>
{
};

TEST_P(FullscreenSetup, FitsTheLogicalScreen)
{
    const FullscreenCase& c = GetParam();
    const framework::ScreenSetup setup = Fullscreen(c.width, c.height);
    EXPECT_FALSE(setup.windowed);
    EXPECT_EQ(setup.clientWidth, c.width);
    EXPECT_EQ(setup.clientHeight, c.height);
    EXPECT_EQ(setup.windowWidth, c.width);
    EXPECT_FLOAT_EQ(setup.visibleLogicalWidth, c.visibleLogicalWidth);
    EXPECT_FLOAT_EQ(setup.viewLeft, c.viewLeft);
    EXPECT_EQ(setup.barsNeeded, c.bars);
    EXPECT_EQ(setup.barsAtSides, c.barsAtSides);
    EXPECT_EQ(setup.useRenderTarget, c.renderTarget);
    if (c.renderTarget)
    {
        EXPECT_EQ(setup.renderTargetWidth, c.targetWidth);
        EXPECT_EQ(setup.renderTargetHeight, 768u);
        EXPECT_FLOAT_EQ(setup.targetCenterX, c.width * 0.5f);
        EXPECT_FLOAT_EQ(setup.targetCenterY, c.height * 0.5f);
        // The target drawn at these factors fills exactly the visible area.
        EXPECT_FLOAT_EQ(setup.targetScaleX * setup.visibleLogicalWidth, c.width - 2 * c.visibleLeftPixel);
    }
    // The left edge of the visible area is the view's left edge, its top is 0.
    EXPECT_FLOAT_EQ(LogicalX(setup, c.visibleLeftPixel), c.viewLeft);
    input::CoordConverter converter;
    converter.SetConversion(setup.scaleX, setup.scaleY, setup.offsetX, setup.offsetY);
    const float top = c.bars && !c.barsAtSides ? c.barThickness : 0.0f;
    EXPECT_NEAR(converter.ToLogical({0.0f, top}).y, 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Monitors, FullscreenSetup,
    ::testing::Values(
        // 4:3 shows exactly the design area, at its own resolution.
        FullscreenCase{1024, 768, 1024.0f, 0.0f, false, false, 0.0f, false, 0, 0.0f},
        // 5:4: letterbox of 32 pixels; 960 visible rows need the target.
        FullscreenCase{1280, 1024, 1024.0f, 0.0f, true, false, 32.0f, true, 1024, 0.0f},
        // 16:9: no bars, 1365 logical pixels, drawn at 1365 x 768 and scaled up.
        FullscreenCase{1920, 1080, 1365.0f, -170.5f, false, false, 0.0f, true, 1365, 0.0f},
        // 64:27: side bars of 320 pixels, the whole wide area.
        FullscreenCase{2560, 1080, 1366.0f, -171.0f, true, true, 320.0f, true, 1366, 320.0f}));

TEST(ScreenSetup, LetterboxBarsOfAFiveByFourScreen)
{
    const framework::ScreenSetup setup = Fullscreen(1280, 1024);
    // With a render target the bars stay in pixels.
    EXPECT_EQ(setup.bars[0], (math::Rect{0.0f, 0.0f, 1280.0f, 32.0f}));
    EXPECT_EQ(setup.bars[1], (math::Rect{0.0f, 992.0f, 1280.0f, 32.0f}));
}

TEST(ScreenSetup, PillarboxBarsOfAnUltraWideScreen)
{
    const framework::ScreenSetup setup = Fullscreen(2560, 1080);
    EXPECT_EQ(setup.bars[0], (math::Rect{0.0f, 0.0f, 320.0f, 1080.0f}));
    EXPECT_EQ(setup.bars[1], (math::Rect{2240.0f, 0.0f, 320.0f, 1080.0f}));
    EXPECT_FLOAT_EQ(setup.targetScaleX, 1920.0f / 1366.0f);
    EXPECT_FLOAT_EQ(setup.targetScaleY, 1080.0f / 768.0f);
}

TEST(ScreenSetup, SmallPillarboxScreenMapsBarsIntoLogicalSpace)
{
    // 1600 x 600 (8:3) is wider than the wide area and low enough for the back buffer.
    const framework::ScreenSetup setup = Fullscreen(1600, 600);
    ASSERT_FALSE(setup.useRenderTarget);
    ASSERT_TRUE(setup.barsAtSides);
    // Visible width 683 x 600 / 384 = 1067 pixels, bars (1600 - 1067) / 2 = 266.
    const math::Point4 left = ToPixels(setup, -171.0f, 0.0f);
    EXPECT_NEAR(left.x, 266.0f, 1e-3f);
    const math::Point4 bottomRight = ToPixels(setup, 1195.0f, 768.0f);
    EXPECT_NEAR(bottomRight.x, 266.0f + 1067.0f, 1e-2f);
    EXPECT_NEAR(bottomRight.y, 600.0f, 1e-3f);
    // The left bar ends where the wide area starts, in logical units.
    EXPECT_NEAR(setup.bars[0].x + setup.bars[0].width, -171.0f, 1e-2f);
    // The odd pixel left over by the truncating division goes to the right bar's gap.
    EXPECT_NEAR(setup.bars[1].x, 1195.0f + 1366.0f / 1067.0f, 1e-2f);
    EXPECT_FLOAT_EQ(setup.inverseScale[0], 1067.0f / 1366.0f);
}

TEST(ScreenSetup, DesignSizedScreenHasIdentityTransform)
{
    const framework::ScreenSetup setup = Fullscreen(1024, 768);
    EXPECT_EQ(setup.transform, math::Matrix4::Identity());
    EXPECT_FLOAT_EQ(setup.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(setup.offsetX, 0.0f);
}

TEST(ScreenSetup, WindowedIsCentredInTheWorkArea)
{
    app::MonitorInfo monitor = Monitor(1920, 1080);
    monitor.workX = 0;
    monitor.workY = 40;
    monitor.workHeight = 1040;
    framework::ScreenSetup setup;
    framework::ComputeScreenSetup(monitor, framework::LogicalScreen(), true, setup, 10, 30);
    EXPECT_TRUE(setup.windowed);
    EXPECT_FALSE(setup.doesNotFit);
    EXPECT_EQ(setup.clientWidth, 1366u);
    EXPECT_EQ(setup.clientHeight, 768u);
    EXPECT_EQ(setup.windowWidth, 1376u);
    EXPECT_EQ(setup.windowHeight, 798u);
    EXPECT_EQ(setup.windowPosX, (1920 - 1376) / 2);
    EXPECT_EQ(setup.windowPosY, 40 + (1040 - 798) / 2);
    // The window shows the whole wide area at one pixel per logical pixel.
    EXPECT_FLOAT_EQ(setup.viewLeft, -171.0f);
    EXPECT_FALSE(setup.barsNeeded);
    EXPECT_FALSE(setup.useRenderTarget);
    EXPECT_FLOAT_EQ(LogicalX(setup, 0.0f), -171.0f);
    EXPECT_FLOAT_EQ(LogicalX(setup, 171.0f), 0.0f);
}

TEST(ScreenSetup, WindowTooBigForTheWorkAreaFallsBackToFullscreen)
{
    app::MonitorInfo monitor = Monitor(1366, 768);
    monitor.workHeight = 728; // a panel takes 40 rows
    framework::ScreenSetup setup;
    framework::ComputeScreenSetup(monitor, framework::LogicalScreen(), true, setup);
    EXPECT_TRUE(setup.doesNotFit);
    EXPECT_FALSE(setup.windowed);
    EXPECT_EQ(setup.clientWidth, 1366u);
    EXPECT_EQ(setup.clientHeight, 768u);
    EXPECT_EQ(setup.windowPosX, 0);
    EXPECT_EQ(setup.windowPosY, 0);
}

TEST(ScreenSetup, FullscreenUsesTheMonitorOrigin)
{
    app::MonitorInfo monitor = Monitor(1024, 768);
    monitor.x = 1920;
    monitor.y = -100;
    framework::ScreenSetup setup;
    framework::ComputeScreenSetup(monitor, framework::LogicalScreen(), false, setup);
    EXPECT_EQ(setup.windowPosX, 1920);
    EXPECT_EQ(setup.windowPosY, -100);
}

TEST(ScreenSetup, PrimaryMonitorIsPicked)
{
    std::vector<app::MonitorInfo> monitors(3);
    monitors[0].width = 1;
    monitors[1].width = 2;
    monitors[2].width = 3;
    monitors[2].primary = true;
    EXPECT_EQ(app::PickMonitor(monitors)->width, 3u);
    monitors[2].primary = false;
    EXPECT_EQ(app::PickMonitor(monitors)->width, 1u);
    EXPECT_EQ(app::PickMonitor({}), nullptr);
}
