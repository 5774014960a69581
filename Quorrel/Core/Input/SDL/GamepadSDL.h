// Game controllers through SDL's game controller API (SDL's own mapping
// database): controllers are opened and closed as they come and go, and their
// state is read once a frame and turned into the input a mouse and keyboard
// give. The left stick moves the pointer (faster the longer it is held; the
// system pointer follows, so the player sees it), A is the left button at the
// pointer, B and Start are Escape, Y is F (the game speed).
#pragma once

#include <array>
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
    explicit GamepadSDL(uint32_t windowId);
    ~GamepadSDL();
    GamepadSDL(const GamepadSDL&) = delete;
    GamepadSDL& operator=(const GamepadSDL&) = delete;

    // Opens new controllers, closes gone ones, and plays what changed since the
    // last frame into `input`.
    void Update(float dt, InputSDL& input, const CoordConverter& coords);

private:
    void OpenAndClose();

    uint32_t mWindowId;
    bool mReady = false;
    std::vector<void*> mControllers; // SDL_GameController
    std::array<bool, 4> mHeld{};     // A, B, Start, Y last frame
    float mStickTime = 0.0f;
    float mPointerX = 0.0f, mPointerY = 0.0f; // pixels; follows the mouse while the stick rests
};
} // namespace input
