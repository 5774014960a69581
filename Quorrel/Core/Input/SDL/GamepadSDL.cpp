#include "Quorrel/Core/Input/SDL/GamepadSDL.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/SDL/InputSDL.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace input
{
namespace
{
constexpr float kDeadZone = 0.2f;

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0f, -1.0f, 1.0f);
}
} // namespace

float PadPointerSpeed(float deflection, float held)
{
    if (!(deflection > kDeadZone))
        return 0.0f;
    const float beyond = std::min((deflection - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    return 400.0f * beyond * (1.0f + 1.5f * std::clamp(held, 0.0f, 1.0f));
}

GamepadSDL::GamepadSDL(uint32_t windowId) : mWindowId(windowId)
{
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
    SDL_GameControllerUpdate();
    OpenAndClose();

    // Every controller counts: buttons held on any, the stick pushed furthest.
    static constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B,
                                                            SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_Y};
    std::array<bool, 4> held{};
    float stickX = 0.0f, stickY = 0.0f;
    for (void* pad : mControllers)
    {
        auto* controller = static_cast<SDL_GameController*>(pad);
        for (size_t b = 0; b < held.size(); ++b)
            held[b] = held[b] || SDL_GameControllerGetButton(controller, kButtons[b]) != 0;
        const float x = Axis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        const float y = Axis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::hypot(x, y) > std::hypot(stickX, stickY))
        {
            stickX = x;
            stickY = y;
        }
    }

    const float deflection = std::min(std::hypot(stickX, stickY), 1.0f);
    const float speed = PadPointerSpeed(deflection, mStickTime);
    if (speed <= 0.0f)
    {
        // At rest the pad's pointer is wherever the mouse left it.
        mStickTime = 0.0f;
        mPointerX = static_cast<float>(input.GetPixelX());
        mPointerY = static_cast<float>(input.GetPixelY());
    }
    else
    {
        mStickTime += dt;
        const float pixelsPerUnit = (coords.ToPixel({0.0f, 100.0f}).y - coords.ToPixel({0.0f, 0.0f}).y) / 100.0f;
        const float step = speed * dt * pixelsPerUnit / deflection;
        int width = 0, height = 0;
        SDL_Window* window = SDL_GetWindowFromID(mWindowId);
        if (window)
            SDL_GetWindowSize(window, &width, &height);
        mPointerX += stickX * step;
        mPointerY += stickY * step;
        if (window)
        {
            mPointerX = std::clamp(mPointerX, 0.0f, static_cast<float>(std::max(width - 1, 0)));
            mPointerY = std::clamp(mPointerY, 0.0f, static_cast<float>(std::max(height - 1, 0)));
        }
        const int x = static_cast<int>(std::lround(mPointerX));
        const int y = static_cast<int>(std::lround(mPointerY));
        input.OnMouseMove(x, y);
        // The system pointer follows, so that the player sees where the pad points.
        if (window && SDL_GetMouseFocus() == window)
            SDL_WarpMouseInWindow(window, x, y);
    }

    const int x = input.GetPixelX();
    const int y = input.GetPixelY();
    for (size_t b = 0; b < held.size(); ++b)
    {
        if (held[b] == mHeld[b])
            continue;
        switch (kButtons[b])
        {
        case SDL_CONTROLLER_BUTTON_A: input.OnMouseButton(x, y, SDL_BUTTON_LEFT, held[b], 1); break;
        case SDL_CONTROLLER_BUTTON_Y: held[b] ? input.OnKeyDown(SDLK_f) : input.OnKeyUp(SDLK_f); break;
        default: held[b] ? input.OnKeyDown(SDLK_ESCAPE) : input.OnKeyUp(SDLK_ESCAPE); break;
        }
    }
    mHeld = held;
}
} // namespace input
