// The names the code asks the data for, as one table the data checker walks:
// each row points at a constant of the name registry (td/Names/ScreenNames.h,
// SelectScreenNames.h, MenuNames.h, ShopNames.h), which the screens
// themselves look names up with, so the checker never keeps a second copy of a
// name. A row says what kind of name the constant is and where the code looks
// for it, the way the screens' loaders do (HUDWindow::loadLayout and
// loadLabelledLayout). A constant that is no data name (a click name only
// compared, a count, a screen to return to) has a NotData row: every constant of
// the registry headers has at least one row, which a test of the checker checks,
// so a name added to the registry cannot be forgotten here.
#pragma once

#include "td/Names/AlmanacNames.h"
#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Names/EndlessNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Names/ShopNames.h"

namespace tdtools
{
enum class NameKind
{
    Font,           // a ".fnt" file (name without the extension)
    Layout,         // a folder with "layers.xml"
    Layer,          // a layer of the layout in `where` (a picture unless it marks a point)
    Button,         // a button of a plain layout: the picture layer "button/<name>"
    LabelledButton, // a button of a labelled layout: a group "button/bN_<name>..." with its
                    // "pos" layer, the pictures "button/bN_normal" and "_over", and the
                    // group's name as a string key (the label)
    Text,           // a text placeholder: the layer "text/<name>"
    String,         // a key of the string table, in every language
    Sound,          // a tag of the sound sheet
    Effect,         // a particle effect of td/fx
    File,           // a file of the data folder (music, a data file)
    Language,       // a language code: "td/strings_<code>.csv" (LocalStrings::LanguageFileName),
                    // or td/strings.csv alone for English; its texts are drawn in every Font
    NotData,        // compared or computed by the code; nothing to find in the data
};

struct RequiredName
{
    NameKind kind;
    const char16_t* where; // the layout of a layer, button or text, else null
    const char16_t* wide;  // the name, when the registry keeps it as wide text
    const char* narrow;    // the name, when the registry keeps it as UTF-8
    // Numbered names: the name followed by each number first..last ("star0".."star2").
    int first = 0;
    int last = -1;
};

namespace names = screen_names;
namespace mn = menu_names;
using K = NameKind;
inline constexpr RequiredName kRequiredNames[] = {
    // Fonts.
    {K::Font, nullptr, names::kFontMain, nullptr},
    {K::Font, nullptr, names::kFontButton, nullptr},
    {K::Font, nullptr, names::kFontCaption, nullptr},
    {K::Font, nullptr, names::kFontTab, nullptr},
    {K::Font, nullptr, names::kFontTabIdle, nullptr},
    {K::Font, nullptr, mn::kInputFont, nullptr},
    {K::Font, nullptr, mn::kTextFont, nullptr},

    // Layouts.
    {K::Layout, nullptr, names::kIngameLayout, nullptr},
    {K::Layout, nullptr, names::kUiPartsLayout, nullptr},
    {K::NotData, nullptr, names::kUiSpriteSet, nullptr}, // the sprite set made of kUiPartsLayout
    {K::NotData, nullptr, names::kEnemySpotSet, nullptr}, // a sprite set of loose pictures
    {K::Layout, nullptr, names::kPreloadedSets[0], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[1], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[2], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[3], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[4], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[5], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[6], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[7], nullptr},
    {K::Layout, nullptr, names::kPreloadedSets[8], nullptr},
    {K::Layout, nullptr, names::kEpisodeSelectLayout, nullptr},
    {K::Layout, nullptr, names::kLevelSelectLayout, nullptr},
    {K::Layout, nullptr, names::kLevelResultLayout, nullptr},
    {K::Layout, nullptr, mn::kMainMenuLayout, nullptr},
    {K::Layout, nullptr, mn::kProfilesLayout, nullptr},
    {K::Layout, nullptr, mn::kModalLayout, nullptr},
    {K::Layout, nullptr, mn::kIngameMenuLayout, nullptr},
    {K::Layout, nullptr, mn::kMessageLayout, nullptr},

    // The in-game HUD and the context menu.
    {K::Layer, names::kUiPartsLayout, names::kRadius, nullptr},
    {K::Layer, names::kUiPartsLayout, names::kContextMoney, nullptr},
    {K::Layer, names::kUiPartsLayout, names::kContextGem, nullptr},
    {K::Layer, names::kUiPartsLayout, names::kTargetModeIcons[0], nullptr},
    {K::Layer, names::kUiPartsLayout, names::kTargetModeIcons[1], nullptr},
    {K::Layer, names::kUiPartsLayout, names::kTargetModeIcons[2], nullptr},
    {K::Layer, names::kUiPartsLayout, names::kTargetModeIcons[3], nullptr},
    {K::Layer, names::kUiPartsLayout, names::kTargetModeIcons[4], nullptr},
    {K::Layer, names::kUiPartsLayout, names::kWaveHint, nullptr},
    {K::Layer, names::kIngameLayout, names::kMenuPlate, nullptr},
    {K::Layer, names::kIngameLayout, names::kSellIcon, nullptr},
    {K::Button, names::kIngameLayout, names::kPauseBtn, nullptr},
    {K::Button, names::kIngameLayout, names::kPlayBtn, nullptr},
    {K::Button, names::kIngameLayout, names::kSpeedBtn, nullptr},
    {K::Text, names::kIngameLayout, names::kSpeedText, nullptr},
    {K::Button, names::kIngameLayout, names::kOptionsBtn, nullptr},
    {K::Button, names::kIngameLayout, names::kPauseBtnAc, nullptr},
    {K::Button, names::kIngameLayout, names::kPlayBtnAc, nullptr},
    {K::Button, names::kIngameLayout, names::kSpeedBtnAc, nullptr},
    {K::Button, names::kIngameLayout, names::kOptionsBtnAc, nullptr},
    {K::Text, names::kIngameLayout, names::kTextGold, nullptr},
    {K::Text, names::kIngameLayout, names::kTextGems, nullptr},
    {K::Text, names::kIngameLayout, names::kTextLives, nullptr},
    {K::Text, names::kIngameLayout, names::kTextWave, nullptr},

    // Captions.
    {K::Text, names::kEpisodeSelectLayout, names::kTextCaption, nullptr},
    {K::Text, mn::kModalLayout, names::kTextCaption, nullptr},
    {K::Text, mn::kProfilesLayout, names::kTextCaption, nullptr},
    {K::Text, mn::kIngameMenuLayout, names::kTextCaption, nullptr},
    {K::Text, mn::kMessageLayout, names::kTextCaption, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextLevelResult, nullptr},
    {K::NotData, nullptr, names::kPlayGroup, nullptr}, // the group of kPlay in kMainMenuLayout

    // Buttons, by the window that shows them.
    {K::Button, names::kLevelResultLayout, names::kDone, nullptr},
    {K::Button, names::kLevelResultLayout, names::kRestart, nullptr},
    {K::Button, names::kLevelResultLayout, names::kMenu, nullptr},
    {K::Button, names::kLevelResultLayout, names::kWatch, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextWatch, nullptr},
    {K::LabelledButton, mn::kIngameMenuLayout, names::kResume, nullptr},
    {K::LabelledButton, mn::kIngameMenuLayout, names::kRestart, nullptr},
    {K::LabelledButton, mn::kIngameMenuLayout, names::kOptions, nullptr},
    {K::LabelledButton, mn::kIngameMenuLayout, names::kLevels, nullptr},
    {K::LabelledButton, mn::kIngameMenuLayout, names::kMmenu, nullptr},
    {K::Button, names::kEpisodeSelectLayout, names::kBack, nullptr},
    {K::Button, names::kEpisodeSelectLayout, names::kShop, nullptr},
    {K::Button, names::kEpisodeSelectLayout, names::kPlay, nullptr},
    {K::Button, names::kEpisodeSelectLayout, names::kArrowLeft, nullptr},
    {K::Button, names::kEpisodeSelectLayout, names::kArrowRight, nullptr},
    {K::Button, names::kLevelSelectLayout, names::kBack, nullptr},
    {K::Button, names::kLevelSelectLayout, names::kUpgrade, nullptr},
    {K::Button, names::kLevelSelectLayout, names::kUnlockedD, nullptr},
    {K::Button, names::kLevelSelectLayout, names::kLockedD, nullptr},
    {K::LabelledButton, mn::kMainMenuLayout, names::kPlay, nullptr},
    {K::LabelledButton, mn::kMainMenuLayout, names::kShop, nullptr},
    {K::LabelledButton, mn::kMainMenuLayout, names::kOptions, nullptr},
    {K::LabelledButton, mn::kMainMenuLayout, names::kCloze, nullptr},
    {K::LabelledButton, mn::kMainMenuLayout, mn::kLanguageButton, nullptr},
    {K::LabelledButton, mn::kProfilesLayout, names::kCreate, nullptr},
    {K::LabelledButton, mn::kProfilesLayout, names::kRename, nullptr},
    {K::LabelledButton, mn::kProfilesLayout, mn::kDelete, nullptr},
    {K::LabelledButton, mn::kProfilesLayout, names::kBack, nullptr},
    {K::LabelledButton, mn::kProfilesLayout, names::kConfirm, nullptr},
    {K::LabelledButton, mn::kModalLayout, names::kOk, nullptr},
    {K::LabelledButton, mn::kModalLayout, names::kCancel, nullptr},
    {K::Button, mn::kMessageLayout, names::kOk, nullptr},
    {K::NotData, nullptr, names::kClose, nullptr},    // the shop's and the options' own buttons
    {K::NotData, nullptr, names::kProfile, nullptr},  // the main menu's greeting answers as this
    {K::NotData, nullptr, names::kBackAc, nullptr},   // buttons of the shop's own layout
    {K::NotData, nullptr, names::kReturnAc, nullptr},
    {K::NotData, nullptr, names::kReturnMmenu, nullptr}, // where the shop returns to
    {K::NotData, nullptr, names::kReturnLevels, nullptr},
    {K::NotData, nullptr, names::kReturnEpisodes, nullptr},
    {K::NotData, nullptr, names::kReturnGame, nullptr},

    // The episode list, the level list and the result window.
    {K::Layer, names::kEpisodeSelectLayout, names::kPlatesLock, nullptr},
    {K::Layer, names::kEpisodeSelectLayout, names::kPlatesNew, nullptr},
    {K::NotData, nullptr, names::kPlatesChapter, nullptr}, // numbered, each looked up before use
    {K::Text, names::kEpisodeSelectLayout, names::kTextStars, nullptr},
    {K::Text, names::kEpisodeSelectLayout, names::kTextLevelName, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kTabActive, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kTabInactive, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kPlateSuper, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kPlateComplete, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kPlateIncomplete, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kPlateLocked, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kPlateNew, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kPlateEye, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kStarsPlate, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kStarsPlateStar, nullptr},
    {K::Layer, names::kLevelSelectLayout, names::kSkulls, nullptr},
    {K::Text, names::kLevelSelectLayout, names::kTextEpisode, nullptr},
    {K::Text, names::kLevelSelectLayout, names::kTextGems, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kBackWin, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kBackLose, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kDiffictly, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kDiffictlyLose, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kVictoryLabel, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kDefeatLabel, nullptr},
    {K::Layer, names::kLevelResultLayout, names::kStar, nullptr, 0, 2},
    {K::Layer, names::kLevelResultLayout, names::kStarSlot, nullptr, 0, 2},
    {K::Text, names::kLevelResultLayout, names::kTextLevelName, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextGameName, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextKillScore, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextGoldBonus, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextLifeBonus, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextTotalScore, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextGems, nullptr},
    {K::Text, names::kLevelResultLayout, names::kTextBestScore, nullptr},

    // The menus.
    {K::Text, mn::kMainMenuLayout, mn::kGreet, nullptr},
    {K::Language, nullptr, mn::kLanguages[0], nullptr},
    {K::Language, nullptr, mn::kLanguages[1], nullptr},
    {K::Language, nullptr, mn::kLanguages[2], nullptr},
    {K::Layer, mn::kMainMenuLayout, mn::kLanguages[0], nullptr},
    {K::Layer, mn::kMainMenuLayout, mn::kLanguages[1], nullptr},
    {K::Layer, mn::kMainMenuLayout, mn::kLanguages[2], nullptr},
    {K::Text, mn::kProfilesLayout, mn::kSelect, nullptr},
    {K::Text, mn::kProfilesLayout, mn::kProfileText, nullptr, 1, mn::kMaxProfiles},
    {K::NotData, nullptr, nullptr, nullptr, mn::kMaxProfiles, 0},
    {K::Layer, mn::kModalLayout, mn::kInput, nullptr},
    {K::Text, mn::kModalLayout, mn::kInput, nullptr},
    {K::Text, mn::kModalLayout, mn::kMessage, nullptr},
    {K::Text, mn::kMessageLayout, mn::kMessage, nullptr},
    {K::Text, mn::kMessageLayout, mn::kButtonText, nullptr},
    {K::Layer, mn::kIngameMenuLayout, mn::kMainMenuIco, nullptr},
    {K::NotData, nullptr, nullptr, nullptr, mn::kMaxNameLength, mn::kBackspace},
    {K::NotData, nullptr, mn::kUnlockPrefix, nullptr}, // + an unlock id
    {K::NotData, nullptr, mn::kIconsGroup, nullptr},   // + "id" + an unlock id

    // String keys.
    {K::String, nullptr, names::kHardcoreTitle, nullptr},
    {K::String, nullptr, names::kStrWatchReplay, nullptr},
    {K::String, nullptr, names::kStrContinueBadge, nullptr},
    {K::String, nullptr, names::kStrEndlessPlate, nullptr},
    {K::String, nullptr, names::kStrEndlessBestWave, nullptr},
    {K::String, nullptr, names::kStrEndlessTitle, nullptr},
    {K::String, nullptr, names::kStrEndlessOver, nullptr},
    {K::String, nullptr, names::kStrEndlessWaves, nullptr},
    {K::String, nullptr, names::kStrEndlessScore, nullptr},
    {K::String, nullptr, names::kStrContinueCaption, nullptr},
    {K::String, nullptr, names::kStrContinueQuestion, nullptr},
    {K::String, nullptr, names::kStrContinueYes, nullptr},
    {K::String, nullptr, names::kStrContinueRestart, nullptr},
    {K::String, nullptr, names::kStrSaveBroken, nullptr},
    {K::String, nullptr, names::kHardcoreUnlockMessage, nullptr},
    {K::String, nullptr, names::kProfilesError, nullptr},
    {K::String, nullptr, names::kProfilesMaxcount, nullptr},
    {K::String, nullptr, names::kConvertGemsTitle, nullptr},
    {K::String, nullptr, names::kStrContextSell, nullptr},
    {K::String, nullptr, names::kTargetModeStrings[0], nullptr},
    {K::String, nullptr, names::kTargetModeStrings[1], nullptr},
    {K::String, nullptr, names::kTargetModeStrings[2], nullptr},
    {K::String, nullptr, names::kTargetModeStrings[3], nullptr},
    {K::String, nullptr, names::kTargetModeStrings[4], nullptr},
    {K::String, nullptr, names::kConvertGemsText, nullptr},
    {K::String, nullptr, names::kStrEpisode, nullptr, 0, 2},
    {K::String, nullptr, names::kStrEpisodeHardcore, nullptr, 0, 2},
    {K::String, nullptr, names::kStrEpisodeSelectNew, nullptr},
    {K::String, nullptr, names::kStrComingSoon, nullptr},
    {K::String, nullptr, names::kStrUnlockEpisodeText, nullptr},
    {K::String, nullptr, names::kStrEpisodesCaption, nullptr},
    {K::String, nullptr, names::kStrLevelTab, nullptr, 0, 2},
    {K::String, nullptr, names::kStrHardcoreDescMessage, nullptr},
    {K::String, nullptr, names::kStrLevelD, nullptr},
    {K::String, nullptr, names::kStrGems, nullptr},
    {K::String, nullptr, names::kStrGameBestScore, nullptr},
    {K::String, nullptr, names::kStrGameWin, nullptr},
    {K::String, nullptr, names::kStrGameLose, nullptr},
    {K::String, nullptr, names::kStrDiff[0], nullptr},
    {K::String, nullptr, names::kStrDiff[1], nullptr},
    {K::String, nullptr, names::kStrDiff[2], nullptr},
    {K::String, nullptr, names::kStrGameKillScore, nullptr},
    {K::String, nullptr, names::kStrGameComboBonus, nullptr},
    {K::String, nullptr, names::kStrGameLifeBonus, nullptr},
    {K::String, nullptr, names::kStrGameTotalScore, nullptr},
    {K::String, nullptr, mn::kGreet1, nullptr},
    {K::String, nullptr, mn::kGreet2, nullptr},
    {K::String, nullptr, mn::kUnnamedPlayer, nullptr},
    {K::String, nullptr, mn::kProfilesCaption, nullptr},
    {K::String, nullptr, mn::kProfilesSelect, nullptr},
    {K::String, nullptr, mn::kEmptyProfile, nullptr},
    {K::String, nullptr, mn::kProfileDeleteCaption, nullptr},
    {K::String, nullptr, mn::kProfileDeleteMessage, nullptr},
    {K::String, nullptr, mn::kDefaultPlayer, nullptr},
    {K::String, nullptr, mn::kProfileEditCaption, nullptr},
    {K::String, nullptr, mn::kTutorialSkipCaption, nullptr},
    {K::String, nullptr, mn::kTutorialSkipMessage, nullptr},
    {K::String, nullptr, mn::kTutorialSkipLabel, nullptr},
    {K::Layout, nullptr, mn::kTutorialSkipLayout, nullptr},
    {K::Layer, mn::kTutorialSkipLayout, mn::kTutorialSkipNormal, nullptr},
    {K::Layer, mn::kTutorialSkipLayout, mn::kTutorialSkipOver, nullptr},
    {K::Layout, nullptr, mn::kTutorialLayout, nullptr},
    {K::Font, nullptr, mn::kTutorialFont, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[0].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[0].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[1].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[1].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[2].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[2].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[3].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[3].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[4].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[4].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[5].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[5].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[6].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[6].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[7].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[7].key, nullptr},
    {K::NotData, mn::kTutorialLayout, mn::kTutorialHints[8].place, nullptr}, // a text place, named by td/tutorial.xml
    {K::String, nullptr, mn::kTutorialHints[8].key, nullptr},
    {K::String, nullptr, mn::kIngameCaption, nullptr},
    {K::String, nullptr, mn::kUnlockCaption, nullptr},
    {K::String, nullptr, mn::kUnlockButton, nullptr},

    // Sounds, effects, music.
    {K::Sound, nullptr, nullptr, names::kSoundSimple},
    {K::Sound, nullptr, nullptr, names::kSoundContextIn},
    {K::Sound, nullptr, nullptr, names::kSoundContextOut},
    {K::Sound, nullptr, nullptr, names::kSoundSellTower},
    {K::Effect, nullptr, nullptr, names::kSparkle},
    {K::Effect, nullptr, nullptr, names::kActiveLevelEffect},
    {K::Effect, nullptr, nullptr, mn::kMainMenuEffects[0].name},
    {K::Effect, nullptr, nullptr, mn::kMainMenuEffects[1].name},
    {K::Effect, nullptr, nullptr, mn::kMainMenuEffects[2].name},
    {K::Effect, nullptr, nullptr, mn::kMainMenuEffects[3].name},
    {K::File, nullptr, nullptr, names::kMenuMusic},
    {K::File, nullptr, nullptr, mn::kMainMenuMusic},

    // Tutorial events: checked against td/Progress/TutorialEvents.h with td/tutorial.xml.
    {K::NotData, nullptr, nullptr, names::kEventTowerSelect},
    {K::NotData, nullptr, nullptr, names::kEventTowerBuilt},
    {K::NotData, nullptr, nullptr, names::kEventGamePlay},
    {K::NotData, nullptr, nullptr, names::kEventShopStateChanged},
    {K::NotData, nullptr, nullptr, names::kEventUnlockWindowClose},

    // The first-sight card.
    {K::Layout, nullptr, almanac_names::kCardLayout, nullptr},
    {K::Text, almanac_names::kCardLayout, names::kTextCaption, nullptr},
    {K::Text, almanac_names::kCardLayout, almanac_names::kPicture, nullptr},
    {K::Text, almanac_names::kCardLayout, almanac_names::kAbout, nullptr},
    {K::Text, almanac_names::kCardLayout, almanac_names::kCounter, nullptr},
    {K::Text, almanac_names::kCardLayout, almanac_names::kStats, nullptr},
    {K::LabelledButton, almanac_names::kCardLayout, names::kOk, nullptr},
    {K::String, nullptr, almanac_names::kStrHealth, nullptr},
    {K::String, nullptr, almanac_names::kStrSpeed, nullptr},
    {K::String, nullptr, almanac_names::kStrLives, nullptr},
    {K::NotData, nullptr, nullptr, almanac_names::kUnitPrefix}, // + an enemy id + a suffix
    {K::NotData, nullptr, nullptr, almanac_names::kTowerPrefix}, // + a tower line's id + a suffix
    {K::NotData, nullptr, nullptr, almanac_names::kNameSuffix},  // checked for every id by checkKindTexts
    {K::NotData, nullptr, nullptr, almanac_names::kAboutSuffix},
    {K::NotData, nullptr, nullptr, almanac_names::kCounterSuffix},

    // The almanac and the ways into it.
    {K::Layout, nullptr, almanac_names::kAlmanacLayout, nullptr},
    {K::Layer, almanac_names::kAlmanacLayout, almanac_names::kCell, nullptr},
    {K::Layer, almanac_names::kAlmanacLayout, almanac_names::kCellSelected, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, names::kTextCaption, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, almanac_names::kList, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, almanac_names::kName, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, almanac_names::kPicture, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, almanac_names::kAbout, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, almanac_names::kInfo, nullptr},
    {K::Text, almanac_names::kAlmanacLayout, almanac_names::kStats, nullptr},
    {K::LabelledButton, almanac_names::kAlmanacLayout, almanac_names::kEnemiesTab, nullptr},
    {K::LabelledButton, almanac_names::kAlmanacLayout, almanac_names::kTowersTab, nullptr},
    {K::LabelledButton, almanac_names::kAlmanacLayout, almanac_names::kBack, nullptr},
    {K::LabelledButton, mn::kIngameMenuLayout, almanac_names::kAlmanacButton, nullptr},
    {K::Button, names::kLevelSelectLayout, almanac_names::kAlmanacButton, nullptr},
    {K::String, nullptr, almanac_names::kStrCaption, nullptr},
    {K::String, nullptr, almanac_names::kStrUnknown, nullptr},
    {K::String, nullptr, almanac_names::kStrTowerLevel, nullptr},
    {K::String, nullptr, almanac_names::kStrTowerLevelQuiet, nullptr},
    {K::String, nullptr, almanac_names::kStrFlyers, nullptr},
    {K::String, nullptr, almanac_names::kStrGroundOnly, nullptr},
    {K::String, nullptr, almanac_names::kStrSplash, nullptr},
    {K::String, nullptr, almanac_names::kStrPoison, nullptr},
    {K::String, nullptr, almanac_names::kStrFire, nullptr},
    {K::String, nullptr, almanac_names::kStrSlow, nullptr},

    // The upgrade shop.
    {K::Layout, nullptr, shop_names::kShopLayout, nullptr},
    {K::Font, nullptr, shop_names::kFontCaption, nullptr},
    {K::Font, nullptr, shop_names::kFontName, nullptr},
    {K::Font, nullptr, shop_names::kFontDescription, nullptr},
    {K::Font, nullptr, shop_names::kFontPrice, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kBackHeader, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kBackFooter, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kTextCaptionLayer, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kTextGemsLayer, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kScrollBar, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kScrollSlider, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kPlateRoot, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kClearStar, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kStarPrefix, nullptr, 1, shop_names::kStarCount},
    {K::Layer, shop_names::kShopLayout, shop_names::kBuyNormal, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kBuyHover, nullptr},
    {K::Layer, shop_names::kShopLayout, shop_names::kPlateGem, nullptr},
    {K::NotData, nullptr, shop_names::kIconPrefix, nullptr}, // + an upgrade's icon
    {K::Button, shop_names::kShopLayout, shop_names::kBackAc, nullptr},
    {K::Button, shop_names::kShopLayout, shop_names::kReturnAc, nullptr},
    {K::Button, shop_names::kShopLayout, shop_names::kDownIn, nullptr},
    {K::Button, shop_names::kShopLayout, shop_names::kUpIn, nullptr},
    {K::String, nullptr, shop_names::kStrShop, nullptr},
    {K::String, nullptr, shop_names::kStrTabPrefix, nullptr, 0, shop_names::kSectionCount - 1},
    {K::String, nullptr, shop_names::kStrEffectNow, nullptr},
    {K::String, nullptr, shop_names::kStrEffectNext, nullptr},
    {K::String, nullptr, shop_names::kStrEffectNone, nullptr},
    {K::NotData, nullptr, nullptr, shop_names::kStrUpgradePrefix}, // + an upgrade id
    {K::NotData, nullptr, shop_names::kTextCaption, nullptr},      // the key of kTextCaptionLayer
    {K::File, nullptr, shop_names::kUpgradesFile, nullptr},
    {K::Sound, nullptr, nullptr, shop_names::kSoundSimple},
    {K::NotData, nullptr, nullptr, shop_names::kEventShopOpen}, // checked with td/tutorial.xml
    {K::NotData, nullptr, nullptr, shop_names::kEventShopStateChanged},
    {K::NotData, nullptr, nullptr, shop_names::kEventShopUpgradeBought},
};
} // namespace tdtools
