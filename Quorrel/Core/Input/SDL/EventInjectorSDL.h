// Puts synthetic input on SDL's event queue, addressed to one window, so that
// scripted input travels the same way as the user's: queue, window, input,
// listeners. Positions are window client pixels; buttons 1 (left) and 3
// (right); keys by name (see SdlKeys.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace input
{
class EventInjectorSDL
{
public:
    EventInjectorSDL() = default;
    // Detaches the virtual game controller, if one was attached.
    ~EventInjectorSDL();
    EventInjectorSDL(const EventInjectorSDL&) = delete;
    EventInjectorSDL& operator=(const EventInjectorSDL&) = delete;

    void SetWindowId(uint32_t windowId) { mWindowId = windowId; }

    // Each returns false when SDL refuses the event (queue full, filtered) or
    // the button or key is unknown.
    bool MouseMove(int x, int y);
    // clicks 2 makes the press a double-click.
    bool MouseButton(int x, int y, int button, bool down, int clicks = 1);
    bool MouseWheel(int notches);
    bool Key(std::string_view name, bool down);
    bool Text(std::string_view utf8);
    bool Close();

    static bool IsKnownKey(std::string_view name);

    // A virtual game controller, attached on first use, that the game sees as
    // a real one: a button by SDL's name ("a", "dpup") held or let go, and
    // the left stick's position (each -1..1, y down).
    bool PadButton(std::string_view name, bool down);
    bool Stick(float x, float y);

private:
    uint32_t mWindowId = 0;
    int mX = 0;
    int mY = 0;
    uint32_t mButtonMask = 0;
    bool AttachPad();
    void* mPad = nullptr; // SDL_Joystick of the virtual controller
    int mPadIndex = -1;
};
} // namespace input
