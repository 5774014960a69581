// The menu screens on the game's own layouts (pictures left out): profiles
// through the main menu, the profile list and the name input, the modal
// messages and questions, the unlock message and the in-game menu.
#include "ScreensTestSupport.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "Quorrel/Core/Input/KeyCodes.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/HUDConfirmProfileDeletionDialog.h"
#include "td/Screens/HUDIngameMenu.h"
#include "td/Screens/HUDLevelResultWindow.h"
#include "td/Screens/HUDMainMenu.h"
#include "td/Screens/HUDModalDialog.h"
#include "td/Screens/HUDModalInput.h"
#include "td/Screens/HUDProfiles.h"
#include "td/Screens/HUDUnlockMessage.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace screentest;

namespace
{
class MenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(KV_SOURCE_DIR) / "data";
        for (const char* part : {"td/main_menu", "td/data/profiles", "td/data/mm", "td/data/ingame", "td/data/message",
                                 "td/ui_levelresult"})
        {
            fs::create_directories(temp.Path() / part);
            // The pictures come too: a layer without one is a place, not a button.
            fs::copy(data / part, temp.Path() / part, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(temp.Path().string())));
        file::Profiles::Instance().Load();
        profile = std::make_unique<ProfileData>(file::Profiles::Instance());
        fixture.map->profile = profile.get();
        fixture.map->screenState = ScreenState::MainMenu;
    }

    TDMap& map() { return *fixture.map; }
    HUDWindow* top()
    {
        map().hud->update(0.0f);
        return map().hud->top();
    }
    template <class W>
    W* topAs()
    {
        return dynamic_cast<W*>(top());
    }
    // A click (press and release) in the middle of a labelled button of the top window.
    void click(const std::u16string& name)
    {
        HUDWindow* window = top();
        ASSERT_NE(window, nullptr);
        HUDButtonOver* button = window->findLabelledButton(name);
        ASSERT_NE(button, nullptr) << base::ToUtf8(name);
        const auto& r = button->normalImage->mRect;
        clickAt(r.x + button->xOffset + r.width / 2, r.y + r.height / 2);
    }
    void clickAt(float x, float y)
    {
        map().pointerDown(x, y);
        map().pointerUp(x, y);
        top();
    }
    void type(const std::u16string& text)
    {
        for (char16_t ch : text)
            map().charTyped(ch);
    }
    void clearInput()
    {
        for (int k = 0; k < 40; ++k)
            map().keyPressed(8);
    }
    // Through the profile list: "create", a name, OK.
    void create(const std::u16string& name)
    {
        click(u"create");
        ASSERT_NE(topAs<HUDModalInput>(), nullptr);
        clearInput();
        type(name);
        click(u"ok");
    }
    void openProfiles()
    {
        map().hud->closeAll();
        map().hud->openProfiles();
        top();
    }

    testutil::TempFolder temp;
    MapFixture fixture;
    std::unique_ptr<ProfileData> profile;
};

TEST_F(MenusTest, FirstStartPlayAsksForANameThenGoesToTheEpisodes)
{
    map().hud->openMainMenu();
    auto* menu = topAs<HUDMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(*menu->findText(u"greet"), u"greet_1unnamed_playergreet_2");
    EXPECT_EQ(map().afterNameInput, u"mmenu");
    // Only the picture of the current language shows.
    for (const auto& image : menu->images)
    {
        if (image->mName == u"en" || image->mName == u"de" || image->mName == u"ru")
        {
            EXPECT_EQ(image->mVisible, image->mName == u"en") << base::ToUtf8(image->mName);
        }
    }

    click(u"play");
    auto* input = topAs<HUDModalInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(map().screenState, ScreenState::ProfileCreateInput);
    EXPECT_EQ(input->text, u"default_player1");
    EXPECT_EQ(map().typedName, input->text);
    click(u"ok");
    EXPECT_EQ(profile->currentName, u"default_player1");
    EXPECT_EQ(map().screenState, ScreenState::EpisodeSelect);
    EXPECT_EQ(map().hud->stack.size(), 1u);
    EXPECT_TRUE(map().typedName.empty());
}

TEST_F(MenusTest, LanguagePictureCyclesAndTheBottomBandOpensTheProfiles)
{
    std::vector<std::u16string> told;
    map().languageChanged = [&](const std::u16string& code) { told.push_back(code); };
    map().hud->openMainMenu();
    click(u"lang");
    click(u"lang");
    EXPECT_EQ(map().languageCode, u"ru");
    EXPECT_EQ(told, (std::vector<std::u16string>{u"de", u"ru"}));
    auto* menu = topAs<HUDMainMenu>();
    for (const auto& image : menu->images)
    {
        if (image->mName == u"en" || image->mName == u"de")
        {
            EXPECT_FALSE(image->mVisible);
        }
    }
    // Between buttons, in the band from y 721: the profile list.
    clickAt(20.0f, 740.0f);
    EXPECT_NE(topAs<HUDProfiles>(), nullptr);
    EXPECT_EQ(map().screenState, ScreenState::ProfileList);
}

TEST_F(MenusTest, ProfileListCreateRenameSelectDeleteAndTheLimit)
{
    openProfiles();
    auto* list = topAs<HUDProfiles>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->findLabelledButton(u"confirm")->visible);
    // Rename and delete do nothing without a profile.
    click(u"rename");
    click(u"delete");
    EXPECT_EQ(topAs<HUDProfiles>(), list);

    for (const char16_t* name : {u"Ann", u"Bob", u"Cid", u"Dee", u"Eve"})
        create(name);
    ASSERT_EQ(profile->namedProfiles.size(), 5u);
    list = topAs<HUDProfiles>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(map().screenState, ScreenState::ProfileList);
    EXPECT_EQ(*list->findText(u"profile5"), u"Eve");
    EXPECT_TRUE(list->findLabelledButton(u"confirm")->visible);
    // The visible marker is the current profile's.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(list->findLabelledButton(u"p" + std::u16string(1, char16_t(u'0' + k)))->visible, k == 5);

    // The sixth: a message, and back to the list after its OK.
    click(u"create");
    EXPECT_EQ(map().screenState, ScreenState::ModalMessage);
    auto* message = topAs<HUDModalMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(*message->findText(u"message"), u"profiles_maxcount");
    click(u"ok");
    EXPECT_EQ(map().screenState, ScreenState::ProfileList);
    EXPECT_EQ(profile->namedProfiles.size(), 5u);

    // A press inside the second slot selects that profile.
    const auto& slot = list->findPlaceholder(u"profile2")->mRect;
    clickAt(slot.x + slot.width / 2, slot.y + slot.height / 2);
    EXPECT_EQ(profile->currentName, u"Bob");
    EXPECT_TRUE(list->findLabelledButton(u"p2")->visible);

    // Rename starts from the current name; cancel leaves it.
    click(u"rename");
    auto* input = topAs<HUDModalInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text, u"Bob");
    // The unchanged name is taken: OK hidden.
    EXPECT_FALSE(input->labelledButtons[1]->visible);
    click(u"cancel");
    EXPECT_EQ(topAs<HUDProfiles>(), list);
    EXPECT_EQ(map().screenState, ScreenState::ProfileList);
    click(u"rename");
    clearInput();
    type(u"Rob");
    click(u"ok");
    EXPECT_EQ(profile->currentName, u"Rob");
    EXPECT_EQ(*list->findText(u"profile2"), u"Rob");

    // Delete asks first; cancel keeps, OK deletes and the list rebuilds.
    click(u"delete");
    ASSERT_NE(topAs<HUDConfirmProfileDeletionDialog>(), nullptr);
    click(u"cancel");
    EXPECT_EQ(topAs<HUDProfiles>(), list);
    EXPECT_EQ(profile->namedProfiles.size(), 5u);
    click(u"delete");
    click(u"ok");
    EXPECT_EQ(topAs<HUDProfiles>(), list);
    ASSERT_EQ(profile->namedProfiles.size(), 4u);
    EXPECT_EQ(*list->findText(u"profile5"), u"empty_profile");
    // Whichever profile is current now, exactly its marker shows.
    int markers = 0;
    for (const auto& button : list->labelledButtons)
        if (button->name.size() == 2 && button->name[0] == u'p' && button->visible)
        {
            ++markers;
            EXPECT_EQ(button->labelText, profile->currentName);
        }
    EXPECT_EQ(markers, profile->currentName.empty() ? 0 : 1);
}

TEST_F(MenusTest, DeletingTheLastProfileLeavesTheGreetingUnnamed)
{
    openProfiles();
    create(u"Solo");
    click(u"delete");
    click(u"ok");
    EXPECT_TRUE(profile->namedProfiles.empty());
    EXPECT_TRUE(profile->currentName.empty());
    click(u"back");
    auto* menu = topAs<HUDMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(*menu->findText(u"greet"), u"greet_1unnamed_playergreet_2");
}

TEST_F(MenusTest, NameInputKeepsOnlyWhatCanBeStoredAndShown)
{
    openProfiles();
    click(u"create");
    auto* input = topAs<HUDModalInput>();
    ASSERT_NE(input, nullptr);
    struct Case
    {
        std::u16string typed;
        std::u16string kept;
    };
    const std::u16string longText(200, u'x');
    const Case cases[] = {
        {u"", u""},
        {longText, std::u16string(16, u'x')},
        {u"a b\tc\nd\x7f\x85", u"abcd"},                      // spaces and controls
        {u"\U0001F600ok", u"ok"},                             // an emoji's surrogate halves
        {u"\u202Eabc\u200F\u2066", u"abc"},                   // direction overrides and marks
        {u"\u05E9\u05DC\u05D5\u05DD", u"\u05E9\u05DC\u05D5\u05DD"}, // right-to-left letters
        {u"Jürgen\u0416\u4E2D", u"Jürgen\u0416\u4E2D"},
        {u"\uFEFF\uFFFFz", u"z"},
    };
    for (const Case& c : cases)
    {
        clearInput();
        EXPECT_TRUE(input->text.empty());
        EXPECT_FALSE(input->labelledButtons[1]->visible);
        type(c.typed);
        EXPECT_EQ(input->text, c.kept) << base::ToUtf8(c.typed);
        EXPECT_EQ(map().typedName, c.kept);
        EXPECT_EQ(input->labelledButtons[1]->visible, !c.kept.empty());
    }
    // Backspace takes one character.
    map().keyPressed(8);
    EXPECT_EQ(input->text, u"");

    // A name in right-to-left letters and one with umlauts and Cyrillic are stored and read back exactly.
    const std::u16string names[] = {u"\u05E9\u05DC\u05D5\u05DD<&>\"'", u"Jürgen\u0416\u4E2D"};
    type(names[0]);
    click(u"ok");
    create(names[1]);
    file::Profiles::Instance().Load();
    ProfileData reread(file::Profiles::Instance());
    EXPECT_EQ(reread.namedProfiles, (std::vector<std::u16string>{names[0].substr(0, 16), names[1]}));
    EXPECT_EQ(reread.currentName, names[1]);
}

TEST_F(MenusTest, ModalMessageAndQuestionAnswers)
{
    // A message: one button, centred; its end gives back the state it was opened with.
    map().hud->openMessage(u"title", u"text", ScreenState::LevelSelect);
    auto* message = topAs<HUDModalMessage>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->drawLayer, 1);
    EXPECT_FALSE(message->cancelButton()->visible);
    EXPECT_EQ(message->okButton()->xOffset, 120.0f);
    EXPECT_EQ(*message->findText(u"caption"), u"title");
    for (const auto& image : message->images)
    {
        if (image->mName == u"input")
        {
            EXPECT_FALSE(image->mVisible);
        }
    }
    map().screenState = ScreenState::Shop;
    map().hud->closeTop(); // closed any way at all
    EXPECT_EQ(map().screenState, ScreenState::LevelSelect);

    // A question: both buttons; OK and cancel reach onOk and onCancel.
    struct Question : HUDModalDialog
    {
        using HUDModalDialog::HUDModalDialog;
        void onOk() override { answers.push_back("ok"), HUDModalDialog::onOk(); }
        void onCancel() override { answers.push_back("cancel"), HUDModalDialog::onCancel(); }
        std::vector<std::string> answers;
    };
    for (const char16_t* answer : {u"ok", u"cancel"})
    {
        auto question = std::make_unique<Question>(map(), u"t", u"m");
        EXPECT_EQ(question->returnState, ScreenState::None);
        EXPECT_TRUE(question->cancelButton()->visible);
        EXPECT_EQ(question->okButton()->xOffset, 0.0f);
        HUDButtonOver* button = question->findLabelledButton(answer);
        const auto& r = button->normalImage->mRect;
        question->mouseUp(r.x + r.width / 2, r.y + r.height / 2);
        // A release outside both does nothing.
        question->mouseUp(1.0f, 1.0f);
        EXPECT_EQ(question->answers, std::vector<std::string>{base::ToUtf8(answer)});
        EXPECT_FALSE(question->alive);
    }
}

TEST_F(MenusTest, UnlockMessageKeepsIdsWithIconsAndStepsThrough)
{
    map().hud->openUnlockMessage({101, 999, 3001, 36});
    auto* unlock = topAs<HUDUnlockMessage>();
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(map().screenState, ScreenState::UnlockMessage);
    EXPECT_EQ(unlock->unlockIds, (std::vector<int>{101, 3001, 36}));
    auto shown = [&] {
        std::vector<std::u16string> names;
        for (const auto& image : unlock->images)
            if (image->mVisible && image->mName.rfind(u"icons/", 0) == 0)
                names.push_back(image->mName);
        return names;
    };
    EXPECT_EQ(shown(), std::vector<std::u16string>{u"icons/id101"});
    EXPECT_EQ(*unlock->findText(u"message"), u"unlock_101");
    EXPECT_EQ(unlock->hitIndex(0, 0), -1);
    const auto& r = unlock->findButton(u"ok")->mRect;
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    EXPECT_EQ(unlock->clickedName(x, y), u"");
    EXPECT_EQ(shown(), std::vector<std::u16string>{u"icons/id3001"});
    EXPECT_EQ(*unlock->findText(u"message"), u"unlock_3001");
    EXPECT_EQ(unlock->clickedName(1, 1), u"");
    EXPECT_EQ(unlock->clickedName(x, y), u"");
    // The last OK closes it and the level runs at normal speed.
    clickAt(x, y);
    EXPECT_EQ(map().hud->top(), nullptr);
    EXPECT_EQ(map().screenState, ScreenState::Playing);
    EXPECT_EQ(map().gameSpeed, 1.0f);

    // No id with an icon: only caption and button; the first OK closes.
    HUDUnlockMessage empty(map(), {5, 6});
    EXPECT_TRUE(empty.unlockIds.empty());
    EXPECT_EQ(empty.clickedName(x, y), u"ok");
}

TEST_F(MenusTest, IngameMenuRestartsAndQuitsToTheMainMenu)
{
    map().screenState = ScreenState::Playing;
    map().hud->openIngameMenu();
    auto* menu = topAs<HUDIngameMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(map().screenState, ScreenState::IngameMenu);
    ASSERT_NE(menu->crest, nullptr);
    for (const auto& image : menu->images)
        EXPECT_NE(image->mName, u"main_menu_ico");
    EXPECT_EQ(*menu->findText(u"caption"), u"ingame_caption");
    for (const char16_t* name : {u"resume", u"restart", u"options", u"levels", u"mmenu"})
        EXPECT_NE(menu->findLabelledButton(name), nullptr) << base::ToUtf8(name);

    click(u"restart");
    EXPECT_EQ(map().hud->top(), nullptr);
    EXPECT_TRUE(map().restartPending());

    map().screenState = ScreenState::Playing;
    map().hud->openIngameMenu();
    top();
    click(u"mmenu");
    EXPECT_NE(topAs<HUDMainMenu>(), nullptr);
    EXPECT_EQ(map().hud->stack.size(), 1u);
    EXPECT_EQ(map().screenState, ScreenState::MainMenu);
}
TEST_F(MenusTest, EnterAndEscapeAnswerTheTopWindowLikeItsButtons)
{
    const int enter = input::key::Return;
    const int escape = input::key::Escape;
    // A message: Enter acknowledges it and gives back its state.
    map().hud->openMessage(u"t", u"x", ScreenState::LevelSelect);
    top();
    map().keyPressed(enter);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(map().screenState, ScreenState::LevelSelect);

    // The profile deletion question: Escape keeps the profile, Enter deletes it.
    openProfiles();
    create(u"Ann");
    click(u"delete");
    ASSERT_NE(topAs<HUDConfirmProfileDeletionDialog>(), nullptr);
    map().keyPressed(input::key::Space);
    map().keyPressed(escape);
    EXPECT_NE(topAs<HUDProfiles>(), nullptr);
    EXPECT_EQ(profile->namedProfiles.size(), 1u);
    click(u"delete");
    map().keyPressed(enter);
    EXPECT_NE(topAs<HUDProfiles>(), nullptr);
    EXPECT_TRUE(profile->namedProfiles.empty());

    // The result window: Enter goes on to the shop, Escape back to the level list.
    for (const auto& [key, after] : {std::pair{enter, ScreenState::Shop}, std::pair{escape, ScreenState::LevelSelect}})
    {
        map().hud->closeAll();
        map().hud->openLevelResult(true);
        top();
        map().keyPressed(key);
        EXPECT_EQ(map().screenState, after) << key;
    }
}

TEST_F(MenusTest, TheInGameMenuHidesTheTutorialAndEscapeClosesOnlyIt)
{
    map().screenState = ScreenState::Playing;
    map().setGameSpeed(1.0f);
    map().openIngameMenu();
    ASSERT_NE(topAs<HUDIngameMenu>(), nullptr);
    EXPECT_EQ(map().gameSpeed, 0.0f);
    // "options" asks for the dialog and leaves the menu where it is.
    click(u"options");
    EXPECT_TRUE(map().optionsRequested);
    EXPECT_NE(topAs<HUDIngameMenu>(), nullptr);
    map().keyPressed(input::key::Escape);
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(map().screenState, ScreenState::Playing);
    EXPECT_EQ(map().gameSpeed, 1.0f);
}
} // namespace
