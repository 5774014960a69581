// Names the menu screens ask the data for (main menu, profiles, name input,
// modal messages, the in-game menu and the unlock message): layouts, layer and
// button names, string keys. Kept beside ScreenNames.h so a data checker can read
// both lists.
#pragma once

namespace menu_names
{
inline constexpr const char16_t* kMainMenuLayout = u"td/main_menu";
inline constexpr const char16_t* kProfilesLayout = u"td/data/profiles";
inline constexpr const char16_t* kModalLayout = u"td/data/mm";
inline constexpr const char16_t* kIngameMenuLayout = u"td/data/ingame";
inline constexpr const char16_t* kMessageLayout = u"td/data/message";
inline constexpr const char* kMainMenuMusic = "td/data/music/main_menu.ogg";
inline constexpr const char16_t* kInputFont = u"td/data/fonts/main_32_2";
inline constexpr const char16_t* kTextFont = u"td/data/fonts/main_32_2";

// Main menu.
// Its looping effects and where they play.
struct PlacedEffect
{
    const char* name;
    float x, y;
};
inline constexpr PlacedEffect kMainMenuEffects[] = {
    {"fog_01", 401.0f, 263.0f}, {"blik_1", 335.0f, 28.0f}, {"blik_2", 509.0f, 100.0f}, {"blik_4", 380.0f, 615.0f}};
inline constexpr const char16_t* kGreet = u"greet";
inline constexpr const char16_t* kGreet1 = u"greet_1";
inline constexpr const char16_t* kGreet2 = u"greet_2";
inline constexpr const char16_t* kUnnamedPlayer = u"unnamed_player";
inline constexpr const char16_t* kLanguageButton = u"lang";
inline constexpr const char16_t* kLanguages[] = {u"en", u"de", u"ru"};

// Profile list.
inline constexpr const char16_t* kProfilesCaption = u"profiles_caption";
inline constexpr const char16_t* kProfilesSelect = u"profiles_select";
inline constexpr const char16_t* kEmptyProfile = u"empty_profile";
inline constexpr const char16_t* kSelect = u"select";
inline constexpr const char16_t* kProfileText = u"profile";
inline constexpr const char16_t* kDelete = u"delete";
inline constexpr const char16_t* kProfileDeleteCaption = u"profile_delete_caption";
inline constexpr const char16_t* kProfileDeleteMessage = u"profile_delete_message";
inline constexpr int kMaxProfiles = 5;

// Name input.
inline constexpr const char16_t* kInput = u"input";
inline constexpr const char16_t* kDefaultPlayer = u"default_player";
inline constexpr const char16_t* kProfileEditCaption = u"profile_edit_caption";
inline constexpr int kMaxNameLength = 16;
inline constexpr int kBackspace = 8;

// Modal windows.
inline constexpr const char16_t* kMessage = u"message";
inline constexpr const char16_t* kTutorialSkipCaption = u"tutorial_skip_caption";
inline constexpr const char16_t* kTutorialSkipMessage = u"tutorial_skip_message";
// The tutorial's skip button: its label and its two pictures, where the "over" one also
// places the button.
inline constexpr const char16_t* kTutorialSkipLabel = u"tutorial_skip_label";
inline constexpr const char16_t* kTutorialSkipLayout = u"td/data/tutorial/skip";
// The tutorial's pictures and hint places, and each hint's place and text.
inline constexpr const char16_t* kTutorialLayout = u"td/data/tutorial";
inline constexpr const char16_t* kTutorialFont = u"td/data/fonts/main_32_1";
struct TutorialHint
{
    const char16_t* place;
    const char16_t* key;
};
inline constexpr TutorialHint kTutorialHints[] = {
    {u"build/text", u"tutorial_build"}, {u"menu/text", u"tutorial_menu"},     {u"wave/text", u"tutorial_wave"},
    {u"tower/text", u"tutorial_tower"}, {u"upgrade/text", u"tutorial_upgrade"}, {u"gem/text", u"tutorial_gem"},
    {u"spell/text", u"tutorial_spell"}, {u"sell/text", u"tutorial_sell"},     {u"shop/text", u"tutorial_shop"}};
inline constexpr const char16_t* kTutorialSkipNormal = u"button/b4_normal";
inline constexpr const char16_t* kTutorialSkipOver = u"button/b4_over";

// In-game menu.
inline constexpr const char16_t* kIngameCaption = u"ingame_caption";
inline constexpr const char16_t* kMainMenuIco = u"main_menu_ico";

// Unlock message.
inline constexpr const char16_t* kUnlockCaption = u"unlock_caption";
inline constexpr const char16_t* kUnlockButton = u"unlock_button";
inline constexpr const char16_t* kUnlockPrefix = u"unlock_";
inline constexpr const char16_t* kIconsGroup = u"icons/";
inline constexpr const char16_t* kButtonText = u"button";
} // namespace menu_names
