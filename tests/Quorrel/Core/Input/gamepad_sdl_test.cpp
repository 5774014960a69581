#include "Quorrel/Core/Input/SDL/GamepadSDL.h"

#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/SDL/EventInjectorSDL.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"
#include "RecordingListener.h"

#include <gtest/gtest.h>

TEST(GamepadSDL, PointerSpeedHasADeadZoneAndGrowsWhileHeld)
{
    const struct
    {
        float deflection, held, speed;
    } cases[] = {
        {0.0f, 0.0f, 0.0f}, {0.2f, 5.0f, 0.0f},   {1.0f, 0.0f, 400.0f},  {0.6f, 0.0f, 200.0f},
        {1.0f, 0.5f, 700.0f}, {1.0f, 1.0f, 1000.0f}, {1.0f, 9.0f, 1000.0f}, {1.5f, 0.0f, 400.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(input::PadPointerSpeed(c.deflection, c.held), c.speed) << c.deflection << " " << c.held;
}

// A virtual controller (the one scripts use) read by the game's side: no window, no display.
TEST(GamepadSDL, ButtonsAndStickBecomePointerAndKeys)
{
    RecordingListener listener;
    input::CoordConverter converter;
    input::InputSDL input{&listener, &converter};
    input.OnMouseMove(100, 100);
    input::EventInjectorSDL pad;
    ASSERT_TRUE(pad.Stick(0.0f, 0.0f)) << "no virtual controller";
    input::GamepadSDL gamepad(0);
    // One frame of the game: the key states move on, then the pad is read.
    auto frame = [&](float dt) {
        QRIgnore(input.Update());
        gamepad.Update(dt, input, converter);
    };
    frame(0.01f); // opens the controller
    listener.events.clear();

    ASSERT_TRUE(pad.PadButton("a", true));
    frame(0.01f);
    ASSERT_TRUE(pad.PadButton("a", false));
    frame(0.01f);
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[0].rfind("down 100,100", 0), 0u) << listener.events[0];
    EXPECT_EQ(listener.events[1].rfind("up 100,100", 0), 0u) << listener.events[1];

    // 400 units a second at once, then faster: 0.1 s moves 40, the next 0.1 s 46.
    listener.events.clear();
    ASSERT_TRUE(pad.Stick(1.0f, 0.0f));
    frame(0.1f);
    frame(0.1f);
    ASSERT_TRUE(pad.Stick(0.0f, 0.0f));
    frame(0.1f);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"move 140,100", "move 186,100"}));

    listener.events.clear();
    for (const char* button : {"b", "start"})
    {
        ASSERT_TRUE(pad.PadButton(button, true));
        frame(0.01f);
        ASSERT_TRUE(pad.PadButton(button, false));
        frame(0.01f);
    }
    EXPECT_EQ(listener.events, (std::vector<std::string>{"keydown 27", "keyup 0", "keydown 27", "keyup 0"}));
    EXPECT_FALSE(pad.PadButton("turbo", true));
}
