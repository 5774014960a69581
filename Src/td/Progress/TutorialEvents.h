// The names of the events the game sends to the tutorial: the one list the
// senders (simulation, screens, shop) use, the tutorial reads to report script
// events nobody sends, and the data checker reads to check td/tutorial.xml.
// An event sent by a new place gets its constant here first.
#pragma once

#include <algorithm>
#include <string_view>

namespace tutorial_events
{
inline constexpr const char* kWave1Spawned0 = "wave_1_spawned_0";
inline constexpr const char* kWave1Spawned2 = "wave_1_spawned_2";
inline constexpr const char* kWave1Spawned10 = "wave_1_spawned_10";
inline constexpr const char* kWaveForced = "wave_forced";
inline constexpr const char* kGemDropped = "gem_dropped";
inline constexpr const char* kGemCollected = "gem_collected";
inline constexpr const char* kTowerSelect = "tower_select";
inline constexpr const char* kTowerSelect3 = "tower_select_3";
inline constexpr const char* kTowerBuilt = "tower_built";
inline constexpr const char* kTowerUpgraded = "tower_upgraded";
inline constexpr const char* kBuildspotBought = "buildspot_bought";
inline constexpr const char* kSpellCasted = "spell_casted";
inline constexpr const char* kGamePlay = "game_play";
inline constexpr const char* kShopOpen = "shop_open";
inline constexpr const char* kShopStateChanged = "shop_state_changed";
inline constexpr const char* kShopUpgradeBought = "shop_upgrade_bought";
inline constexpr const char* kUnlockWindowClose = "unlock_window_close";

// Every fixed name above, for the lookups.
inline constexpr const char* kFixed[] = {
    kWave1Spawned0, kWave1Spawned2, kWave1Spawned10, kWaveForced,     kGemDropped,         kGemCollected,
    kTowerSelect,   kTowerSelect3,  kTowerBuilt,     kTowerUpgraded,  kBuildspotBought,    kSpellCasted,
    kGamePlay,      kShopOpen,      kShopStateChanged, kShopUpgradeBought, kUnlockWindowClose};

// Names made of a number: kWaveVanish + n (n counted from 1), and
// kLevelPrefix + E + "_" + L + kLevelSuffix (episode and level counted from 1).
inline constexpr const char* kWaveVanish = "wave_vanish_";
inline constexpr const char* kLevelPrefix = "level_";
inline constexpr const char* kLevelSuffix = "_start";

namespace detail
{
// "123" with no leading zero (and not empty).
template <class Char>
constexpr bool IsDecimal(std::basic_string_view<Char> text)
{
    if (text.empty() || (text.size() > 1 && text[0] == Char('0')))
        return false;
    return std::all_of(text.begin(), text.end(), [](Char c) { return c >= Char('0') && c <= Char('9'); });
}

// a == b for a name of plain ASCII held as narrow or wide text.
template <class Char>
constexpr bool Same(std::basic_string_view<Char> a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != Char(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
} // namespace detail

// True when the game sends an event of this name.
template <class Char>
constexpr bool IsSent(std::basic_string_view<Char> name)
{
    for (const char* fixed : kFixed)
        if (detail::Same(name, fixed))
            return true;
    const std::string_view vanish = kWaveVanish, prefix = kLevelPrefix, suffix = kLevelSuffix;
    if (name.size() > vanish.size() && detail::Same(name.substr(0, vanish.size()), vanish))
        return detail::IsDecimal(name.substr(vanish.size()));
    if (name.size() > prefix.size() + suffix.size() && detail::Same(name.substr(0, prefix.size()), prefix) &&
        detail::Same(name.substr(name.size() - suffix.size()), suffix))
    {
        const auto middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        const size_t sep = middle.find(Char('_'));
        return sep != decltype(middle)::npos && detail::IsDecimal(middle.substr(0, sep)) &&
               detail::IsDecimal(middle.substr(sep + 1));
    }
    return false;
}
} // namespace tutorial_events
