// Names the first-sight card and the almanac ask the data for: layouts, text
// places, string keys. The per-kind keys are a prefix, the record's id and a
// suffix: "unit_1_name", "tower_101_about".
#pragma once

namespace almanac_names
{
// The first-sight card.
inline constexpr const char16_t* kCardLayout = u"td/data/card";
// Text places of the card (layers "text/<name>"); "picture" is the box the unit is drawn in.
inline constexpr const char16_t* kPicture = u"picture";
inline constexpr const char16_t* kAbout = u"about";
inline constexpr const char16_t* kCounter = u"counter";
inline constexpr const char16_t* kStats = u"stats";

// Per-kind texts.
inline constexpr const char* kUnitPrefix = "unit_";
inline constexpr const char* kTowerPrefix = "tower_";
inline constexpr const char* kNameSuffix = "_name";
inline constexpr const char* kAboutSuffix = "_about";
inline constexpr const char* kCounterSuffix = "_counter";

// The numbers under a unit ("%d" is the number).
inline constexpr const char16_t* kStrHealth = u"almanac_health";
inline constexpr const char16_t* kStrSpeed = u"almanac_speed";
inline constexpr const char16_t* kStrLives = u"almanac_lives";

// The almanac.
inline constexpr const char16_t* kAlmanacLayout = u"td/data/almanac";
// A cell of the grid and the selected one, drawn once per entry.
inline constexpr const char16_t* kCell = u"parts/cell";
inline constexpr const char16_t* kCellSelected = u"parts/cell_selected";
// Text places: the grid's area, the detail panel's name, the unit's box, its lines.
inline constexpr const char16_t* kList = u"list";
inline constexpr const char16_t* kName = u"name";
inline constexpr const char16_t* kInfo = u"info";
// Labelled buttons: the tabs and the way back; "almanac" also names the ways in (the
// level list's button and the in-game menu's).
inline constexpr const char16_t* kEnemiesTab = u"enemies";
inline constexpr const char16_t* kTowersTab = u"towers";
inline constexpr const char16_t* kBack = u"back";
inline constexpr const char16_t* kAlmanacButton = u"almanac";
inline constexpr const char16_t* kStrCaption = u"almanac_caption";
// The name of a kind not met yet.
inline constexpr const char16_t* kStrUnknown = u"almanac_unknown";
// A tower level's line: level, damage per second, range, cost ("%d" each, in order).
inline constexpr const char16_t* kStrTowerLevel = u"almanac_tower_level";
// The same for a tower that does not shoot: level, range, cost.
inline constexpr const char16_t* kStrTowerLevelQuiet = u"almanac_tower_level_quiet";
inline constexpr const char16_t* kStrFlyers = u"almanac_flyers";
inline constexpr const char16_t* kStrGroundOnly = u"almanac_ground_only";
inline constexpr const char16_t* kStrSplash = u"almanac_splash";
inline constexpr const char16_t* kStrPoison = u"almanac_poison";
inline constexpr const char16_t* kStrFire = u"almanac_fire";
inline constexpr const char16_t* kStrSlow = u"almanac_slow";
} // namespace almanac_names
