// What the level reports as plain values: sounds, music, effects, popups, tutorial
// events, HUD refreshes, the profile's gems and bought spots, the level's start and
// end. The level appends them to its LevelEvents queue during its ticks and commands;
// the caller drains the queue after the frame's ticks and hands each on to audio,
// effects, HUD, tutorial and profile.
//
// An event is a few words and never owns memory: names are views of string literals
// or of strings the records own (records outlive every level built on them), units
// and spots are named by their ids, not by pointers, so an event stays valid however
// much the world changed between its tick and the drain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// What part of the HUD must be redrawn from the level's numbers.
enum class HudItem
{
    Gold,
    Gems,
    Lives,
    Wave,
    PlayButtons,   // play/pause/speed buttons after gameSpeed changed
    SpellButtons,  // spell buttons reset at level load
};

// What a popup over the map shows (the popup list's types).
enum class PopupType
{
    Immune = 2,
    Gold = 4,
    TowerUpgrade = 5,
};

// A name of fixed text and numbers: {"enemy", 3, "die"} reads "enemy3die",
// {"level_", 1, "_", 3, "_start"} reads "level_1_3_start". Built without
// allocation; text() spells it out for the receiver.
struct EventName
{
    // No number in this place.
    static constexpr int32_t kNone = INT32_MIN;

    std::string_view head;
    int32_t first = kNone;
    std::string_view middle;
    int32_t second = kNone;
    std::string_view tail;

    EventName() = default;
    constexpr EventName(std::string_view fixed) : head(fixed) {}
    constexpr EventName(const char* fixed) : head(fixed) {}
    constexpr EventName(std::string_view head_, int32_t number, std::string_view tail_ = {})
        : head(head_), first(number), tail(tail_)
    {
    }
    constexpr EventName(std::string_view head_, int32_t first_, std::string_view middle_, int32_t second_,
                        std::string_view tail_)
        : head(head_), first(first_), middle(middle_), second(second_), tail(tail_)
    {
    }

    std::string text() const
    {
        std::string out(head);
        if (first != kNone)
            out += std::to_string(first);
        out += middle;
        if (second != kNone)
            out += std::to_string(second);
        out += tail;
        return out;
    }
};

namespace level_event
{
// A sound by tag ("enemy3die", "simple", "winSound", ...).
struct Sound
{
    EventName tag;
};
// Looping level music ("td/data/music/ingame.ogg").
struct Music
{
    std::string_view path;
};
// A one-shot particle effect by name ("damage_h", "mg_00", ...) at a map point.
struct Effect
{
    std::string_view name;
    float x = 0.0f;
    float y = 0.0f;
};
// The same with the emission turned by `degrees` (0 along +x, 90 down the screen),
// e.g. a muzzle's smoke along its shot.
struct TurnedEffect
{
    std::string_view name;
    float x = 0.0f;
    float y = 0.0f;
    float degrees = 0.0f;
};
// A looping particle effect (trail, portal) under a handle the level chose; moved
// and stopped by that handle.
struct LoopStart
{
    int32_t handle = 0;
    std::string_view name;
    float x = 0.0f;
    float y = 0.0f;
};
struct LoopMove
{
    int32_t handle = 0;
    float x = 0.0f;
    float y = 0.0f;
};
// Stops a loop or a beam.
struct LoopStop
{
    int32_t handle = 0;
};
// A one-shot sprite animation ("td/mob_heal", "td/mob_dot") at a map point.
struct SpriteEffect
{
    std::string_view name;
    float x = 0.0f;
    float y = 0.0f;
};
// The floating text "+ amount" where gold was earned.
struct GoldPopup
{
    int32_t amount = 0;
    float x = 0.0f;
    float y = 0.0f;
};
// "immune" (Immune) or a tower upgrade line (TowerUpgrade, the line's text key).
struct Popup
{
    PopupType type = PopupType::Immune;
    std::string_view text;
    float x = 0.0f;
    float y = 0.0f;
};
// The teleport beam from a tower at (x, y) to the unit it captured; it follows the
// unit while the unit exists and ends with LoopStop of its handle.
struct BeamStart
{
    int32_t handle = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t unitId = 0;
};
struct Tutorial
{
    EventName name;
};
struct HudRefresh
{
    HudItem item = HudItem::Gold;
};
// The level ended: the result window opens.
struct LevelEnded
{
    bool victory = false;
};
// The profile's gem count changed in the level.
struct GemsChanged
{
    int32_t gems = 0;
};
// The closed spot of that index (the level file's order) was bought.
struct SpotBought
{
    int32_t spot = 0;
};
// The unit of that id left the world: whatever follows it lets go.
struct UnitRemoved
{
    int32_t unitId = 0;
};
// A unit of that kind (its record's id) came onto the map in the given group of
// waves (the wave manager's index): the screens introduce kinds met for the first time.
struct UnitEntered
{
    int32_t unitId = 0;
    int32_t kind = 0;
    int32_t wave = 0;
};
// The level has loaded (also after a restart): windows left from before close, the
// effects of the last play go and the tutorial starts the level's steps.
struct LevelStarted
{
};
// Gold is short for a purchase: `gems` gems are offered for it; the level paused and
// waits for the AnswerGems command.
struct GemOffer
{
    int32_t gems = 0;
};
} // namespace level_event

using LevelEvent =
    std::variant<level_event::Sound, level_event::Music, level_event::Effect, level_event::TurnedEffect,
                 level_event::LoopStart, level_event::LoopMove, level_event::LoopStop, level_event::SpriteEffect,
                 level_event::GoldPopup, level_event::Popup, level_event::BeamStart, level_event::Tutorial,
                 level_event::HudRefresh, level_event::LevelEnded, level_event::GemsChanged,
                 level_event::SpotBought, level_event::UnitRemoved, level_event::LevelStarted,
                 level_event::GemOffer, level_event::UnitEntered>;
