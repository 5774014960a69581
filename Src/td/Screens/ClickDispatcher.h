// The click dispatcher's table: one handler per screen state. A handler gets
// the name and index under the pointer (the top window's clickedName and the
// HUD's hitIndex) and acts: closes the top window, opens the next one, changes
// the state. It returns true when the click is consumed (the release is then
// not passed on to the windows).
#pragma once

#include <string>

class TDMap;
enum class ScreenState : int32_t;

namespace click_dispatcher
{
struct Click
{
    std::u16string name;
    int index = -1;
    float x = 0.0f;
    float y = 0.0f;
};

using Handler = bool (*)(TDMap& map, const Click& click);

// The handler of a state; states without one take no action.
Handler handlerFor(ScreenState state);
} // namespace click_dispatcher
