/*
 * Builds SDL events for mouse, wheel, keys, text and window close, and pushes them on SDL's queue
 * addressed to the stored window id. It remembers the last injected pointer position and the
 * held-button mask, so motion events carry a relative move and the button state. Pad calls attach
 * a virtual game controller on first use and set its buttons and left stick directly. The
 * destructor releases that controller.
 */
#include "Quorrel/Core/Input/SDL/EventInjectorSDL.h"

#include "Quorrel/Core/Input/SDL/SdlKeys.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace input
{
namespace
{
bool Push(SDL_Event& event)
{
    // SDL_PushEvent gives 1 when queued, 0 when a filter drops the event, and a negative value on
    // error; only 1 counts as success.
    return SDL_PushEvent(&event) == 1;
}
} // namespace

EventInjectorSDL::~EventInjectorSDL()
{
    if (mPad)
    {
        // The joystick is closed before its virtual device is detached. Then the subsystem
        // reference that AttachPad took is dropped.
        SDL_JoystickClose(static_cast<SDL_Joystick*>(mPad));
        SDL_JoystickDetachVirtual(mPadIndex);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool EventInjectorSDL::AttachPad()
{
    // Once attached, the pad is reused, so the subsystem is initialised only once per injector.
    if (mPad)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The axis and button counts equal SDL's game-controller enums, so the enum values that
    // PadButton and Stick pass are valid indices.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "script pad";
    mPadIndex = SDL_JoystickAttachVirtualEx(&desc);
    // If opening fails, both the attach and the subsystem init are undone, so a later call starts
    // again from scratch.
    mPad = mPadIndex < 0 ? nullptr : SDL_JoystickOpen(mPadIndex);
    if (!mPad)
    {
        if (mPadIndex >= 0)
            SDL_JoystickDetachVirtual(mPadIndex);
        mPadIndex = -1;
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return false;
    }
    return true;
}

bool EventInjectorSDL::PadButton(std::string_view name, bool down)
{
    // The copy supplies the null-terminated string SDL needs. An unknown name returns false before
    // any pad is attached.
    const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(std::string(name).c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID || !AttachPad())
        return false;
    // The virtual controller's buttons are numbered as the game controller's.
    return SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(mPad), button, down ? 1 : 0) == 0;
}

bool EventInjectorSDL::Stick(float x, float y)
{
    if (!AttachPad())
        return false;
    // Values are clamped to ±1 and scaled. Example: 0.5 becomes 16383, and -1 becomes -32767
    // rather than -32768.
    auto axis = [](float v) { return static_cast<Sint16>(v >= 1.0f ? 32767 : v <= -1.0f ? -32767 : v * 32767.0f); };
    SDL_Joystick* pad = static_cast<SDL_Joystick*>(mPad);
    // If setting x fails, y is left unchanged.
    return SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, axis(x)) == 0 &&
           SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, axis(y)) == 0;
}

bool EventInjectorSDL::IsKnownKey(std::string_view name)
{
    return SdlKeyFromName(name) != SDLK_UNKNOWN;
}

bool EventInjectorSDL::MouseMove(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = mWindowId;
    // Buttons held through MouseButton ride along, so the receiver sees a drag.
    event.motion.state = mButtonMask;
    event.motion.x = x;
    event.motion.y = y;
    // The move is relative to the last injected position, which starts at (0, 0). Example: from
    // (100, 50) to (110, 40) gives xrel 10 and yrel -10.
    event.motion.xrel = x - mX;
    event.motion.yrel = y - mY;
    mX = x;
    mY = y;
    return Push(event);
}

bool EventInjectorSDL::MouseButton(int x, int y, int engineButton, bool down, int clicks)
{
    // Only engine buttons 1 and 3 have an SDL counterpart here.
    if (engineButton != 1 && engineButton != 3)
        return false;
    const Uint8 button = engineButton == 1 ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = mWindowId;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = static_cast<Uint8>(clicks);
    event.button.x = x;
    event.button.y = y;
    mX = x;
    mY = y;
    // The held mask is kept so that later MouseMove events report it.
    if (down)
        mButtonMask |= SDL_BUTTON(button);
    else
        mButtonMask &= ~SDL_BUTTON(button);
    return Push(event);
}

bool EventInjectorSDL::MouseWheel(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = mWindowId;
    event.wheel.y = notches;
    // Both the whole-notch field and the precise field are filled, so readers of either get the
    // same value.
    event.wheel.preciseY = static_cast<float>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return Push(event);
}

bool EventInjectorSDL::Key(std::string_view name, bool down)
{
    const SDL_Keycode key = SdlKeyFromName(name);
    if (key == SDLK_UNKNOWN)
        return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = mWindowId;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // The modifier field copies SDL's current keyboard modifier state.
    event.key.keysym.mod = static_cast<Uint16>(SDL_GetModState());
    return Push(event);
}

bool EventInjectorSDL::Text(std::string_view utf8)
{
    // One event carries at most 31 bytes; cut only between characters.
    while (!utf8.empty())
    {
        // Each chunk takes at most one byte less than the event's text buffer, which leaves room
        // for the terminator.
        size_t take = utf8.size() < SDL_TEXTINPUTEVENT_TEXT_SIZE - 1 ? utf8.size() : SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
        // Steps back while the cut would fall on a UTF-8 continuation byte (10xxxxxx). Example: a
        // limit of 31 with a 3-byte character starting at byte 30 cuts at 30.
        while (take < utf8.size() && take > 0 && (static_cast<unsigned char>(utf8[take]) & 0xC0) == 0x80)
            --take;
        // This happens only when every byte up to the limit is a continuation byte. Chunks pushed
        // earlier stay on the queue.
        if (take == 0)
            return false;
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        event.text.windowID = mWindowId;
        std::memcpy(event.text.text, utf8.data(), take);
        event.text.text[take] = '\0';
        if (!Push(event))
            return false;
        utf8.remove_prefix(take);
    }
    return true;
}

bool EventInjectorSDL::Close()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = mWindowId;
    // The close request reaches the window the same way a real close would.
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    return Push(event);
}
} // namespace input
