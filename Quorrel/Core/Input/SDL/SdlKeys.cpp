/*
 * Maps SDL keycodes to the engine's virtual-key numbers, first by consecutive ranges (digits,
 * letters, F1 to F12, keypad 1 to 9) and then key by key, and resolves key names for scripted
 * input. EngineCodeFromSdl goes through the virtual key, so it knows only the keys
 * VirtualKeyFromSdl knows.
 */
#include "Quorrel/Core/Input/SDL/SdlKeys.h"

#include "Quorrel/Core/Input/KeyCodes.h"

#include <cctype>
#include <string>

namespace input
{
int VirtualKeyFromSdl(SDL_Keycode key)
{
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    // SDL letter keycodes are lowercase and the offset lands on uppercase, so SDLK_c gives 'C'.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    // F13 to F15 do not follow F12 in SDL, so they are listed below, continuing the same offsets.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return vk::F1 + (key - SDLK_F1);
    // SDL puts keypad 0 after keypad 9, so only 1 to 9 form a range: SDLK_KP_5 gives Numpad0 + 5.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return vk::Numpad0 + 1 + (key - SDLK_KP_1);
    switch (key)
    {
    case SDLK_BACKSPACE: return vk::Back;
    case SDLK_TAB: return vk::Tab;
    case SDLK_CLEAR: return vk::Clear;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return vk::Return;
    case SDLK_PAUSE: return vk::Pause;
    case SDLK_ESCAPE: return vk::Escape;
    case SDLK_SPACE: return vk::Space;
    // Both keycodes share one virtual key and so one followed state.
    case SDLK_SEMICOLON:
    case SDLK_COLON: return vk::Oem1;
    case SDLK_DELETE: return vk::Delete;
    case SDLK_KP_0: return vk::Numpad0;
    case SDLK_KP_PERIOD: return vk::Decimal;
    case SDLK_KP_DIVIDE: return vk::Divide;
    case SDLK_KP_MULTIPLY: return vk::Multiply;
    case SDLK_KP_MINUS: return vk::Subtract;
    case SDLK_KP_PLUS: return vk::Add;
    case SDLK_UP: return vk::Up;
    case SDLK_DOWN: return vk::Down;
    case SDLK_RIGHT: return vk::Right;
    case SDLK_LEFT: return vk::Left;
    case SDLK_INSERT: return vk::Insert;
    case SDLK_HOME: return vk::Home;
    case SDLK_END: return vk::End;
    case SDLK_PAGEUP: return vk::Prior;
    case SDLK_PAGEDOWN: return vk::Next;
    case SDLK_F13: return vk::F1 + 12;
    case SDLK_F14: return vk::F1 + 13;
    case SDLK_F15: return vk::F1 + 14;
    case SDLK_NUMLOCKCLEAR: return vk::NumLock;
    case SDLK_CAPSLOCK: return vk::Capital;
    case SDLK_SCROLLLOCK: return vk::Scroll;
    case SDLK_RSHIFT: return vk::RShift;
    case SDLK_LSHIFT: return vk::LShift;
    case SDLK_RCTRL: return vk::RControl;
    case SDLK_LCTRL: return vk::LControl;
    case SDLK_LALT: return vk::LMenu;
    case SDLK_RALT: return vk::RMenu;
    case SDLK_LGUI: return vk::LWin;
    case SDLK_RGUI: return vk::RWin;
    case SDLK_HELP: return vk::Help;
    case SDLK_PRINTSCREEN: return vk::Snapshot;
    // Punctuation keys have virtual keys outside the engine table (code 0)
    // but their up and down states are still followed.
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
    }
}

int EngineCodeFromSdl(SDL_Keycode key)
{
    return CodeOfVirtualKey(VirtualKeyFromSdl(key));
}

SDL_Keycode SdlKeyFromName(std::string_view name)
{
    // The name is lowercased only to match the short forms; SDL receives it as given.
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "alt")
        return SDLK_LALT;
    if (lower == "ctrl" || lower == "control")
        return SDLK_LCTRL;
    if (lower == "shift")
        return SDLK_LSHIFT;
    if (lower == "enter")
        return SDLK_RETURN;
    if (lower == "esc")
        return SDLK_ESCAPE;
    // The copy supplies the terminating null that a string_view does not guarantee.
    return SDL_GetKeyFromName(std::string(name).c_str());
}
} // namespace input
