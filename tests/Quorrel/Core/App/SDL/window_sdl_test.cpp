// Window event handling without an OS window: the events are built by hand.
#include "Quorrel/Core/App/SDL/WindowSDL.h"

#include "Quorrel/Core/Input/InputListener.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records, in order, each key code the input passes to its listener.
struct Keys : input::InputListener
{
    std::vector<int> down;
    void OnKeyDown(int key) override { down.push_back(key); }
};

// Records the focus callbacks in the order the window makes them.
struct TestWindow : app::WindowSDL
{
    using app::WindowSDL::WindowSDL;
    std::vector<std::string> focus;
    void OnFocusGained() override { focus.push_back("gained"); }
    void OnFocusLost() override { focus.push_back("lost"); }
};

// Value-initialisation zeroes every field except the two set here.
SDL_Event Key(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event WindowEvent(Uint8 kind)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

// Members are initialised in declaration order, and each takes a pointer to the one before it, so
// keys and input must come before window.
struct WindowSDLTest : ::testing::Test
{
    Keys keys;
    input::InputSDL input{&keys, nullptr};
    TestWindow window{&input};
};
} // namespace

TEST_F(WindowSDLTest, AltEnterAsksForTheModeSwitchAndIsNoKeyPress)
{
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_LALT));
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    // Taking the request clears it, so a second call returns false.
    EXPECT_TRUE(window.TakeSwitchRequest());
    EXPECT_FALSE(window.TakeSwitchRequest());
    // Alt reached the input; the Return of the combination did not.
    EXPECT_EQ(keys.down, std::vector<int>{307});
}

TEST_F(WindowSDLTest, ReturnAloneOrAfterAltWasReleasedIsAKey)
{
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    window.HandleEvent(Key(SDL_KEYUP, SDLK_RETURN));
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_RALT));
    window.HandleEvent(Key(SDL_KEYUP, SDLK_RALT));
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_KP_ENTER));
    EXPECT_FALSE(window.TakeSwitchRequest());
    EXPECT_EQ(keys.down, (std::vector<int>{271, 308, 271}));
}

// Traced: focus lost calls "lost"; minimising adds nothing; focus gained while minimised adds
// nothing; restoring calls "gained"; minimising again calls "lost".
TEST_F(WindowSDLTest, FocusFollowsActivationAndMinimising)
{
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Active again but still minimised: not focused yet.
    EXPECT_FALSE(window.IsFocused());
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(window.focus, (std::vector<std::string>{"lost", "gained", "lost"}));
    EXPECT_TRUE(window.IsMinimized());
}

// No Alt key-up arrives, yet the Return after focus returns must not count as the combination:
// losing focus drops the held Alt.
TEST_F(WindowSDLTest, FocusLossForgetsAHeldAlt)
{
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_LALT));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_FALSE(window.TakeSwitchRequest());
}

TEST_F(WindowSDLTest, CloseStopsTheWindowTask)
{
    EXPECT_FALSE(window.IsStopRequested());
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(window.IsStopRequested());

    // A second window on the same input shows that SDL_QUIT stops a window as well, separately
    // from the close event.
    TestWindow other(&input);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    other.HandleEvent(quit);
    EXPECT_TRUE(other.IsStopRequested());
}
