// The places on screen that show a text, with the font, the box and the size
// they draw it in, and the string keys they show. The screens draw their fixed
// boxes with these numbers; the data checker measures every language's texts
// in them (render::FitText) and warns about a text that cannot fit even at the
// place's smallest size. Boxes that a layout gives (a "text/" place, a button's
// "label" layer) are read from the layout; a labelled button's label is checked
// from the table of required names, so it has no row here.
#pragma once

#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Names/EndlessNames.h"
#include "td/Names/SelectScreenNames.h"
#include "td/Names/ShopNames.h"

namespace text_places
{
// A fixed box (width, height) and the preferred size (a scale of the font).
struct Box
{
    float width;
    float height;
    float scale;
};

// The "New!" word on a level plate's badge (the picture "plate/new" is 76 x 34).
inline constexpr Box kLevelNewBadge{68.0f, 30.0f, 0.7f};
// The "Continue" word on the same ribbon drawn larger (kContinueBadgeScale) at the
// foot of a plate whose level is saved in the middle.
inline constexpr float kContinueBadgeScale = 1.4f;
inline constexpr Box kLevelContinueBadge{68.0f * kContinueBadgeScale, 30.0f * kContinueBadgeScale, 0.7f};
// The "New!" word on a realm plate's badge (the picture "plates/new", 110 x 46), before the plate's own scale.
inline constexpr Box kEpisodeNewBadge{100.0f, 40.0f, 1.0f};
// A realm plate's title ("Coming soon", "Collect N stars").
inline constexpr Box kEpisodeTitle{320.0f, 120.0f, 0.8f};
// A tab's label (difficulty tabs, shop sections) inside its 180-pixel picture, at
// the tab's own scale.
inline constexpr Box kTabLabel{160.0f, 44.0f, 1.0f};
// The level's title banner: the realm's name and the level's number, each on a line.
inline constexpr Box kLevelBanner{900.0f, 50.0f, 1.0f};
// The countdown beside a wave marker.
inline constexpr Box kWaveLabel{190.0f, 40.0f, 0.6f};
// The name of a tower's target mode beside its button.
inline constexpr Box kTargetModeName{230.0f, 22.0f, 0.5f};
// The tutorial's skip button (the only layer button): its label inside the 240 x 72 picture.
inline constexpr Box kTutorialSkipLabel{214.0f, 44.0f, 1.0f};
// A label under a button of a tower's or a spot's menu: a price, or the sell button's word.
inline constexpr Box kContextLabel{100.0f, 30.0f, 0.5f};
// The shop plate's upgrade name, description and price.
inline constexpr Box kShopName{333.0f, 40.0f, 1.0f};
inline constexpr Box kShopDescription{333.0f, 70.0f, 0.9f};
inline constexpr Box kShopPrice{70.0f, 40.0f, 1.0f};

// One place the checker measures. The keys are `key`, or, when last >= first,
// `key` followed by each number first..last. A place inside a layout takes its
// box from the layer `layer` of `layout`; the others take `box`. `sample` stands
// for what the code puts after the text (a number), and "%d" and the like in a
// text are measured as "99".
struct TextPlace
{
    const char* what; // for the checker's lines
    const char16_t* font;
    const char16_t* layout; // null: the fixed box
    const char16_t* layer;
    Box box;
    const char16_t* key;
    int first = 0;
    int last = -1;
    const char16_t* sample = nullptr;
};

namespace sn = screen_names;
namespace mn = menu_names;
inline constexpr TextPlace kTextPlaces[] = {
    // Fixed boxes.
    {"the New! badge of a level plate", sn::kFontMain, nullptr, nullptr, kLevelNewBadge, sn::kStrEpisodeSelectNew},
    {"the Continue badge of a level plate", sn::kFontMain, nullptr, nullptr, kLevelContinueBadge, sn::kStrContinueBadge},
    {"the New! badge of a realm plate", sn::kFontMain, nullptr, nullptr, kEpisodeNewBadge, sn::kStrEpisodeSelectNew},
    {"the title of a realm plate", sn::kFontCaption, nullptr, nullptr, kEpisodeTitle, sn::kStrComingSoon},
    {"the title banner", sn::kFontCaption, nullptr, nullptr, kLevelBanner, sn::kStrEpisode, 0, 4},
    {"the title banner", sn::kFontCaption, nullptr, nullptr, kLevelBanner, sn::kStrEpisodeHardcore, 0, 4},
    {"the title banner", sn::kFontMain, nullptr, nullptr, kLevelBanner, sn::kStrLevelD, 0, -1, u" 99"},
    {"the title of a realm plate", sn::kFontCaption, nullptr, nullptr, kEpisodeTitle, sn::kStrUnlockEpisodeText},
    {"a difficulty tab", sn::kFontTab, nullptr, nullptr, kTabLabel, sn::kStrLevelTab, 0, 2},
    {"a difficulty tab", sn::kFontTabIdle, nullptr, nullptr, kTabLabel, sn::kStrLevelTab, 0, 2},
    {"a tab of the shop", sn::kFontTab, nullptr, nullptr, kTabLabel, shop_names::kStrTabPrefix, 0, 2},
    {"a tab of the shop", sn::kFontTabIdle, nullptr, nullptr, kTabLabel, shop_names::kStrTabPrefix, 0, 2},
    {"the label of a wave marker", sn::kFontMain, nullptr, nullptr, kWaveLabel, u"game_nextwave"},
    {"the label of a wave marker", sn::kFontMain, nullptr, nullptr, kWaveLabel, u"game_incoming"},
    {"the target mode box", sn::kFontMain, nullptr, nullptr, kTargetModeName, sn::kTargetModeStrings[0]},
    {"the target mode box", sn::kFontMain, nullptr, nullptr, kTargetModeName, sn::kTargetModeStrings[1]},
    {"the target mode box", sn::kFontMain, nullptr, nullptr, kTargetModeName, sn::kTargetModeStrings[2]},
    {"the target mode box", sn::kFontMain, nullptr, nullptr, kTargetModeName, sn::kTargetModeStrings[3]},
    {"the target mode box", sn::kFontMain, nullptr, nullptr, kTargetModeName, sn::kTargetModeStrings[4]},
    {"the skip button of the tutorial", sn::kFontMain, nullptr, nullptr, kTutorialSkipLabel, mn::kTutorialSkipLabel},
    {"the sell button of a tower's menu", sn::kFontMain, nullptr, nullptr, kContextLabel, sn::kStrContextSell},

    // Places of layouts.
    {"the level list's banner", sn::kFontCaption, sn::kLevelSelectLayout, u"text/episode", {}, sn::kStrEpisode, 0, 4},
    {"the level list's banner", sn::kFontMain, sn::kLevelSelectLayout, u"text/episode", {}, sn::kStrEpisodeHardcore, 0, 4},
    {"the realm list's caption", sn::kFontCaption, sn::kEpisodeSelectLayout, u"text/caption", {}, sn::kStrEpisodesCaption},
    {"the realm list's realm name", sn::kFontMain, sn::kEpisodeSelectLayout, u"text/levelName", {}, sn::kStrEpisode, 0, 4},
    {"the realm list's realm name", sn::kFontMain, sn::kEpisodeSelectLayout, u"text/levelName", {}, sn::kStrEpisodeHardcore, 0, 4},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/levelName", {}, sn::kStrEpisode, 0, 4},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/levelName", {}, sn::kStrEpisodeHardcore, 0, 4},
    {"a line of the result window", sn::kFontCaption, sn::kLevelResultLayout, u"text/levelResult", {}, sn::kStrGameWin},
    {"a line of the result window", sn::kFontCaption, sn::kLevelResultLayout, u"text/levelResult", {}, sn::kStrGameLose},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/gameName", {}, sn::kStrDiff[0]},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/gameName", {}, sn::kStrDiff[1]},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/gameName", {}, sn::kStrDiff[2]},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/killScore", {}, sn::kStrGameKillScore, 0, -1, u"99999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/goldBonus", {}, sn::kStrGameComboBonus, 0, -1, u"99999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/lifeBonus", {}, sn::kStrGameLifeBonus, 0, -1, u"99999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/totalScore", {}, sn::kStrGameTotalScore, 0, -1, u"99999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/bestScore", {}, sn::kStrGameBestScore, 0, -1, u"99999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/gems", {}, sn::kStrGems, 0, -1, u": 99"},
    {"the result window's watch button", sn::kFontMain, sn::kLevelResultLayout, u"text/watch", {}, sn::kStrWatchReplay},
    // An endless run's result and banner.
    {"the title banner", sn::kFontMain, nullptr, nullptr, kLevelBanner, sn::kStrEndlessTitle},
    {"a line of the result window", sn::kFontCaption, sn::kLevelResultLayout, u"text/levelResult", {}, sn::kStrEndlessOver},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/gameName", {}, sn::kStrEndlessTitle},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/killScore", {}, sn::kStrEndlessWaves, 0, -1, u"999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/goldBonus", {}, sn::kStrGameKillScore, 0, -1, u"99999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/totalScore", {}, sn::kStrEndlessScore, 0, -1, u"9999999"},
    {"a line of the result window", sn::kFontMain, sn::kLevelResultLayout, u"text/bestScore", {}, sn::kStrEndlessBestWave, 0, -1, u"999"},
    {"a window's caption", sn::kFontCaption, mn::kMessageLayout, u"text/caption", {}, sn::kHardcoreTitle},
    {"a window's caption", sn::kFontCaption, mn::kMessageLayout, u"text/caption", {}, sn::kProfilesError},
    {"a window's caption", sn::kFontCaption, mn::kModalLayout, u"text/caption", {}, mn::kTutorialSkipCaption},
    {"a window's caption", sn::kFontCaption, mn::kModalLayout, u"text/caption", {}, mn::kProfileDeleteCaption},
    {"a window's caption", sn::kFontCaption, mn::kModalLayout, u"text/caption", {}, sn::kConvertGemsTitle},
    {"a window's caption", sn::kFontCaption, mn::kModalLayout, u"text/caption", {}, sn::kStrContinueCaption},
    {"a window's caption", sn::kFontCaption, mn::kProfilesLayout, u"text/caption", {}, mn::kProfilesCaption},
    {"a window's caption", sn::kFontCaption, mn::kIngameMenuLayout, u"text/caption", {}, mn::kIngameCaption},
    {"the shop's caption", shop_names::kFontCaption, shop_names::kShopLayout, shop_names::kTextCaptionLayer, {}, shop_names::kStrShop},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[0].place, {}, mn::kTutorialHints[0].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[1].place, {}, mn::kTutorialHints[1].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[2].place, {}, mn::kTutorialHints[2].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[3].place, {}, mn::kTutorialHints[3].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[4].place, {}, mn::kTutorialHints[4].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[5].place, {}, mn::kTutorialHints[5].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[6].place, {}, mn::kTutorialHints[6].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[7].place, {}, mn::kTutorialHints[7].key},
    {"a hint of the tutorial", mn::kTutorialFont, mn::kTutorialLayout, mn::kTutorialHints[8].place, {}, mn::kTutorialHints[8].key},
};
} // namespace text_places
