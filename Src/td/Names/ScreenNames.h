// Every name the screens ask the data for: layouts, layer and button names,
// string keys, sound tags and effects. Screens look names up through these
// constants only, so that a data checker can read the whole list from here.
#pragma once

#include "td/Progress/TutorialEvents.h"

namespace screen_names
{
// Fonts (the game's font table).
inline constexpr const char16_t* kFontMain = u"td/data/fonts/main_42_3";
inline constexpr const char16_t* kFontButton = u"td/data/fonts/main_32_1";
inline constexpr const char16_t* kFontCaption = u"td/data/fonts/main_80";

// Layouts.
inline constexpr const char16_t* kIngameLayout = u"td/data/hud";
inline constexpr const char16_t* kUiPartsLayout = u"td/data/ui_parts";
inline constexpr const char16_t* kUiSpriteSet = u"td/ui";
inline constexpr const char16_t* kEnemySpotSet = u"td/enemy_spot";

// The layouts whose first-level folders become sprite sets at start.
inline constexpr const char16_t* kPreloadedSets[] = {
    u"td/units/t1units", u"td/units/t2units", u"td/units/t3units", u"td/towers/artillery", u"td/towers/dart",
    u"td/towers/cannon", u"td/towers/support", u"td/data/ui_parts", u"td/data/spots"};

// Pictures of the sprite set "td/ui", layers of "td/data/ui_parts".
inline constexpr const char16_t* kRadius = u"ui/radius";
inline constexpr const char16_t* kContextMoney = u"ui/context_money";
inline constexpr const char16_t* kContextGem = u"ui/context_gem";
// The target mode button's icons, in the order of TargetMode.
inline constexpr const char16_t* kTargetModeIcons[] = {u"ui/target_first", u"ui/target_last", u"ui/target_strong",
                                                      u"ui/target_weak", u"ui/target_close"};
inline constexpr const char16_t* kWaveHint = u"ui/wave_hint";
// Layers of the in-game layout that are not drawn as the panel: the plate under a
// context menu button and the sell icon.
inline constexpr const char16_t* kMenuPlate = u"parts/menu_plate";
inline constexpr const char16_t* kSellIcon = u"parts/sell_icon";

// In-game HUD buttons (layer stems under "button" of the in-game layout).
inline constexpr const char16_t* kPauseBtn = u"pause_btn";
inline constexpr const char16_t* kPlayBtn = u"play_btn";
inline constexpr const char16_t* kSpeedBtn = u"speed_btn";
inline constexpr const char16_t* kOptionsBtn = u"options_btn";
inline constexpr const char16_t* kPauseBtnAc = u"pause_btn_ac";
inline constexpr const char16_t* kPlayBtnAc = u"play_btn_ac";
inline constexpr const char16_t* kSpeedBtnAc = u"speed_btn_ac";
// The game speed beside the speed buttons ("2x"; empty while paused).
inline constexpr const char16_t* kSpeedText = u"speed";
inline constexpr const char16_t* kOptionsBtnAc = u"options_btn_ac";

// Text placeholders of the in-game layout.
inline constexpr const char16_t* kTextGold = u"gold";
inline constexpr const char16_t* kTextGems = u"gems";
inline constexpr const char16_t* kTextLives = u"lives";
inline constexpr const char16_t* kTextWave = u"wave";
// Keys drawn in the caption font.
inline constexpr const char16_t* kTextCaption = u"caption";
inline constexpr const char16_t* kTextLevelResult = u"levelResult";

// Labelled buttons: the group "b2_play" gets the caption font.
inline constexpr const char16_t* kPlayGroup = u"b2_play";

// Names the click dispatcher compares.
inline constexpr const char16_t* kDone = u"done";
inline constexpr const char16_t* kClose = u"close";
inline constexpr const char16_t* kRestart = u"restart";
inline constexpr const char16_t* kMenu = u"menu";
inline constexpr const char16_t* kResume = u"resume";
inline constexpr const char16_t* kMmenu = u"mmenu";
inline constexpr const char16_t* kOptions = u"options";
inline constexpr const char16_t* kLevels = u"levels";
inline constexpr const char16_t* kBack = u"back";
inline constexpr const char16_t* kShop = u"shop";
inline constexpr const char16_t* kUpgrade = u"upgrade";
inline constexpr const char16_t* kUnlockedD = u"unlocked_d";
inline constexpr const char16_t* kLockedD = u"locked_d";
inline constexpr const char16_t* kPlay = u"play";
inline constexpr const char16_t* kCloze = u"cloze";
inline constexpr const char16_t* kProfile = u"profile";
inline constexpr const char16_t* kBackAc = u"back_ac";
inline constexpr const char16_t* kReturnAc = u"return_ac";
inline constexpr const char16_t* kOk = u"ok";
inline constexpr const char16_t* kCreate = u"create";
inline constexpr const char16_t* kConfirm = u"confirm";
inline constexpr const char16_t* kRename = u"rename";
inline constexpr const char16_t* kCancel = u"cancel";

// Where the shop returns to.
inline constexpr const char16_t* kReturnMmenu = u"mmenu";
inline constexpr const char16_t* kReturnLevels = u"levels";
inline constexpr const char16_t* kReturnEpisodes = u"episodes";
inline constexpr const char16_t* kReturnGame = u"game";

// String keys.
inline constexpr const char16_t* kHardcoreTitle = u"HardcoreTitle";
inline constexpr const char16_t* kHardcoreUnlockMessage = u"HardcoreUnlockMessage";
inline constexpr const char16_t* kProfilesError = u"profiles_error";
inline constexpr const char16_t* kProfilesMaxcount = u"profiles_maxcount";
inline constexpr const char16_t* kConvertGemsTitle = u"convertCristallToMoneyDialogTitle";
inline constexpr const char16_t* kConvertGemsText = u"convertCristallToMoneyDialogText";
// The names of the towers' target modes, in the order of TargetMode (First, Last,
// Strongest, Weakest, Closest).
inline constexpr const char16_t* kTargetModeStrings[] = {u"target_first", u"target_last", u"target_strong",
                                                        u"target_weak", u"target_close"};
// The word under the sell button of a tower's menu.
inline constexpr const char16_t* kStrContextSell = u"context_sell";

// Sound tags.
inline constexpr const char* kSoundSimple = "simple";
inline constexpr const char* kSoundContextIn = "context_in";
inline constexpr const char* kSoundContextOut = "context_out";
inline constexpr const char* kSoundSellTower = "sellTower";

// Effects.
inline constexpr const char* kSparkle = "blik_6";

// Tutorial events the screens send (the list of every event is td/Progress/TutorialEvents.h).
inline constexpr const char* kEventTowerSelect = tutorial_events::kTowerSelect;
inline constexpr const char* kEventTowerBuilt = tutorial_events::kTowerBuilt;
inline constexpr const char* kEventGamePlay = tutorial_events::kGamePlay;
inline constexpr const char* kEventShopStateChanged = tutorial_events::kShopStateChanged;
inline constexpr const char* kEventUnlockWindowClose = tutorial_events::kUnlockWindowClose;
} // namespace screen_names
