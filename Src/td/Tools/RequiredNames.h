// The names the code asks the data for, as one table the data checker walks:
// each row points at a constant of the screens' name registry
// (td/Screens/ScreenNames.h), which the screens themselves look names up with,
// so the checker never keeps a second copy of a name. The table only says what
// kind of name each constant is and where it must be found. A constant added to
// the registry gets its row here.
#pragma once

// The registry comes with the screens; until they are in the tree the table is
// empty and the checker checks only what the data files say of each other.
#if __has_include("td/Screens/ScreenNames.h")
#include "td/Screens/ScreenNames.h"
#define KV_SCREEN_NAMES 1
#endif

namespace tdtools
{
enum class NameKind
{
    Font,    // a ".fnt" file (name without the extension)
    Layout,  // a folder with "layers.xml"
    Layer,   // a layer of the layout in `where`
    String,  // a key of the string table
    Sound,   // a tag of the sound sheet
    Effect,  // a particle effect of td/fx
};

struct RequiredName
{
    NameKind kind;
    const char16_t* where; // the layout of a layer, else null
    const char16_t* wide;  // the name, when the registry keeps it as wide text
    const char* narrow;    // the name, when the registry keeps it as UTF-8
};

#ifdef KV_SCREEN_NAMES
namespace names = screen_names;
inline constexpr RequiredName kRequiredNames[] = {
    {NameKind::Font, nullptr, names::kFontMain, nullptr},
    {NameKind::Font, nullptr, names::kFontButton, nullptr},
    {NameKind::Font, nullptr, names::kFontCaption, nullptr},
    {NameKind::Layout, nullptr, names::kUiPartsLayout, nullptr},
    {NameKind::Layer, names::kUiPartsLayout, names::kRadius, nullptr},
    {NameKind::Layer, names::kUiPartsLayout, names::kContextMoney, nullptr},
    {NameKind::Layer, names::kUiPartsLayout, names::kContextGem, nullptr},
    {NameKind::Layer, names::kUiPartsLayout, names::kWaveHint, nullptr},
    {NameKind::String, nullptr, names::kHardcoreTitle, nullptr},
    {NameKind::String, nullptr, names::kHardcoreUnlockMessage, nullptr},
    {NameKind::String, nullptr, names::kProfilesError, nullptr},
    {NameKind::String, nullptr, names::kProfilesMaxcount, nullptr},
    {NameKind::Sound, nullptr, nullptr, names::kSoundSimple},
    {NameKind::Sound, nullptr, nullptr, names::kSoundContextIn},
    {NameKind::Sound, nullptr, nullptr, names::kSoundContextOut},
    {NameKind::Effect, nullptr, nullptr, names::kSparkle},
    // The in-game layout (names::kIngameLayout) and its layers (kMenuPlate,
    // kSellIcon, the "button/..." stems) get their rows when the layout is in data/.
};
#else
inline constexpr RequiredName kRequiredNames[] = {{NameKind::Font, nullptr, nullptr, nullptr}};
#endif
} // namespace tdtools
