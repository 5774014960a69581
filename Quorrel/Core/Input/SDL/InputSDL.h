// Turns SDL input events into InputListener calls in logical coordinates and
// keeps the per-key states by virtual key (0 up, 1 pressed this update, 2 held,
// 3 released) and the modifier mask. The key states follow the key events this
// object has seen, so injected events count exactly like real ones.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <array>
#include <cstdint>

union SDL_Event;

namespace input
{
class CoordConverter;
class InputListener;

class InputSDL
{
public:
    InputSDL(InputListener* listener, CoordConverter* converter);

    // Advances the key states by one step and rebuilds the modifier mask.
    QRResultEnum Update();

    // Handles one SDL event if it is input; false for any other event.
    bool HandleEvent(const SDL_Event& event);

    // One entry per kind of input; pixels are window client pixels.
    void OnMouseMove(int x, int y);
    // SDL button numbers; anything but left and right is ignored. A second
    // press in quick succession (clicks == 2) is the double-click.
    void OnMouseButton(int x, int y, int sdlButton, bool down, int clicks);
    void OnMouseWheel(int notches);
    void OnMouseLeave(int x, int y);
    // The program moves the pointer (a d-pad jump): the listener sees a mouse move
    // and the system pointer follows while it is over one of our windows.
    void MovePointer(int x, int y);
    // repeat: an auto-repeated press (only used for keys without a virtual key).
    // Keys are SDL keycodes (SDLK_...).
    void OnKeyDown(int32_t key, bool repeat = false);
    void OnKeyUp(int32_t key);
    void OnTextInput(const char* utf8);

    uint32_t GetModifiers() const { return mModifiers; }
    int GetKeyState(int virtualKey) const
    {
        return virtualKey >= 0 && virtualKey < static_cast<int>(mKeys.size()) ? mKeys[virtualKey] : 0;
    }
    int GetButtonState(int button) const { return button >= 0 && button < 4 ? mButtons[button] : 0; }
    math::Point2 GetPosition() const { return mPosition; }
    // The pointer in window client pixels.
    int GetPixelX() const { return mPixelX; }
    int GetPixelY() const { return mPixelY; }

private:
    math::Point2 Convert(int x, int y);

    InputListener* mListener;
    CoordConverter* mConverter;
    math::Point2 mPosition;
    int mPixelX = 0;
    int mPixelY = 0;
    std::array<uint8_t, 4> mButtons{};
    std::array<uint8_t, 256> mKeys{};
    std::array<bool, 256> mKeyboard{};
    uint32_t mModifiers = 0;
};
} // namespace input
