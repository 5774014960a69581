/*
 * Builds two tables once, on first use: engine code to virtual key, and virtual key to engine
 * code. The two lookup functions read them with range checks and give 0 outside the tables or at
 * unset positions.
 */
#include "Quorrel/Core/Input/KeyCodes.h"

#include <array>

namespace input
{
namespace
{
struct Tables
{
    // Indexed by engine code 0..323; a position that is never set keeps virtual key 0.
    std::array<int, kKeyTableSize> forward{};
    std::array<int, kVirtualKeyCount> reverse{};

    Tables()
    {
        auto set = [this](int code, int virtualKey) { forward[code] = virtualKey; };
        for (int code : {vk::Back, vk::Tab, vk::Clear, vk::Return, vk::Pause, vk::Escape, vk::Space})
            set(code, code);
        // Digits 48..57 map to themselves.
        for (int i = 0; i < 10; ++i)
            set(48 + i, 48 + i);
        set(58, vk::Oem1);
        set(59, vk::Oem1);
        // Lower-case letter codes map to the upper-case virtual keys, e.g. 97 to 65.
        for (int i = 0; i < 26; ++i)
            set(97 + i, 65 + i);
        set(127, vk::Delete);
        // The keypad digits 256..265 map to virtual keys 96..105.
        for (int i = 0; i < 10; ++i)
            set(256 + i, vk::Numpad0 + i);
        set(266, vk::Decimal);
        set(267, vk::Divide);
        set(268, vk::Multiply);
        set(269, vk::Subtract);
        set(270, vk::Add);
        set(271, vk::Return);
        set(273, vk::Up);
        set(274, vk::Down);
        set(275, vk::Right);
        set(276, vk::Left);
        set(277, vk::Insert);
        set(278, vk::Home);
        set(279, vk::End);
        set(280, vk::Prior);
        set(281, vk::Next);
        // 282..296 map to F1..F15, which are 112..126.
        for (int i = 0; i < 15; ++i)
            set(282 + i, vk::F1 + i);
        set(300, vk::NumLock);
        set(301, vk::Capital);
        set(302, vk::Scroll);
        set(303, vk::RShift);
        set(304, vk::LShift);
        set(305, vk::RControl);
        set(306, vk::LControl);
        set(307, vk::LMenu);
        set(308, vk::RMenu);
        set(311, vk::LWin);
        set(312, vk::RWin);
        set(315, vk::Help);
        set(316, vk::Print);
        set(317, vk::Snapshot);

        // The last position wins, which is how return lands on the keypad's 271.
        for (int code = 1; code < kKeyTableSize; ++code)
            if (forward[code] > 0 && forward[code] < kVirtualKeyCount)
                reverse[forward[code]] = code;
    }
};

const Tables& GetTables()
{
    // A function-local static is built once, so both lookups share the same pair of tables.
    static const Tables tables;
    return tables;
}
} // namespace

int VirtualKeyOfCode(int code)
{
    // A negative code or one of 324 and above gives 0.
    return code >= 0 && code < kKeyTableSize ? GetTables().forward[code] : 0;
}

int CodeOfVirtualKey(int virtualKey)
{
    // A virtual key that no position holds, such as 16 (Shift), gives 0 because the reverse table
    // starts zeroed.
    return virtualKey >= 0 && virtualKey < kVirtualKeyCount ? GetTables().reverse[virtualKey] : 0;
}
} // namespace input
