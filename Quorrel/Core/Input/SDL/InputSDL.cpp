/*
 * Feeds SDL mouse, keyboard and text events into an InputListener, converting window pixels to
 * logical points through the optional CoordConverter. Key events set a raw down flag per virtual
 * key in mKeyboard. Update turns those flags into the four-state mKeys array and rebuilds the
 * modifier mask, and OnKeyDown runs it itself so a press shows at once. Mouse buttons keep their
 * own state per engine button (0 up, 1 down, 4 double-clicked), and that state decides whether a
 * move is reported as a drag.
 */
#include "Quorrel/Core/Input/SDL/InputSDL.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Input/CoordConverter.h"
#include "Quorrel/Core/Input/InputListener.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "Quorrel/Core/Input/SDL/SdlKeys.h"

#include <SDL.h>

namespace input
{
namespace
{
// Engine buttons index mButtons: left is 1, right is 3, and 0 makes OnMouseButton drop the event.
int EngineButton(int sdlButton)
{
    if (sdlButton == SDL_BUTTON_LEFT)
        return 1;
    if (sdlButton == SDL_BUTTON_RIGHT)
        return 3;
    return 0;
}
} // namespace

InputSDL::InputSDL(InputListener* listener, CoordConverter* converter) : mListener(listener), mConverter(converter)
{
}

// Keeps both the raw pixels and the logical point; with no converter the logical point equals the
// pixel point.
math::Point2 InputSDL::Convert(int x, int y)
{
    mPixelX = x;
    mPixelY = y;
    const math::Point2 pixel{static_cast<float>(x), static_cast<float>(y)};
    mPosition = mConverter ? mConverter->ToLogical(pixel) : pixel;
    return mPosition;
}

QRResultEnum InputSDL::Update()
{
    mModifiers = 0;
    // A key whose flag is off goes from held (2) to released (3), and from any other state to up
    // (0). A key whose flag is on goes from pressed or held to held, and from up or released to
    // pressed (1). A press that is then let go reads 1, 2, 3, 0 over four updates.
    for (size_t i = 0; i < mKeys.size(); ++i)
    {
        uint8_t& state = mKeys[i];
        if (!mKeyboard[i])
            state = state == 2 ? 3 : 0;
        else
            state = (state == 1 || state == 2) ? 2 : 1;
    }
    const struct
    {
        int virtualKey;
        uint32_t bit;
    } modifiers[] = {{vk::LShift, kModLeftShift},     {vk::RShift, kModRightShift}, {vk::LControl, kModLeftControl},
                     {vk::RControl, kModRightControl}, {vk::LMenu, kModLeftAlt},     {vk::RMenu, kModRightAlt}};
    // Only held keys (state 2) set their bit, so a modifier pressed this step enters the mask at
    // the next Update.
    for (const auto& m : modifiers)
        if (mKeys[m.virtualKey] == 2)
            mModifiers |= m.bit;
    return QR_OK;
}

bool InputSDL::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        OnMouseMove(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        OnMouseButton(event.button.x, event.button.y, event.button.button, event.type == SDL_MOUSEBUTTONDOWN,
                      event.button.clicks);
        return true;
    case SDL_MOUSEWHEEL:
    {
        int notches = event.wheel.y;
        // Negating flipped events makes a positive count mean the same physical direction whatever
        // the system scroll setting.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            notches = -notches;
        OnMouseWheel(notches);
        return true;
    }
    case SDL_KEYDOWN:
        OnKeyDown(event.key.keysym.sym, event.key.repeat != 0);
        return true;
    case SDL_KEYUP:
        OnKeyUp(event.key.keysym.sym);
        return true;
    case SDL_TEXTINPUT:
        OnTextInput(event.text.text);
        return true;
    default:
        return false;
    }
}

void InputSDL::MovePointer(int x, int y)
{
    OnMouseMove(x, y);
    if (SDL_Window* window = SDL_GetMouseFocus())
        SDL_WarpMouseInWindow(window, x, y);
}

void InputSDL::OnMouseMove(int x, int y)
{
    const math::Point2 pos = Convert(x, y);
    if (!mListener)
        return;
    // Only a plain press (1) counts as a drag; after a double-click the button holds 4, so moves
    // are reported as plain moves.
    const bool dragging = mButtons[1] == 1 || mButtons[3] == 1;
    if (dragging)
        mListener->OnMouseDrag(pos);
    else
        mListener->OnMouseMove(pos);
}

void InputSDL::OnMouseButton(int x, int y, int sdlButton, bool down, int clicks)
{
    const int button = EngineButton(sdlButton);
    if (button == 0)
        return;
    const math::Point2 pos = Convert(x, y);
    if (!down)
    {
        mButtons[button] = 0;
        if (mListener)
            mListener->OnMouseUp(pos, button);
    }
    else if (clicks == 2)
    {
        mButtons[button] = 4;
        if (mListener)
            mListener->OnMouseDoubleClick(pos, button);
    }
    else
    {
        mButtons[button] = 1;
        if (mListener)
            mListener->OnMouseDown(pos, button);
    }
}

void InputSDL::OnMouseWheel(int notches)
{
    // The wheel reports where the pointer was last seen.
    const math::Point2 pos = Convert(mPixelX, mPixelY);
    if (mListener)
        mListener->OnMouseWheel(pos, notches * 120);
}

void InputSDL::OnMouseLeave(int x, int y)
{
    const math::Point2 pos = Convert(x, y);
    if (mListener)
        mListener->OnMouseLeave(pos);
}

void InputSDL::OnKeyDown(int32_t key, bool repeat)
{
    const int virtualKey = VirtualKeyFromSdl(key);
    if (virtualKey == 0)
    {
        // A key without a virtual key has no state to follow: its first press
        // is reported with code 0, as keys outside the table are.
        if (!repeat && mListener)
            mListener->OnKeyDown(0);
        return;
    }
    // Auto-repeat finds the key already held: characters keep coming (as text
    // input events), the key-down does not. A release and a new press between two
    // frames is a second press, although the polled state never saw the key up.
    const bool newPress = !repeat && !mKeyboard[virtualKey];
    mKeyboard[virtualKey] = true;
    // This runs with the new flag already set, and every other key also advances one step here. A
    // key released and pressed again before any Update comes out held (2), and the forced 1 below
    // overrides that.
    QRIgnore(Update()); // only moves the key states on: it cannot fail
    if (!newPress)
        return;
    mKeys[virtualKey] = 1;
    if (mListener)
        mListener->OnKeyDown(CodeOfVirtualKey(virtualKey));
}

void InputSDL::OnKeyUp(int32_t key)
{
    const int virtualKey = VirtualKeyFromSdl(key);
    if (virtualKey > 0)
        mKeyboard[virtualKey] = false;
    if (mListener)
        mListener->OnKeyUp(0);
}

void InputSDL::OnTextInput(const char* utf8)
{
    if (!mListener || !utf8)
        return;
    // The listener gets one OnChar per UTF-16 unit of the converted text.
    for (char16_t unit : base::ToWide(utf8))
        mListener->OnChar(unit);
}
} // namespace input
