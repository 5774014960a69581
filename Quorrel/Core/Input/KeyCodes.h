// The engine key codes every key consumer relies on: positions 0 to 323 of a
// table of virtual keys (the classic desktop numbering: 13 return, 37-40 arrows,
// 65-90 letters, 112-126 F1-F15, ...). A key's engine code is the last table
// position that holds its virtual key, so both returns give 271.
#pragma once

#include <cstdint>

namespace input
{
constexpr int kKeyTableSize = 324;
constexpr int kVirtualKeyCount = 256;

// Virtual-key numbers used by the table.
namespace vk
{
constexpr int Back = 8, Tab = 9, Clear = 12, Return = 13, Shift = 16, Control = 17, Alt = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38,
              Right = 39, Down = 40, Print = 42, Snapshot = 44, Insert = 45, Delete = 46, Help = 47, LWin = 91,
              RWin = 92, Numpad0 = 96, Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111,
              F1 = 112, NumLock = 144, Scroll = 145, LShift = 160, RShift = 161, LControl = 162, RControl = 163,
              LMenu = 164, RMenu = 165, Oem1 = 186;
}

// Engine codes of frequently tested keys.
namespace key
{
constexpr int Backspace = 8, Tab = 9, Escape = 27, Space = 32, Delete = 127, Return = 271, Up = 273, Down = 274,
              Right = 275, Left = 276, F1 = 282, RShift = 303, LShift = 304, RCtrl = 305, LCtrl = 306, LAlt = 307,
              RAlt = 308;
}

// Bits of the modifier mask, set while the key is held.
enum Modifier : uint32_t
{
    kModLeftShift = 0x1,
    kModRightShift = 0x2,
    kModLeftControl = 0x40,
    kModRightControl = 0x80,
    kModLeftAlt = 0x100,
    kModRightAlt = 0x200,
};

// The virtual key at an engine position (0: none, also outside the table).
int VirtualKeyOfCode(int code);
// The engine code of a virtual key (0: not in the table).
int CodeOfVirtualKey(int virtualKey);
} // namespace input
