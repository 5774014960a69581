// Names the episode list, the level list, the title banner and the result
// window ask the data for (layouts, layers, strings, fonts, sounds, music).
// Kept beside ScreenNames.h in the same namespace.
#pragma once

namespace screen_names
{
// Layouts.
inline constexpr const char16_t* kEpisodeSelectLayout = u"td/episode_select";
inline constexpr const char16_t* kLevelSelectLayout = u"td/level_select";
inline constexpr const char16_t* kLevelResultLayout = u"td/ui_levelresult";

// Fonts used by these screens besides the window fonts.
inline constexpr const char16_t* kFontTab = u"td/data/fonts/main_42_1";
inline constexpr const char16_t* kFontTabIdle = u"td/data/fonts/main_42_2";

// Episode list layers.
inline constexpr const char16_t* kPlatesLock = u"plates/lock";
inline constexpr const char16_t* kPlatesNew = u"plates/new";
inline constexpr const char16_t* kPlatesChapter = u"plates/chapter_0";
inline constexpr const char16_t* kArrowLeft = u"arrow_left";
inline constexpr const char16_t* kArrowRight = u"arrow_right";

// Level list layers.
inline constexpr const char16_t* kTabActive = u"tabs/up_button_ac";
inline constexpr const char16_t* kTabInactive = u"tabs/up_button_in";
inline constexpr const char16_t* kPlateSuper = u"plate/super";
inline constexpr const char16_t* kPlateComplete = u"plate/complete";
inline constexpr const char16_t* kPlateIncomplete = u"plate/incomplete";
inline constexpr const char16_t* kPlateLocked = u"plate/locked";
inline constexpr const char16_t* kPlateNew = u"plate/new";
// The eye on a plate whose level has a replay; a click on it answers as kWatch.
inline constexpr const char16_t* kPlateEye = u"plate/eye";
inline constexpr const char16_t* kStarsPlate = u"stars_plate/plate";
inline constexpr const char16_t* kStarsPlateStar = u"stars_plate/star";
inline constexpr const char16_t* kSkulls = u"skulls";
inline constexpr const char16_t* kTextEpisode = u"episode";

// Text placeholders.
inline constexpr const char16_t* kTextLevelName = u"levelName";
inline constexpr const char16_t* kTextStars = u"stars";
inline constexpr const char16_t* kTextGameName = u"gameName";
inline constexpr const char16_t* kTextKillScore = u"killScore";
inline constexpr const char16_t* kTextGoldBonus = u"goldBonus";
inline constexpr const char16_t* kTextLifeBonus = u"lifeBonus";
inline constexpr const char16_t* kTextTotalScore = u"totalScore";
inline constexpr const char16_t* kTextBestScore = u"bestScore";
inline constexpr const char16_t* kTextWatch = u"watch";

// The result window's "watch replay" button and the level list's eye.
inline constexpr const char16_t* kWatch = u"watch";

// Result window images.
inline constexpr const char16_t* kBackWin = u"back_win";
inline constexpr const char16_t* kBackLose = u"back_lose";
inline constexpr const char16_t* kDiffictly = u"diffictly";
inline constexpr const char16_t* kDiffictlyLose = u"diffictly_lose";
inline constexpr const char16_t* kVictoryLabel = u"victory_label";
inline constexpr const char16_t* kDefeatLabel = u"defeat_label";
inline constexpr const char16_t* kStar = u"star";
// The empty slot under each star.
inline constexpr const char16_t* kStarSlot = u"star_slot";

// String keys.
inline constexpr const char16_t* kStrEpisode = u"episode";
inline constexpr const char16_t* kStrEpisodeHardcore = u"episodeHardcore";
inline constexpr const char16_t* kStrEpisodeSelectNew = u"episodeSelectNew";
inline constexpr const char16_t* kStrComingSoon = u"comingSoon";
inline constexpr const char16_t* kStrUnlockEpisodeText = u"unlockEpisodeText";
inline constexpr const char16_t* kStrEpisodesCaption = u"episodes_caption";
inline constexpr const char16_t* kStrLevelTab = u"level_tab_";
inline constexpr const char16_t* kStrHardcoreDescMessage = u"HardcoreDescMessage";
inline constexpr const char16_t* kStrLevelD = u"level_d";
inline constexpr const char16_t* kStrGems = u"gems";
inline constexpr const char16_t* kStrGameBestScore = u"game_best_score";
inline constexpr const char16_t* kStrGameWin = u"game_win";
inline constexpr const char16_t* kStrGameLose = u"game_lose";
inline constexpr const char16_t* kStrDiff[3] = {u"diff_easy", u"diff_normal", u"diff_hard"};
inline constexpr const char16_t* kStrGameKillScore = u"game_kill_score";
inline constexpr const char16_t* kStrGameComboBonus = u"game_combo_bonus";
inline constexpr const char16_t* kStrGameLifeBonus = u"game_life_bonus";
inline constexpr const char16_t* kStrGameTotalScore = u"game_total_score";
inline constexpr const char16_t* kStrWatchReplay = u"game_watch_replay";
// A level saved in the middle: its plate's badge, the question a click on it asks,
// its two answers and the message for a save that does not continue.
inline constexpr const char16_t* kStrContinueBadge = u"select_continue";
inline constexpr const char16_t* kStrContinueCaption = u"select_continue_caption";
inline constexpr const char16_t* kStrContinueQuestion = u"select_continue_question";
inline constexpr const char16_t* kStrContinueYes = u"select_continue_yes";
inline constexpr const char16_t* kStrContinueRestart = u"select_continue_restart";
inline constexpr const char16_t* kStrSaveBroken = u"select_save_broken";

// Music and effects.
inline constexpr const char* kMenuMusic = "td/data/music/main_menu.ogg";
inline constexpr const char* kActiveLevelEffect = "active_lvl";
} // namespace screen_names
