// A listener that writes every event it gets as one line of text.
#pragma once

#include "Quorrel/Core/Input/InputListener.h"

#include <string>
#include <vector>

// Each override appends one line: the event name, the position truncated to integers, and then the
// button, wheel amount, key code or UTF-16 code unit. Tests compare the events vector against the
// lines they expect.
struct RecordingListener : input::InputListener
{
    std::vector<std::string> events;

    // int() truncates toward zero, so 20.7 prints as 20.
    static std::string Pos(math::Point2 p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
    void OnMouseDown(math::Point2 p, int b) override { events.push_back("down " + Pos(p) + " " + std::to_string(b)); }
    void OnMouseUp(math::Point2 p, int b) override { events.push_back("up " + Pos(p) + " " + std::to_string(b)); }
    void OnMouseDoubleClick(math::Point2 p, int b) override
    {
        events.push_back("dbl " + Pos(p) + " " + std::to_string(b));
    }
    void OnMouseMove(math::Point2 p) override { events.push_back("move " + Pos(p)); }
    void OnMouseDrag(math::Point2 p) override { events.push_back("drag " + Pos(p)); }
    void OnMouseWheel(math::Point2 p, int d) override { events.push_back("wheel " + Pos(p) + " " + std::to_string(d)); }
    void OnMouseLeave(math::Point2 p) override { events.push_back("leave " + Pos(p)); }
    void OnKeyDown(int k) override { events.push_back("keydown " + std::to_string(k)); }
    void OnKeyUp(int k) override { events.push_back("keyup " + std::to_string(k)); }
    // The code unit is printed as a number, so a surrogate pair shows as two entries.
    void OnChar(char16_t c) override { events.push_back("char " + std::to_string(int(c))); }
};
