// One timed action of an automation script (see docs/automation.md).
#pragma once

#include <string>
#include <vector>

namespace framework
{
struct ScriptAction
{
    enum class Kind
    {
        Move,
        Down,
        Up,
        Click,
        DoubleClick,
        Wheel,
        Key,
        KeyDown,
        KeyUp,
        Text,
        Screenshot,
        Quit,
        Pad,   // a game controller button pressed and released
        Stick, // the left stick held at x, y (each -1..1) until changed
    };

    // Seconds of game time (the sum of the frame steps) from the start.
    double time = 0.0;
    Kind kind = Kind::Quit;
    // Logical coordinates.
    float x = 0.0f;
    float y = 0.0f;
    // 1 left, 3 right.
    int button = 1;
    int notches = 0;
    // Key names of a key action ("alt", "return" for "alt+return").
    std::vector<std::string> keys;
    // The text of a text action, the path of a screenshot, the button of a pad
    // action (SDL's game controller name: "a", "start", "dpup").
    std::string text;
    int line = 0;
};
} // namespace framework
