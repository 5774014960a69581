// One input event as the frame stack offers it to frames, in logical coordinates.
#pragma once

#include "Quorrel/Core/Base/MathPoint.h"

namespace widget
{
struct InputEvent
{
    enum class Kind
    {
        MouseDown,
        MouseUp,
        MouseDoubleClick,
        MouseMove,
        MouseDrag,
        MouseWheel,
        MouseLeave,
        KeyDown,
        KeyUp,
        Char,
    };

    Kind kind = Kind::MouseMove;
    math::Point2 pos;
    int button = 0;
    int delta = 0;
    int key = 0;
    char16_t character = 0;

    bool IsMouse() const { return kind < Kind::KeyDown; }

    // Keyboard events: KeyDown or KeyUp with an engine key code, Char with a character.
    static InputEvent Key(Kind keyKind, int keyCode)
    {
        InputEvent event;
        event.kind = keyKind;
        event.key = keyCode;
        return event;
    }
    static InputEvent Char(char16_t c)
    {
        InputEvent event;
        event.kind = Kind::Char;
        event.character = c;
        return event;
    }
};
} // namespace widget
