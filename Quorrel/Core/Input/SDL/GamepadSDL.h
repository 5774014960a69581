// Game controllers through SDL's game controller API (SDL's own mapping
// database): controllers are opened and closed as they come and go, and their
// state is read once a frame and turned into the input a mouse and keyboard
// give, so the game handles each action one way. The left stick moves the
// pointer (faster the longer it is held; the system pointer follows, so the
// player sees it), A is the left button at the pointer, B, Back and Start are
// Escape, X is W (the next wave), Y is F (the game speed), the shoulders are Q
// and E (the spells), the d-pad is the arrow keys (the game jumps the pointer
// between the screen's targets), either trigger is T (a tower's targeting) and
// the right stick turns the mouse wheel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace input
{
class CoordConverter;
class InputSDL;

// Pointer speed in logical units per second for a stick deflection (0..1) held
// for `held` seconds: nothing inside the dead zone, then from 400 at once up
// to 1000 after a second held at full deflection.
float PadPointerSpeed(float deflection, float held);

class GamepadSDL
{
public:
    // The buttons and triggers the game maps (GamepadSDL.cpp lists them).
    static constexpr size_t kControls = 14;

    explicit GamepadSDL(uint32_t windowId);
    ~GamepadSDL();
    GamepadSDL(const GamepadSDL&) = delete;
    GamepadSDL& operator=(const GamepadSDL&) = delete;

    // Opens new controllers, closes gone ones, and plays what changed since the
    // last frame into `input`.
    void Update(float dt, InputSDL& input, const CoordConverter& coords);

private:
    void OpenAndClose();
    void movePointer(float dt, float stickX, float stickY, InputSDL& input, const CoordConverter& coords);
    void scrollWheel(float dt, float stickY, InputSDL& input);

    uint32_t mWindowId;
    bool mReady = false;
    std::vector<void*> mControllers; // SDL_GameController
    std::array<bool, kControls> mHeld{}; // the mapped controls last frame
    float mScrollWait = 0.0f;
    float mStickTime = 0.0f;
    float mPointerX = 0.0f, mPointerY = 0.0f; // pixels; follows the mouse while the stick rests
};
} // namespace input
