// Translation of SDL keycodes into the virtual keys of the engine key table,
// and key names for scripted input.
#pragma once

#include <SDL.h>

#include <string_view>

namespace input
{
// The virtual key of an SDL keycode; 0 for keys the table does not know.
int VirtualKeyFromSdl(SDL_Keycode key);
// The engine code of an SDL keycode (through its virtual key); 0 when none.
int EngineCodeFromSdl(SDL_Keycode key);
// A key by name: SDL's own names ("Return", "Left Alt", "F1", "a") and the
// short forms "alt", "ctrl", "shift", "enter", "esc". SDLK_UNKNOWN when unknown.
SDL_Keycode SdlKeyFromName(std::string_view name);
} // namespace input
