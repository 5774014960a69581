/*
 * Feeds InputSDL hand-built SDL events and checks the listener calls it makes, recorded as text,
 * along with the key, modifier and button states it reports. Each Update call stands for a frame
 * passing. A key's state goes 0, then 1 on press, 2 once an Update or another key-down has passed,
 * 3 after release and an Update, and 0 after one more Update. The last test checks the engine code
 * and virtual key tables in both directions.
 */
#include "Quorrel/Core/Input/SDL/InputSDL.h"

#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "RecordingListener.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace
{
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false)
{
    // Zero-initialising leaves every field the helper does not set at zero. repeat marks an
    // auto-repeated press.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Text(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // snprintf cuts the text to the fixed buffer and always ends it with a null.
    std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
    return e;
}

SDL_Event Button(Uint32 type, int x, int y, Uint8 button, Uint8 clicks = 1)
{
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    // A clicks value of 2 makes a down arrive as a double click.
    e.button.clicks = clicks;
    return e;
}

SDL_Event Motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event Wheel(int y, bool flipped = false)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    // A flipped wheel reverses the sign: y = 1 is expected as -120.
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

using Events = std::vector<std::string>;

struct InputSDLTest : ::testing::Test
{
    RecordingListener listener;
    input::CoordConverter converter;
    input::InputSDL input{&listener, &converter};

    // Every event sent by these tests must be accepted by HandleEvent.
    void Send(const SDL_Event& e) { EXPECT_TRUE(input.HandleEvent(e)); }
};
} // namespace

TEST_F(InputSDLTest, HeldKeyGivesOneKeyDownAndRepeatedCharacters)
{
    // What a held "a" produces: the press with its character, frames passing,
    // auto-repeat presses with characters, then the release.
    Send(Key(SDL_KEYDOWN, SDLK_a));
    Send(Text("a"));
    for (int repeat = 0; repeat < 3; ++repeat)
    {
        QRIgnore(input.Update());
        Send(Key(SDL_KEYDOWN, SDLK_a, true));
        Send(Text("a"));
    }
    Send(Key(SDL_KEYUP, SDLK_a));
    // Repeated key-downs add no keydown lines, while every text event adds a char line. Key-ups
    // report code 0 throughout these tests.
    EXPECT_EQ(listener.events, (Events{"keydown 97", "char 97", "char 97", "char 97", "char 97", "keyup 0"}));
}

TEST_F(InputSDLTest, TwoPressesBetweenTwoFramesAreTwoKeyDowns)
{
    // Events are taken a few a frame: a quick second tap can come before the frame
    // that would have seen the first one's release.
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    // Down, up and down with no Update in between leave the key pressed (1) again, not held.
    EXPECT_EQ(input.GetKeyState(input::vk::Space), 1);
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(listener.events, (Events{"keydown 32", "keyup 0", "keydown 32", "keyup 0"}));
}

TEST_F(InputSDLTest, KeyStatesStepThroughPressedHeldReleasedUp)
{
    const int s = input::vk::Space;
    EXPECT_EQ(input.GetKeyState(s), 0);
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    EXPECT_EQ(input.GetKeyState(s), 1);
    QRIgnore(input.Update());
    EXPECT_EQ(input.GetKeyState(s), 2);
    QRIgnore(input.Update());
    EXPECT_EQ(input.GetKeyState(s), 2);
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    QRIgnore(input.Update());
    EXPECT_EQ(input.GetKeyState(s), 3);
    QRIgnore(input.Update());
    // Released (3) lasts a single Update before the key reads as up.
    EXPECT_EQ(input.GetKeyState(s), 0);
}

TEST_F(InputSDLTest, ModifiersAreSetWhileHeld)
{
    Send(Key(SDL_KEYDOWN, SDLK_LSHIFT));
    // Pressed this update is not held yet.
    EXPECT_EQ(input.GetModifiers(), 0u);
    // Every key-down steps the states: shift is held by the time Alt goes down.
    Send(Key(SDL_KEYDOWN, SDLK_RALT));
    EXPECT_EQ(input.GetModifiers(), input::kModLeftShift);
    QRIgnore(input.Update());
    EXPECT_EQ(input.GetModifiers(), input::kModLeftShift | input::kModRightAlt);
    Send(Key(SDL_KEYDOWN, SDLK_RCTRL));
    QRIgnore(input.Update());
    EXPECT_EQ(input.GetModifiers(), input::kModLeftShift | input::kModRightAlt | input::kModRightControl);
    Send(Key(SDL_KEYUP, SDLK_LSHIFT));
    QRIgnore(input.Update());
    EXPECT_EQ(input.GetModifiers(), input::kModRightAlt | input::kModRightControl);
    // Left shift, right alt and right control report 304, 308 and 305. Releasing shift reports 0.
    EXPECT_EQ(listener.events, (Events{"keydown 304", "keydown 308", "keydown 305", "keyup 0"}));
}

TEST_F(InputSDLTest, KeysMapToEngineCodes)
{
    const struct
    {
        SDL_Keycode key;
        int code;
    } cases[] = {
        {SDLK_RETURN, 271},   {SDLK_KP_ENTER, 271}, {SDLK_ESCAPE, 27},   {SDLK_BACKSPACE, 8},  {SDLK_0, 48},
        {SDLK_z, 122},        {SDLK_SEMICOLON, 59}, {SDLK_DELETE, 127},  {SDLK_KP_0, 256},     {SDLK_KP_9, 265},
        {SDLK_KP_PERIOD, 266}, {SDLK_KP_PLUS, 270}, {SDLK_UP, 273},      {SDLK_LEFT, 276},     {SDLK_PAGEDOWN, 281},
        {SDLK_F1, 282},       {SDLK_F15, 296},      {SDLK_CAPSLOCK, 301}, {SDLK_LALT, 307},    {SDLK_RGUI, 312},
        {SDLK_PRINTSCREEN, 317}, {SDLK_COMMA, 0},   {SDLK_AUDIOPLAY, 0},
    };
    // Each case presses and releases the key, then calls Update so the state is back at rest for
    // the next case. Only the first event is checked. Return and keypad Enter share 271, and keys
    // outside the table give 0.
    for (const auto& c : cases)
    {
        listener.events.clear();
        Send(Key(SDL_KEYDOWN, c.key));
        Send(Key(SDL_KEYUP, c.key));
        QRIgnore(input.Update());
        EXPECT_EQ(listener.events.front(), "keydown " + std::to_string(c.code)) << SDL_GetKeyName(c.key);
    }
}

TEST_F(InputSDLTest, MouseEventsInLogicalCoordinates)
{
    // The expected values fit x' = 2(x − 10) and y' = 0.5(y + 4). For example, (20, 10) becomes
    // (20, 7) and (30, 20) becomes (40, 12).
    converter.SetConversion(2.0f, 0.5f, -10.0f, 4.0f);
    Send(Motion(20, 10));
    Send(Button(SDL_MOUSEBUTTONDOWN, 30, 20, SDL_BUTTON_LEFT));
    Send(Motion(40, 30));
    Send(Button(SDL_MOUSEBUTTONUP, 40, 30, SDL_BUTTON_LEFT));
    // A double-click press arrives as dbl, and its release arrives as a plain up.
    Send(Button(SDL_MOUSEBUTTONDOWN, 40, 30, SDL_BUTTON_LEFT, 2));
    Send(Button(SDL_MOUSEBUTTONUP, 40, 30, SDL_BUTTON_LEFT, 2));
    // The middle button is not reported.
    Send(Button(SDL_MOUSEBUTTONDOWN, 40, 30, SDL_BUTTON_MIDDLE));
    // The right button is reported as 3. Each wheel step is 120 units, so -2 becomes -240.
    Send(Button(SDL_MOUSEBUTTONDOWN, 50, 40, SDL_BUTTON_RIGHT));
    Send(Button(SDL_MOUSEBUTTONUP, 50, 40, SDL_BUTTON_RIGHT));
    Send(Wheel(1));
    Send(Wheel(-2));
    Send(Wheel(1, true));
    // The leave position is converted too: (60, 60) becomes (100, 32).
    input.OnMouseLeave(60, 60);
    EXPECT_EQ(listener.events, (Events{"move 20,7", "down 40,12 1", "drag 60,17", "up 60,17 1", "dbl 60,17 1",
                                       "up 60,17 1", "down 80,22 3", "up 80,22 3", "wheel 80,22 120",
                                       "wheel 80,22 -240", "wheel 80,22 -120", "leave 100,32"}));
    // Every left press above was followed by a release, so the button reads as up.
    EXPECT_EQ(input.GetButtonState(1), 0);
}

TEST_F(InputSDLTest, KeysOutsideTheTableReportCodeZeroOncePerPress)
{
    Send(Key(SDL_KEYDOWN, SDLK_COMMA));
    // An auto-repeat of a key outside the table adds nothing, so each press gives a single keydown
    // 0.
    Send(Key(SDL_KEYDOWN, SDLK_COMMA, true));
    Send(Key(SDL_KEYUP, SDLK_COMMA));
    Send(Key(SDL_KEYDOWN, SDLK_AUDIOPLAY));
    Send(Key(SDL_KEYDOWN, SDLK_AUDIOPLAY, true));
    Send(Key(SDL_KEYUP, SDLK_AUDIOPLAY));
    EXPECT_EQ(listener.events, (Events{"keydown 0", "keyup 0", "keydown 0", "keyup 0"}));
}

TEST_F(InputSDLTest, ButtonStatesAndDragAfterADoubleClick)
{
    Send(Button(SDL_MOUSEBUTTONDOWN, 0, 0, SDL_BUTTON_LEFT, 2));
    // A double-clicked button has state 4.
    EXPECT_EQ(input.GetButtonState(1), 4);
    // A double-clicked button is not "down": moving is a move, not a drag.
    Send(Motion(1, 1));
    EXPECT_EQ(listener.events.back(), "move 1,1");
}

TEST_F(InputSDLTest, TextBeyondTheBasicPlaneArrivesAsCodeUnits)
{
    // UTF-8 text is turned into UTF-16 code units. The four-byte character comes as the surrogate
    // pair 55357, 56832.
    Send(Text("\xC3\xA9\xF0\x9F\x98\x80")); // e-acute, then a character outside the basic plane
    EXPECT_EQ(listener.events, (Events{"char 233", "char 55357", "char 56832"}));
}

TEST(KeyCodes, TableAndReverseTable)
{
    EXPECT_EQ(input::VirtualKeyOfCode(13), 13);
    // Two codes can map to the same virtual key: 13 and 271 both give 13, and the reverse lookup
    // returns 271.
    EXPECT_EQ(input::VirtualKeyOfCode(271), 13);
    EXPECT_EQ(input::CodeOfVirtualKey(13), 271);
    EXPECT_EQ(input::VirtualKeyOfCode(58), 186);
    // 58 maps to 186, but 186 maps back to 59, so the reverse table gives one code per key.
    EXPECT_EQ(input::CodeOfVirtualKey(186), 59);
    // Lowercase letter codes map to uppercase virtual keys.
    EXPECT_EQ(input::VirtualKeyOfCode(97), 'A');
    EXPECT_EQ(input::CodeOfVirtualKey('A'), 97);
    EXPECT_EQ(input::VirtualKeyOfCode(307), 164);
    EXPECT_EQ(input::VirtualKeyOfCode(308), 165);
    EXPECT_EQ(input::VirtualKeyOfCode(100), 'D');
    // Codes that are unmapped or out of range, such as 200, -1 and 324, give 0.
    EXPECT_EQ(input::VirtualKeyOfCode(200), 0);
    EXPECT_EQ(input::VirtualKeyOfCode(-1), 0);
    EXPECT_EQ(input::VirtualKeyOfCode(324), 0);
    EXPECT_EQ(input::CodeOfVirtualKey(0), 0);
    EXPECT_EQ(input::CodeOfVirtualKey(256), 0);
}
