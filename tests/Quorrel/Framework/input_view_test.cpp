/*
 * Sends a click through InputSDL, whose CoordConverter is set from a fullscreen
 * ComputeScreenSetup, and checks that the first visible pixel column maps to viewLeft and back.
 * LastClick keeps the position of the last mouse-down it receives.
 */
#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/InputListener.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"
#include "Quorrel/Framework/ScreenSetup.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace
{
struct LastClick : input::InputListener
{
    // Starts at (-1, -1), which no case expects, so a click that never reaches the listener fails
    // the checks.
    math::Point2 pos{-1.0f, -1.0f};
    void OnMouseDown(math::Point2 p, int) override { pos = p; }
};
} // namespace

// A click on the first visible pixel column lands on the view's left edge, on
// every kind of screen; the same point converts back to that column.
TEST(InputView, LeftEdgeOfTheVisibleAreaIsViewLeft)
{
    const struct
    {
        uint32_t width, height;
        int leftPixel;
        float viewLeft;
    } cases[] = {{1024, 768, 0, 0.0f}, {1280, 1024, 0, 0.0f}, {1920, 1080, 0, -170.5f}, {2560, 1080, 320, -171.0f}};
    for (const auto& c : cases)
    {
        app::MonitorInfo monitor;
        monitor.width = monitor.workWidth = c.width;
        monitor.height = monitor.workHeight = c.height;
        framework::ScreenSetup setup;
        framework::ComputeScreenSetup(monitor, framework::LogicalScreen(), false, setup);

        input::CoordConverter converter;
        converter.SetConversion(setup.scaleX, setup.scaleY, setup.offsetX, setup.offsetY);
        LastClick listener;
        input::InputSDL input(&listener, &converter);
        // With bars above and below, the first visible row is just below the top bar; otherwise it
        // is row 0.
        const int top = setup.barsNeeded && !setup.barsAtSides ? static_cast<int>(setup.bars[0].height) : 0;
        input.OnMouseButton(c.leftPixel, top, SDL_BUTTON_LEFT, true, 1);
        EXPECT_FLOAT_EQ(listener.pos.x, c.viewLeft) << c.width << "x" << c.height;
        EXPECT_NEAR(listener.pos.y, 0.0f, 1e-3f) << c.width << "x" << c.height;
        // Converting back to pixels must give the same column, so the two directions agree.
        EXPECT_NEAR(converter.ToPixel(listener.pos).x, static_cast<float>(c.leftPixel), 1e-3f);
    }
}
