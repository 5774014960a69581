// The player's actions on a level as plain values. Mouse, keys, the tutorial, the
// bots of the headless runner and the developer keys all act through them, so a
// play is fully described by the level's start and its commands with their ticks.
// Spots and towers are named by the spot's index in the level file, spells by their
// index in the spell list, tower records by id.
#pragma once

#include "td/Sim/TargetMode.h"

#include <cstdint>
#include <variant>

namespace level_cmd
{
// A tower of the record on the empty spot.
struct Build
{
    int32_t spot = 0;
    int32_t record = 0;
};
// The tower on the spot raised to one of its record's levels, at the menu's price.
struct Upgrade
{
    int32_t spot = 0;
    int32_t level = 0;
};
// One tier step of the tower on the spot.
struct TierStep
{
    int32_t spot = 0;
};
struct Sell
{
    int32_t spot = 0;
};
// Opens a closed spot for its gold and gem price.
struct BuySpot
{
    int32_t spot = 0;
};
struct CastSpell
{
    int32_t spell = 0;
    float x = 0.0f;
    float y = 0.0f;
};
// The wave marker at (x, y) was clicked.
struct CallWave
{
    float x = 0.0f;
    float y = 0.0f;
};
// The first lying gem near (x, y) is picked up.
struct CollectGem
{
    float x = 0.0f;
    float y = 0.0f;
};
// The answer to the offer of gems for a purchase gold could not pay.
struct AnswerGems
{
    bool accept = false;
};
// Selects the unit drawn at (x, y); a click beside every unit keeps the selection.
struct SelectUnit
{
    float x = 0.0f;
    float y = 0.0f;
};
// Whom the attacking tower on the spot shoots; support towers have no choice.
struct SetTargetMode
{
    int32_t spot = 0;
    TargetMode mode = TargetMode::First;
};
// 0 pauses; 1, 2, 3 run the world at that many ticks per 1/60 s.
struct SetSpeed
{
    float speed = 1.0f;
};
// The tutorial's gifts and rules change the world as the player's actions do, so
// they are commands too: a tutorial play replays and resumes like any other.
struct GiveGold
{
    int32_t amount = 0;
};
struct GiveGems
{
    int32_t amount = 0;
};
// Every spell's cooldown is cleared.
struct ReadySpells
{
};
// Forced gem drops: 1 makes every kill drop one, 0 leaves the records' chances.
struct SetDropOverride
{
    float chance = 0.0f;
};
// The developer keys' shortcuts: lives set outright, the level won or lost now.
struct SetLives
{
    float lives = 0.0f;
};
struct EndLevel
{
    bool victory = false;
};
} // namespace level_cmd

using LevelCommand = std::variant<level_cmd::Build, level_cmd::Upgrade, level_cmd::TierStep, level_cmd::Sell,
                                  level_cmd::BuySpot, level_cmd::CastSpell, level_cmd::CallWave, level_cmd::CollectGem,
                                  level_cmd::AnswerGems, level_cmd::SelectUnit, level_cmd::SetSpeed,
                                  level_cmd::SetTargetMode, level_cmd::GiveGold, level_cmd::GiveGems,
                                  level_cmd::ReadySpells, level_cmd::SetDropOverride, level_cmd::SetLives,
                                  level_cmd::EndLevel>;
