// Where the d-pad and the arrow keys take the pointer: each screen lists the
// centres of what can be clicked on it, and a press jumps to the nearest of them
// in the pressed direction. The click itself stays the mouse's (A on the pad,
// the left button), so a pad player goes through every screen the way a mouse
// player does.
#pragma once

#include <span>
#include <vector>

struct PointerTarget
{
    float x = 0.0f;
    float y = 0.0f;
};

using PointerTargets = std::vector<PointerTarget>;

// The target to jump to from (x, y) in the direction (dx, dy), one of the four
// axis directions: the nearest one ahead, where being off the line counts twice
// its distance; targets within 45 degrees either side come first, those within
// about 63 degrees after them. -1 when nothing lies that way.
int NextPointerTarget(std::span<const PointerTarget> targets, float x, float y, int dx, int dy);
