/*
 * Polls every attached game controller once a frame and turns its state into the input the mouse
 * and keyboard give. Buttons and triggers become left clicks at the pointer or key presses, the
 * left stick moves the pointer faster the longer it is held, and the right stick's vertical axis
 * turns the wheel. Update refreshes SDL's controller state, opens and closes controllers, and
 * merges them all into one held set and one stick. It then moves the pointer and scrolls. Last, it
 * sends only the controls whose state differs from the previous frame's mHeld.
 */
#include "Quorrel/Core/Input/SDL/GamepadSDL.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace input
{
namespace
{
// A stick deflection up to this much gives no pointer movement.
constexpr float kDeadZone = 0.2f;
// A trigger pulled past this counts as pressed.
constexpr float kTriggerPressed = 0.5f;
// Seconds between wheel notches while the right stick stays pushed.
constexpr float kScrollRepeat = 0.15f;

// What each control of the pad does: the left button at the pointer (key 0) or a
// key of the keyboard, so that the game has one way to handle each action.
struct PadControl
{
    SDL_GameControllerButton button = SDL_CONTROLLER_BUTTON_INVALID;
    SDL_GameControllerAxis axis = SDL_CONTROLLER_AXIS_INVALID; // a trigger
    bool trigger = false;
    // 0 means a left click at the pointer; anything else is the SDL key sent.
    int32_t key = 0;
};
constexpr PadControl Button(SDL_GameControllerButton button, int32_t key)
{
    return {button, SDL_CONTROLLER_AXIS_INVALID, false, key};
}
constexpr PadControl Trigger(SDL_GameControllerAxis axis, int32_t key)
{
    return {SDL_CONTROLLER_BUTTON_INVALID, axis, true, key};
}
// The entries are indexed in step with mHeld. Several controls share a key, for example B, Back
// and Start all send Escape, and each entry keeps its own held flag.
constexpr std::array<PadControl, GamepadSDL::kControls> kPadControls = {
    Button(SDL_CONTROLLER_BUTTON_A, 0),
    Button(SDL_CONTROLLER_BUTTON_B, SDLK_ESCAPE),
    Button(SDL_CONTROLLER_BUTTON_BACK, SDLK_ESCAPE),
    Button(SDL_CONTROLLER_BUTTON_START, SDLK_ESCAPE),
    Button(SDL_CONTROLLER_BUTTON_X, SDLK_w),
    Button(SDL_CONTROLLER_BUTTON_Y, SDLK_f),
    Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDLK_q),
    Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDLK_e),
    Button(SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP),
    Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN),
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT),
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT),
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDLK_t),
    Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDLK_t),
};
using PadControls = std::array<bool, GamepadSDL::kControls>;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    // The raw range runs from -32768 to 32767, so the quotient can dip just below -1; the clamp
    // keeps it within ±1.
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

float PadPointerSpeed(float deflection, float held)
{
    // The negated test also returns 0 for NaN. Example: deflection 0.6 with held 0.5 gives beyond
    // 0.5 and speed 400 × 0.5 × 1.75 = 350.
    if (!(deflection > kDeadZone))
        return 0.0f;
    const float beyond = std::min((deflection - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    // held is capped at 1, so holding the stick at least one second raises the speed to 2.5 times
    // its starting value, up to 1000 at full deflection.
    return 400.0f * beyond * (1.0f + 1.5f * std::clamp(held, 0.0f, 1.0f));
}

GamepadSDL::GamepadSDL(uint32_t windowId) : mWindowId(windowId)
{
    // When init fails, mReady stays false and Update does nothing.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    {
        base::LogClassF("Game controllers are unavailable: %s\n", SDL_GetError());
        return;
    }
    mReady = true;
    // The state is read once a frame: the per-axis and per-button events would
    // only crowd the queue the window takes its events from.
    for (Uint32 type : {SDL_JOYAXISMOTION, SDL_JOYBALLMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP,
                        SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP})
        SDL_EventState(type, SDL_IGNORE);
}

GamepadSDL::~GamepadSDL()
{
    for (void* pad : mControllers)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
    if (mReady)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadSDL::OpenAndClose()
{
    // Controllers whose device has gone are closed first. Then each game-controller device not yet
    // open is opened, matched by joystick instance id so none is opened twice.
    std::erase_if(mControllers, [](void* pad) {
        auto* controller = static_cast<SDL_GameController*>(pad);
        if (SDL_GameControllerGetAttached(controller))
            return false;
        base::LogClassF("Game controller disconnected\n");
        SDL_GameControllerClose(controller);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (!SDL_IsGameController(i))
            continue;
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        const bool open = std::any_of(mControllers.begin(), mControllers.end(), [id](void* pad) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(pad))) == id;
        });
        if (open)
            continue;
        if (SDL_GameController* controller = SDL_GameControllerOpen(i))
        {
            const char* name = SDL_GameControllerName(controller);
            base::LogClassF("Game controller connected: %s\n", name ? name : "(no name)");
            mControllers.push_back(controller);
        }
    }
}

void GamepadSDL::Update(float dt, InputSDL& input, const CoordConverter& coords)
{
    if (!mReady)
        return;
    // With the controller events ignored, this call is what refreshes the state read below.
    SDL_GameControllerUpdate();
    OpenAndClose();

    // Every controller counts: buttons held on any, each stick pushed furthest.
    PadControls held{};
    float stickX = 0.0f, stickY = 0.0f, scroll = 0.0f;
    for (void* pad : mControllers)
    {
        auto* controller = static_cast<SDL_GameController*>(pad);
        for (size_t b = 0; b < kPadControls.size(); ++b)
        {
            const PadControl& control = kPadControls[b];
            const bool down = control.trigger ? Axis(controller, control.axis) > kTriggerPressed
                                              : SDL_GameControllerGetButton(controller, control.button) != 0;
            // A control counts as held if it is down on any controller.
            held[b] = held[b] || down;
        }
        const float x = Axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        const float y = Axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        // One controller's whole stick is taken, the one pushed furthest, rather than each axis
        // from a different controller.
        if (std::hypot(x, y) > std::hypot(stickX, stickY))
        {
            stickX = x;
            stickY = y;
        }
        const float right = Axis(controller, SDL_CONTROLLER_AXIS_RIGHTY);
        if (std::abs(right) > std::abs(scroll))
            scroll = right;
    }

    movePointer(dt, stickX, stickY, input, coords);
    scrollWheel(dt, scroll, input);

    // Read after movePointer, so that clicks land where the pointer now is.
    const int x = input.GetPixelX();
    const int y = input.GetPixelY();
    for (size_t b = 0; b < kPadControls.size(); ++b)
    {
        // Only changes are sent, so a control held over many frames gives a single press.
        if (held[b] == mHeld[b])
            continue;
        const PadControl& control = kPadControls[b];
        if (control.key == 0)
            input.OnMouseButton(x, y, SDL_BUTTON_LEFT, held[b], 1);
        else if (held[b])
            input.OnKeyDown(control.key);
        else
            input.OnKeyUp(control.key);
    }
    // Kept for comparison on the next frame.
    mHeld = held;
}

void GamepadSDL::movePointer(float dt, float stickX, float stickY, InputSDL& input, const CoordConverter& coords)
{
    // A diagonal can reach √2, so the deflection is capped at 1.
    const float deflection = std::min(std::hypot(stickX, stickY), 1.0f);
    const float speed = PadPointerSpeed(deflection, mStickTime);
    if (speed <= 0.0f)
    {
        // At rest the pad's pointer is wherever the mouse (or a d-pad jump) left it.
        mStickTime = 0.0f;
        // Resetting mStickTime restarts the acceleration on the next push.
        mPointerX = static_cast<float>(input.GetPixelX());
        mPointerY = static_cast<float>(input.GetPixelY());
        return;
    }
    mStickTime += dt;
    // Speed is in logical units per second and is converted to window pixels over a 100-unit
    // vertical span. Example: scaleY 0.5 and offset 0 give 200 ÷ 100 = 2 pixels per unit.
    const float pixelsPerUnit = (coords.ToPixel({0.0f, 100.0f}).y - coords.ToPixel({0.0f, 0.0f}).y) / 100.0f;
    // Dividing by the deflection turns (stickX, stickY) into a unit direction times the distance.
    // Speed above 0 implies a deflection above 0.2, so this never divides by zero.
    const float step = speed * dt * pixelsPerUnit / deflection;
    int width = 0, height = 0;
    SDL_Window* window = SDL_GetWindowFromID(mWindowId);
    if (window)
        SDL_GetWindowSize(window, &width, &height);
    mPointerX += stickX * step;
    mPointerY += stickY * step;
    if (window)
    {
        // The pointer stays inside the window. max with 0 avoids a negative bound for a zero-sized
        // window. No clamp applies when the window id is not found.
        mPointerX = std::clamp(mPointerX, 0.0f, static_cast<float>(std::max(width - 1, 0)));
        mPointerY = std::clamp(mPointerY, 0.0f, static_cast<float>(std::max(height - 1, 0)));
    }
    // The pointer is kept in floats so that sub-pixel steps add up across frames; it is rounded
    // only for the event.
    const int x = static_cast<int>(std::lround(mPointerX));
    const int y = static_cast<int>(std::lround(mPointerY));
    input.OnMouseMove(x, y);
    // The system pointer follows, so that the player sees where the pad points.
    if (window && SDL_GetMouseFocus() == window)
        SDL_WarpMouseInWindow(window, x, y);
}

void GamepadSDL::scrollWheel(float dt, float stickY, InputSDL& input)
{
    // Pushed past half way the right stick turns the wheel one notch at once and
    // then one every kScrollRepeat seconds; up scrolls up, as the wheel turned away.
    if (std::abs(stickY) < 0.5f)
    {
        // Letting go resets the wait, so the next push scrolls at once.
        mScrollWait = 0.0f;
        return;
    }
    // Example: at 0.05 s frames, the first push gives a notch and the wait becomes 0.15, so
    // further notches come about every third frame.
    mScrollWait -= dt;
    if (mScrollWait > 0.0f)
        return;
    mScrollWait = kScrollRepeat;
    // Stick up (negative y) gives +1, the same as a wheel turned away from the user.
    input.OnMouseWheel(stickY < 0.0f ? 1 : -1);
}
} // namespace input
