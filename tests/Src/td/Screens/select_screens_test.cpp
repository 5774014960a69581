// The progress rules, the episode carousel, the level list and its tabs, the
// result window's counting and stored result, and the title banner, on the
// game's own layouts with a profile store in a temporary folder.
#include "ScreensTestSupport.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "td/Data/ProfileData.h"
#include "td/Screens/ClickDispatcher.h"
#include "td/Screens/EpisodeCarousel.h"
#include "td/Screens/HUDEpisodeSelectIOS.h"
#include "td/Screens/HUDLevelName.h"
#include "td/Screens/HUDLevelResultWindow.h"
#include "td/Screens/HUDLevelSelect.h"
#include "td/Screens/SelectProgress.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <string>

using namespace screentest;

namespace
{
// Three episodes as the game ships them: 6 normal and 3 hardcore levels each,
// opened by 0, 12 and 30 stars.
constexpr const char* kSetup = "0;6;3;0;1\n1;6;3;12;1\n2;6;3;30;1\n";

// Builds one level element for the profile's levels list from its five numbers; high defaults to
// 0, and no kills attribute is written. For example, Result(0, 2, 1, 2, 5000) gives <level n='2'
// episode='0' mode='1' stars='2' high='5000'/>.
std::string Result(int episode, int n, int mode, int stars, int high = 0)
{
    return "<level n='" + std::to_string(n) + "' episode='" + std::to_string(episode) + "' mode='" +
           std::to_string(mode) + "' stars='" + std::to_string(stars) + "' high='" + std::to_string(high) + "'/>";
}

// Each test gets its own temporary folder holding copies of the game's select, level list and
// result layouts, with the user data container pointed at it and the three-episode table parsed.
class SelectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(KV_SOURCE_DIR) / "data";
        // create_directories runs first so that the parent td folder exists before the recursive
        // copy fills each part.
        for (const char* part : {"td/episode_select", "td/level_select", "td/ui_levelresult"})
        {
            fs::create_directories(temp.Path() / part);
            fs::copy(data / part, temp.Path() / part, fs::copy_options::recursive);
        }
        // An ASSERT here stops the test before any profile is written if the container refuses the
        // folder.
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(temp.Path().string())));
        // Tests may replace setup before calling Start, because Start copies it into the map and
        // hands its address to the profile.
        setup = TDEpisodeSetup::ParseEpisodeSetup(kSetup);
    }
    // The sound hook is static and one test installs a lambda that holds a local by reference, so
    // it is cleared here before that local is gone.
    void TearDown() override { HUDWindow::setSoundPlayer(nullptr); }

    // A profile holding `levels` (level elements); the map reads it.
    ProfileData& Start(const std::string& levels = {}, const std::string& extra = {})
    {
        // The extra text goes inside the Profile element after the levels list. This is where the
        // tests put episodeVisited and endless records.
        testutil::TempFolder::Write("profiles.xml", "<Profiles currentProfile='A'><Profile name='A'><levels>" + levels +
                                                        "</levels>" + extra + "</Profile></Profiles>");
        // The store must be reloaded from the rewritten file before the ProfileData is built from
        // it.
        file::Profiles::Instance().Load();
        // Calling Start again destroys the previous ProfileData, so the map's profile pointer is
        // set again on the next line to stay valid.
        profile = std::make_unique<ProfileData>(file::Profiles::Instance(), nullptr, &setup);
        fixture.map->profile = profile.get();
        fixture.map->episodeSetup = setup;
        return *profile;
    }
    // Each call reads the current profile afresh, so a SelectProgress taken before a later Start
    // must be taken again, as the tests do.
    SelectProgress Progress() const { return SelectProgress(profile.get(), setup); }
    TDMap& Map() { return *fixture.map; }

    testutil::TempFolder temp;
    TDEpisodeSetup setup;
    MapFixture fixture;
    std::unique_ptr<ProfileData> profile;
};

std::string Stored(const char* attribute, int episode, int n, int mode)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile("profiles.xml") != tinyxml2::XML_SUCCESS)
        return "<no file>";
    const tinyxml2::XMLElement* levels =
        document.FirstChildElement("Profiles")->FirstChildElement("Profile")->FirstChildElement("levels");
    // IntAttribute gives 0 for a missing attribute, so an element without n or mode matches level
    // 0 or mode 0.
    for (const tinyxml2::XMLElement* l = levels ? levels->FirstChildElement("level") : nullptr; l;
         l = l->NextSiblingElement("level"))
        if (l->IntAttribute("n") == n && l->IntAttribute("episode") == episode && l->IntAttribute("mode") == mode)
            return l->Attribute(attribute) ? l->Attribute(attribute) : "<none>";
    return "<none>";
}
} // namespace

// --- Progress rules -------------------------------------------------------------------

TEST_F(SelectTest, FreshProfileOpensTheFirstLevelOfTheFirstEpisodeOnly)
{
    Start();
    const SelectProgress p = Progress();
    EXPECT_TRUE(p.isEpisodeAvailable(0));
    EXPECT_FALSE(p.isEpisodeAvailable(1));
    // With no results, level 0 is the highest open level in mode 1.
    EXPECT_EQ(p.highestUnlockedLevel(0, 1), 0);
    EXPECT_TRUE(p.isLevelAvailable(0, 0, 1));
    EXPECT_FALSE(p.isLevelAvailable(0, 1, 1));
    EXPECT_FALSE(p.isHardcoreUnlocked(0));
    // An episode the table does not have has no levels and never opens.
    EXPECT_EQ(p.levelCount(7, 0), -1);
    EXPECT_FALSE(p.isEpisodeAvailable(7));
    EXPECT_EQ(p.highestUnlockedLevel(7, 0), -1);
}

TEST_F(SelectTest, StarsOpenLevelsPerModeAndEpisodesOverAllModes)
{
    // One star on level 0 in mode 0 opens level 1 in that mode only. Mode 1 and level 2 stay
    // closed.
    Start(Result(0, 0, 0, 1));
    SelectProgress p = Progress();
    EXPECT_TRUE(p.isLevelAvailable(0, 1, 0));
    EXPECT_FALSE(p.isLevelAvailable(0, 1, 1));
    EXPECT_FALSE(p.isLevelAvailable(0, 2, 0));

    // 29 stars over several modes and episodes: episode 1 (12) opens, episode 2 (30) not yet.
    std::string many;
    // Six levels at 3 + 1 stars give 24. Three stars in episode 1 and two in mode 3 add 5, making
    // 29: enough for episode 1's 12, one short of episode 2's 30.
    for (int n = 0; n < 6; ++n)
        many += Result(0, n, 0, 3) + Result(0, n, 1, 1);
    many += Result(1, 0, 2, 3) + Result(0, 1, 3, 2);
    Start(many);
    p = Progress();
    // An argument of -1 counts stars over every episode.
    EXPECT_EQ(p.totalStars(-1), 29);
    EXPECT_TRUE(p.isEpisodeAvailable(1));
    EXPECT_FALSE(p.isEpisodeAvailable(2));
    // One more star brings the total to 30, which opens episode 2.
    Start(many + Result(1, 1, 0, 1));
    EXPECT_TRUE(Progress().isEpisodeAvailable(2));
    // All six levels won: the last one stays the highest.
    EXPECT_EQ(Progress().highestUnlockedLevel(0, 0), 5);
}

TEST_F(SelectTest, HardcoreOpensAtThreeStarsPerNormalLevelInAnyMixOfModes)
{
    // Level n gets 2 stars in mode n % 3 and 1 star in mode (n + 1) % 3. These are always two
    // different modes, so each level adds 3, and six levels give 18.
    std::string mix;
    for (int n = 0; n < 6; ++n)
        mix += Result(0, n, n % 3, 2) + Result(0, n, (n + 1) % 3, 1);
    Start(mix);
    EXPECT_EQ(Progress().totalStars(0), 18);
    EXPECT_TRUE(Progress().isHardcoreUnlocked(0));
    // Dropping the last element removes level 5's single star in mode 0. That leaves 17, below the
    // 18 needed.
    Start(mix.substr(0, mix.rfind("<level")));
    EXPECT_FALSE(Progress().isHardcoreUnlocked(0));
}

// The episode's badge: its list not seen yet, or a hardcore variant opened and not seen.
TEST_F(SelectTest, EpisodeIsNewUntilItsListWasSeen)
{
    // Three stars on all six normal levels in mode 0 make 18, which opens episode 0's hardcore
    // levels.
    std::string all;
    for (int n = 0; n < 6; ++n)
        all += Result(0, n, 0, 3);
    // The episodeVisited attributes hold the counts seen for the normal list (n) and the hardcore
    // list (h). They match 6 and 3 in the table.
    struct Case
    {
        const char* name;
        std::string levels;
        const char* visited;
        bool isNew;
    } cases[] = {
        {"never seen", {}, "", true},
        {"list seen, hardcore locked", {}, "<episodeVisited episode0n='6'/>", false},
        {"list seen, hardcore opened", all, "<episodeVisited episode0n='6'/>", true},
        {"both seen", all, "<episodeVisited episode0n='6' episode0h='3'/>", false},
        {"hardcore seen, list not", all, "<episodeVisited episode0h='3'/>", true},
    };
    for (const Case& c : cases)
    {
        // Each case rewrites profiles.xml and rebuilds the profile.
        Start(c.levels, c.visited);
        EXPECT_EQ(Progress().isEpisodeNew(0), c.isNew) << c.name;
    }
    // A locked episode has no badge.
    EXPECT_FALSE(Progress().isEpisodeNew(2));
}

TEST_F(SelectTest, BadStoredResultsCountClampedAndStayStored)
{
    // 7 stars counts 3, negative counts 0 (and does not open the next level), a level
    // or episode the table does not have counts nothing.
    Start(Result(0, 0, 1, 7) + Result(0, 1, 1, -4) + Result(0, 40, 1, 3) + Result(9, 0, 1, 3) + Result(0, -1, 1, 3));
    const SelectProgress p = Progress();
    EXPECT_EQ(p.stars(0, 0, 1), 3);
    EXPECT_EQ(p.stars(0, 1, 1), 0);
    EXPECT_EQ(p.totalStars(-1), 3);
    // Level 1 is open because level 0 has stars. Its own -4 counts 0, so level 2 stays shut.
    EXPECT_EQ(p.highestUnlockedLevel(0, 1), 1);
    EXPECT_FALSE(p.isLevelAvailable(0, 2, 1));

    Map().currentEpisode = 0;
    Map().levelMode = 1;
    HUDLevelSelect list(Map());
    ASSERT_EQ(list.plates.size(), 6u);
    EXPECT_EQ(list.plates[0].stars, 3);
    // The list reads the same clamped count: 3 stars gives the super plate, and the negative
    // result gives an incomplete one.
    EXPECT_EQ(list.plates[0].backgroundName, u"plate/super");
    EXPECT_EQ(list.plates[1].backgroundName, u"plate/incomplete");
    // Building the list did not rewrite the raw values in the file.
    EXPECT_EQ(Stored("stars", 0, 0, 1), "7");
    EXPECT_EQ(Stored("stars", 0, 1, 1), "-4");
}

// --- Episode carousel -----------------------------------------------------------------

TEST(EpisodeCarouselTest, AFlickMovesOnAndASlowShortDragSpringsBack)
{
    // Every case starts a drag at x 600, waits c.seconds, moves to dragTo and releases. Moving
    // left turns to the next plate. With a 320 pixel spacing, a quarter is 80: 50 pixels in 0.2 s
    // counts as a flick, 50 in 0.5 s springs back, and 100 in 0.5 s passes the quarter.
    struct Case
    {
        float seconds;
        float dragTo; // from x 600
        int index;
    } cases[] = {
        {0.2f, 550.0f, 1}, // a 50 pixel flick
        {0.5f, 550.0f, 0}, // the same drag, slowly
        {0.5f, 500.0f, 1}, // past a quarter of the spacing
        {0.2f, 650.0f, 0}, // a flick to the left at the first plate
    };
    for (const Case& c : cases)
    {
        EpisodeCarousel carousel;
        carousel.plates.resize(3);
        int changed = 0, settled = 0, started = 0;
        carousel.onIndexChanged = [&](int) { ++changed; };
        carousel.onSettled = [&] { ++settled; };
        carousel.onDragStarted = [&] { ++started; };
        carousel.dragMove(600.0f, 300.0f);
        carousel.update(c.seconds);
        carousel.dragMove(c.dragTo, 300.0f);
        carousel.release();
        // The settle loop is capped at 100 steps of 0.01 s, so a carousel that never goes idle
        // fails the test instead of hanging it.
        for (int k = 0; k < 100 && carousel.state != EpisodeCarousel::Idle; ++k)
            carousel.update(0.01f);
        EXPECT_EQ(carousel.current, c.index) << c.seconds << " " << c.dragTo;
        // Starting from plate 0, the change callback fires once per plate moved, so its count
        // equals the final index.
        EXPECT_EQ(changed, c.index);
        EXPECT_EQ(started, 1);
        EXPECT_EQ(settled, 1);
        EXPECT_EQ(carousel.offset, 0.0f);
    }
}

TEST(EpisodeCarouselTest, DragsStartOnlyInTheBandAndStopAtTheEnds)
{
    EpisodeCarousel carousel;
    carousel.plates.resize(2);
    // At y 100 the press is outside the drag band, so no drag starts.
    carousel.dragMove(500.0f, 100.0f);
    EXPECT_EQ(carousel.state, EpisodeCarousel::Idle);
    carousel.dragMove(500.0f, 400.0f);
    // Moving 400 pixels to the right from the first plate clamps the offset at 0.
    carousel.dragMove(900.0f, 400.0f); // to the left of the first: nothing there
    EXPECT_EQ(carousel.offset, 0.0f);
    // A 1400 pixel move left is clamped to 320, one spacing, since only two plates exist.
    carousel.dragMove(-900.0f, 400.0f);
    EXPECT_EQ(carousel.offset, 320.0f); // at most one spacing with two plates
    // The 120 pixel move back is taken from the clamped 320, not from the raw 1400. That leaves
    // 200.
    carousel.dragMove(-780.0f, 400.0f);
    EXPECT_EQ(carousel.offset, 200.0f);
    // The next plate comes in from 120 pixels away: 0.15 s at 800 pixels a second.
    carousel.release();
    EXPECT_EQ(carousel.current, 1);
    // With 200 past the quarter, the release switches to plate 1. The remaining 120 becomes a
    // negative offset from the new plate.
    EXPECT_EQ(carousel.offset, -120.0f);
    // At 800 pixels a second, 0.1 s covers 80 of the 120. After the further 0.06 s, 0.16 s in
    // total, the slide has finished.
    carousel.update(0.1f);
    EXPECT_NE(carousel.state, EpisodeCarousel::Idle);
    carousel.update(0.06f);
    EXPECT_EQ(carousel.state, EpisodeCarousel::Idle);
    // The plate in the middle is full size, its neighbours shrunk.
    EXPECT_FLOAT_EQ(carousel.plateScale(1), 1.0f);
    EXPECT_FLOAT_EQ(carousel.plateScale(0), 0.55f);
}

TEST_F(SelectTest, EpisodeListAnswersTheAvailableEpisodeAndTurnsByArrows)
{
    // Both lists are marked seen, so episode 0 carries no badge. The window is read from top()
    // after one update, as elsewhere in these tests.
    Start({}, "<episodeVisited episode0n='6' episode0h='3'/>");
    Map().hud->openEpisodeSelect();
    Map().hud->update(0.0f);
    auto* list = dynamic_cast<HUDEpisodeSelectIOS*>(Map().hud->top());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->carousel.count(), 3);
    EXPECT_FALSE(list->carousel.plates[0].locked);
    EXPECT_TRUE(list->carousel.plates[1].locked);
    // No localizer is set, so texts show their keys as they stand.
    EXPECT_EQ(list->carousel.plates[1].title, u"unlockEpisodeText");
    // The left arrow is hidden on the first episode.
    EXPECT_FALSE(list->findButton(u"arrow_left")->mVisible);
    EXPECT_EQ(*list->findText(u"levelName"), u"episode0");
    // The middle picture and "play" open the current episode.
    EXPECT_EQ(list->hitIndex(512.0f, 384.0f), 0);
    const TDButtonFrame* play = list->findButton(u"play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(list->hitIndex(play->mRect.x + 5.0f, play->mRect.y + 5.0f), 0);
    // The right arrow turns to the locked episode 1, which answers -1.
    const TDButtonFrame* right = list->findButton(u"arrow_right");
    // A hit on the right arrow turns the carousel as a side effect and answers -1. The name
    // switches at once and the play button starts fading out.
    EXPECT_EQ(list->hitIndex(right->mRect.x + 5.0f, right->mRect.y + 5.0f), -1);
    EXPECT_EQ(list->carousel.current, 1);
    EXPECT_EQ(*list->findText(u"levelName"), u"episode1");
    EXPECT_EQ(list->playFade, HUDEpisodeSelectIOS::FadingOut);
    // Sixty steps of 1/60 s give the slide a full second to settle and bring play back.
    for (int k = 0; k < 60; ++k)
        list->update(1.0f / 60.0f);
    EXPECT_EQ(list->carousel.state, EpisodeCarousel::Idle);
    EXPECT_EQ(list->playFade, HUDEpisodeSelectIOS::Visible);
    EXPECT_EQ(list->hitIndex(512.0f, 384.0f), -1);
    // A click on the locked episode leaves the list open.
    Map().dispatchClick(512.0f, 384.0f);
    EXPECT_EQ(Map().screenState, ScreenState::EpisodeSelect);
}

// --- Level list -------------------------------------------------------------------------

TEST_F(SelectTest, LevelPlatesFollowProgressAndSitOnTheGrid)
{
    // A single episode of 16 normal levels makes the list run onto a third row of the grid.
    setup = TDEpisodeSetup::ParseEpisodeSetup("0;16;3;0;1\n");
    Start(Result(0, 0, 1, 3) + Result(0, 1, 1, 2));
    Map().currentEpisode = 0;
    Map().levelMode = 1;
    HUDLevelSelect list(Map());
    ASSERT_EQ(list.plates.size(), 16u);
    // Three stars give the super plate without a number and two give the complete one. The next
    // open level is incomplete and highlighted, and the one after it is locked without a number.
    EXPECT_EQ(list.plates[0].backgroundName, u"plate/super");
    EXPECT_FALSE(list.plates[0].showNumber);
    EXPECT_EQ(list.plates[1].backgroundName, u"plate/complete");
    EXPECT_EQ(list.plates[2].backgroundName, u"plate/incomplete");
    EXPECT_TRUE(list.plates[2].highlighted);
    EXPECT_EQ(list.plates[3].backgroundName, u"plate/locked");
    EXPECT_FALSE(list.plates[3].showNumber);
    // Level 15 (index 14): column 0 of row 2.
    EXPECT_EQ(list.plates[14].x, 77);
    EXPECT_EQ(list.plates[14].y, 448);
    EXPECT_GT(list.plates[14].width, 0);
    const LevelPlate& third = list.plates[2];
    EXPECT_EQ(list.hitIndex(third.x + 1.0f, third.y + 1.0f), 2);
    // A point exactly on the left edge misses, because the bounds test is strict.
    EXPECT_EQ(list.hitIndex(static_cast<float>(third.x), third.y + 1.0f), -1); // strict bounds
    // No hardcore switch without the stars; skulls only in hardcore.
    EXPECT_TRUE(list.findButton(u"locked_d")->mVisible);
    EXPECT_FALSE(list.findButton(u"unlocked_d")->mVisible);
    EXPECT_EQ(list.findButton(u"locked_d")->mRect.x, 857.0f);
}

TEST_F(SelectTest, NewBadgesShowOnTheFirstVisitOnly)
{
    // One star in mode 1 opens levels 0 and 1, and both are new on the first visit. Level 2 is not
    // open, so it is not marked.
    Start(Result(0, 0, 1, 1));
    Map().currentEpisode = 0;
    Map().levelMode = 1;
    {
        HUDLevelSelect first(Map());
        EXPECT_TRUE(first.plates[0].isNew);
        EXPECT_TRUE(first.plates[1].isNew);
        EXPECT_FALSE(first.plates[2].isNew); // not available
        EXPECT_TRUE(first.hardcoreBadge);
    }
    // The first list, destroyed at the end of its block, recorded the visit. The second shows no
    // badges.
    HUDLevelSelect second(Map());
    EXPECT_FALSE(second.plates[0].isNew);
    EXPECT_FALSE(second.plates[1].isNew);
    // The stored count is the episode's six normal levels, not the two that were open.
    EXPECT_EQ(profile->visitedCount(0, 1), 6);
}

TEST_F(SelectTest, ReadingWhyHardcoreIsLockedCountsAsItsVisit)
{
    Start(Result(0, 0, 1, 1));
    Map().currentEpisode = 0;
    Map().levelMode = 1;
    // The list is opened through the HUD so that the dispatched click reaches it.
    Map().hud->openLevelSelect();
    Map().hud->update(0.0f);
    auto* list = dynamic_cast<HUDLevelSelect*>(Map().hud->top());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->hardcoreBadge);
    const TDButtonFrame* locked = list->findButton(u"locked_d");
    // A click on the locked hardcore switch opens a message. It also clears the badge and stores
    // the hardcore count of 3 as seen, so a new list starts without the badge.
    Map().dispatchClick(locked->mRect.x + 5.0f, locked->mRect.y + 5.0f);
    EXPECT_EQ(Map().screenState, ScreenState::ModalMessage);
    EXPECT_FALSE(list->hardcoreBadge);
    EXPECT_EQ(profile->visitedCount(0, 3), 3);
    HUDLevelSelect again(Map());
    EXPECT_FALSE(again.hardcoreBadge);
}

TEST_F(SelectTest, ATabPressChangesTheModeStoresItAndRebuildsThePlates)
{
    Start(Result(0, 0, 1, 1));
    int clicks = 0;
    // Only the "simple" tag is counted, so other sounds do not change the total.
    HUDWindow::setSoundPlayer([&](const char* tag) { clicks += std::string(tag) == "simple"; });
    Map().currentEpisode = 0;
    Map().levelMode = 1;
    HUDLevelSelect list(Map());
    ASSERT_EQ(list.tabBar.tabs.size(), 3u);
    // The selected tab follows the map's levelMode of 1.
    EXPECT_EQ(list.tabBar.selected, 1);
    EXPECT_TRUE(list.plates[1].available);
    const TabBar::Tab& easy = list.tabBar.tabs[0];
    EXPECT_EQ(easy.x, 336.0f);
    // Outside every tab nothing changes.
    list.mouseDown(easy.x, easy.y + 5.0f);
    EXPECT_EQ(Map().levelMode, 1);
    list.mouseDown(easy.x + 10.0f, easy.y - 5.0f);
    // The press sets the map's mode, stores it in the profile, plays one click and rebuilds the
    // plates. Level 1 closes because its star was won in mode 1.
    EXPECT_EQ(Map().levelMode, 0);
    EXPECT_EQ(list.tabBar.selected, 0);
    EXPECT_EQ(profile->mode(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(list.plates[1].available);
    // Hover shrinks an unselected tab down to 0.9.
    list.mouseMove(list.tabBar.tabs[2].x, list.tabBar.tabs[2].y - 5.0f);
    for (int k = 0; k < 30; ++k)
        list.update(0.1f);
    EXPECT_FLOAT_EQ(list.tabBar.tabs[2].scale, 0.9f);
    EXPECT_FLOAT_EQ(list.tabBar.tabs[1].scale, 1.0f);
}

TEST_F(SelectTest, HardcoreListHidesTheSwitchesAndExplainsItselfOnce)
{
    std::string all;
    for (int n = 0; n < 6; ++n)
        all += Result(0, n, 0, 3);
    // Eighteen stars in mode 0 open hardcore, so the normal list shows the unlocked switch.
    Start(all);
    Map().currentEpisode = 0;
    Map().levelMode = 1;
    {
        HUDLevelSelect normal(Map());
        EXPECT_TRUE(normal.findButton(u"unlocked_d")->mVisible);
        EXPECT_FALSE(normal.findButton(u"locked_d")->mVisible);
    }
    // In mode 3 the list has the three hardcore plates, no tabs and none of the three buttons.
    Map().levelMode = 3;
    HUDLevelSelect hard(Map());
    EXPECT_EQ(hard.plates.size(), 3u);
    EXPECT_TRUE(hard.tabBar.tabs.empty());
    for (const char16_t* name : {u"locked_d", u"unlocked_d", u"upgrade"})
        EXPECT_FALSE(hard.findButton(name)->mVisible) << base::ToUtf8(name);
    // After two updates the HUD holds exactly one pending message and event flag 0 is set.
    hard.update(0.016f);
    hard.update(0.016f);
    EXPECT_EQ(Map().hud->pending.size(), 1u);
    EXPECT_TRUE(profile->eventFlag(0));
}

// --- Result window ----------------------------------------------------------------------

TEST(LevelResultStars, ByLivesKept)
{
    // Full lives give 3 stars. Half or more gives 2, and 12.5 of 25 counts as half. Anything above
    // zero gives 1, and zero gives none.
    EXPECT_EQ(HUDLevelResultWindow::starsFor(25.0f, 25.0f), 3);
    EXPECT_EQ(HUDLevelResultWindow::starsFor(12.5f, 25.0f), 2);
    EXPECT_EQ(HUDLevelResultWindow::starsFor(13.0f, 25.0f), 2);
    EXPECT_EQ(HUDLevelResultWindow::starsFor(12.0f, 25.0f), 1);
    EXPECT_EQ(HUDLevelResultWindow::starsFor(1.0f, 25.0f), 1);
    EXPECT_EQ(HUDLevelResultWindow::starsFor(0.0f, 25.0f), 0);
    EXPECT_EQ(HUDLevelResultWindow::starsFor(1.0f, 1.0f), 3);
}

// Twenty full lives, 777 kill gold, 46 units slain and a 13 combo bonus. The window starts at
// scale 0 and grows to 1 by phase 5.
TEST_F(SelectTest, ResultCountsEachLineUpInOneSecondToItsFinalValue)
{
    Start();
    TDMap& map = Map();
    map.currentEpisode = 0;
    map.currentLevel = 0;
    map.levelMode = 1;
    map.lives = 20.0f;
    map.maxLives = 20.0f;
    map.stats.killGold = 777;
    map.stats.unitsSlain = 46; // the line counts enemies, not the gold they paid
    map.stats.comboBonusTotal = 13;
    HUDLevelResultWindow window(map, true);
    EXPECT_EQ(window.scale, 0.0f);
    // Steps of 1/64 s are exact in binary. The phase loop is capped at 1000 of them.
    const float dt = 1.0f / 64.0f;
    auto runUntilPhase = [&](int phase) {
        for (int k = 0; k < 1000 && window.phase < phase; ++k)
            window.update(dt);
    };
    runUntilPhase(1);
    EXPECT_EQ(*window.findText(u"killScore"), u"game_kill_score0");
    window.update(0.5f);
    EXPECT_EQ(*window.findText(u"killScore"), u"game_kill_score23"); // trunc(0.5 x 46 + 0.5)
    runUntilPhase(2);
    EXPECT_EQ(*window.findText(u"killScore"), u"game_kill_score46");
    runUntilPhase(3);
    // The combo line shows ten times its total: 13 becomes 130.
    EXPECT_EQ(*window.findText(u"goldBonus"), u"game_combo_bonus130");
    runUntilPhase(5);
    // Twenty lives show as 2000, which gives 777 + 2000 = 2777 in total.
    EXPECT_EQ(*window.findText(u"lifeBonus"), u"game_life_bonus2000");
    EXPECT_EQ(*window.findText(u"totalScore"), u"game_total_score2777"); // kill gold and lives; not the combo
    EXPECT_EQ(window.scale, 1.0f);
}

TEST_F(SelectTest, WithoutKillsTheCountingGoesOnToTheComboAtOnce)
{
    Start();
    TDMap& map = Map();
    map.lives = 5.0f;
    map.maxLives = 20.0f;
    map.stats.killGold = 0;
    map.stats.unitsSlain = 0;
    map.stats.comboBonusTotal = 2;
    // With no kills to count, phase 1 moves on to phase 2 within the next update and leaves the
    // kill line at 0.
    HUDLevelResultWindow window(map, true);
    window.update(0.3f);
    ASSERT_EQ(window.phase, 1);
    window.update(0.01f);
    EXPECT_EQ(window.phase, 2);
    EXPECT_EQ(*window.findText(u"killScore"), u"game_kill_score0");
    // Half a second into the combo line shows 10, half of 2 × 10.
    window.update(0.5f);
    EXPECT_EQ(*window.findText(u"goldBonus"), u"game_combo_bonus10");
}

TEST_F(SelectTest, StoredResultKeepsTheBestStarsAndScore)
{
    // The stored result starts at 2 stars and a 5000 best.
    Start(Result(0, 2, 1, 2, 5000));
    TDMap& map = Map();
    map.currentEpisode = 0;
    map.currentLevel = 2;
    map.levelMode = 1;
    map.maxLives = 20.0f;
    struct Play
    {
        bool victory;
        float lives;
        int kills;
        const char* stars;
        const char* high;
        const char16_t* best;
    } plays[] = {
        {false, 0.0f, 300, "2", "5000", u"game_best_score5000"},  // a defeat keeps the stars
        {true, 5.0f, 100, "2", "5000", u"game_best_score5000"},   // 1 star, lower total
        {true, 20.0f, 4000, "3", "6000", u"game_best_score6000"}, // 3 stars, higher total
        {true, 10.0f, 10, "3", "6000", u"game_best_score6000"},   // never lower again
    };
    for (const Play& play : plays)
    {
        map.lives = play.lives;
        map.stats.killGold = play.kills;
        // Building the window writes the result, which is checked before any update. Kills are
        // stored as the kill gold even after a defeat.
        HUDLevelResultWindow window(map, play.victory);
        EXPECT_EQ(Stored("stars", 0, 2, 1), play.stars);
        EXPECT_EQ(Stored("high", 0, 2, 1), play.high);
        EXPECT_EQ(Stored("kills", 0, 2, 1), std::to_string(play.kills));
        EXPECT_EQ(*window.findText(u"bestScore"), play.best);
        // Leaving the window writes nothing more.
        for (int k = 0; k < 10; ++k)
            window.update(0.5f);
        EXPECT_EQ(Stored("stars", 0, 2, 1), play.stars);
    }
    // The plays leave episode 0 stored as the last episode.
    EXPECT_EQ(profile->lastEpisode(), 0);
}

TEST_F(SelectTest, DefeatShowsTheLoserPicturesAndNoStars)
{
    Start();
    Map().lives = 0.0f;
    Map().maxLives = 20.0f;
    HUDLevelResultWindow window(Map(), false);
    // The lambda finds an image by name. A missing name adds a failure and counts as hidden.
    auto visible = [&](const char16_t* name) {
        for (const auto& image : window.images)
            if (image->mName == name)
                return image->mVisible;
        ADD_FAILURE() << "no image " << base::ToUtf8(name);
        return false;
    };
    EXPECT_TRUE(visible(u"back_lose"));
    EXPECT_TRUE(visible(u"diffictly_lose"));
    for (const char16_t* name : {u"back_win", u"diffictly", u"victory_label", u"defeat_label", u"star0", u"star2"})
        EXPECT_FALSE(visible(name)) << base::ToUtf8(name);
    EXPECT_EQ(*window.findText(u"levelResult"), u"game_lose");
    EXPECT_EQ(*window.findText(u"gameName"), u"diff_normal");
    // The menu button leads back to the level list.
    Map().screenState = ScreenState::DefeatResult;
    // Only the three buttons' presence is checked after setting the defeat state.
    EXPECT_TRUE(window.findButton(u"menu") != nullptr && window.findButton(u"done") && window.findButton(u"restart"));
}

// --- Title banner -----------------------------------------------------------------------

TEST_F(SelectTest, BannerFadesInHoldsFadesOutAndGoes)
{
    Start();
    Map().currentEpisode = 1;
    Map().currentLevel = 4;
    // Level index 4 appears as "level_d 5", numbered from 1.
    HUDLevelName::show(Map());
    auto* banner = dynamic_cast<HUDLevelName*>(Map().levelBanner.get());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->line1, u"episode1");
    EXPECT_EQ(banner->line2, u"level_d 5");
    // Alpha 0.5 after 0.25 s means a half-second fade in. At 0.55 s the banner is holding at full
    // alpha.
    HUDLevelName::tick(Map(), 0.25f);
    EXPECT_FLOAT_EQ(banner->alpha(), 0.5f);
    HUDLevelName::tick(Map(), 0.3f);
    EXPECT_EQ(banner->phase, HUDLevelName::Holding);
    EXPECT_FLOAT_EQ(banner->alpha(), 1.0f);
    // After about 2 s of holding it fades out. It is still there 0.4 s in, and tick removes it by
    // 0.6 s.
    HUDLevelName::tick(Map(), 2.01f);
    EXPECT_EQ(banner->phase, HUDLevelName::FadingOut);
    HUDLevelName::tick(Map(), 0.4f);
    ASSERT_TRUE(Map().levelBanner);
    HUDLevelName::tick(Map(), 0.2f);
    EXPECT_FALSE(Map().levelBanner);
}

// --- Endless maps -----------------------------------------------------------------------

TEST_F(SelectTest, TheEndlessPlateOpensWithTheLastLevelWonAndShowsTheBestRun)
{
    namespace fs = std::filesystem;
    // Only this test copies the endless maps into the temporary folder.
    fs::create_directories(temp.Path() / "td/levels_endless");
    fs::copy(fs::path(KV_SOURCE_DIR) / "data/td/levels_endless", temp.Path() / "td/levels_endless",
             fs::copy_options::recursive);
    // Won in any difficulty opens it; the level before the last, hardcore or stars 0 do not.
    const struct
    {
        std::string results;
        bool open;
    } cases[] = {{Result(0, 4, 1, 3) + Result(0, 5, 1, 0) + Result(0, 5, 3, 3), false},
                 {Result(0, 5, 0, 1), true},
                 {Result(0, 5, 2, 3), true}};
    for (const auto& c : cases)
    {
        Start(c.results);
        EXPECT_EQ(Progress().isEndlessOpen(0), c.open) << c.results;
        EXPECT_FALSE(Progress().isEndlessOpen(1));
    }

    Start(Result(0, 5, 1, 2), "<endless episode='0' waves='17' kills='300' score='5000'/>");
    Map().currentEpisode = 0;
    // Given the endless mode, the list falls back to the profile's mode 1.
    Map().levelMode = TDLevel::kEndlessMode; // back from a run: the list shows the chosen difficulty
    Map().profileMode = 1;
    HUDLevelSelect list(Map());
    EXPECT_EQ(Map().levelMode, 1);
    ASSERT_TRUE(list.hasEndlessPlate);
    const LevelPlate& plate = list.endlessPlate;
    EXPECT_TRUE(plate.available);
    EXPECT_EQ(list.endlessBestWave, 17);
    // After the six level plates, on the grid.
    EXPECT_EQ(plate.x, 77 + 6 * 130);
    EXPECT_EQ(plate.y, 188);
    EXPECT_EQ(list.hitIndex(plate.x + 10.0f, plate.y + 10.0f), HUDLevelSelect::kEndlessIndex);
    // A click on it starts the run.
    Map().hud->openLevelSelect();
    Map().hud->update(0.0f);
    // The click through the dispatcher switches to the endless mode and loads episode 0's first
    // endless map.
    Map().dispatchClick(plate.x + 10.0f, plate.y + 10.0f);
    EXPECT_EQ(Map().levelMode, TDLevel::kEndlessMode);
    EXPECT_EQ(Map().levelPath, u"td/levels_endless/level_01_01.xml");
    EXPECT_TRUE(Map().waveManager.isEndless());

    // Episode 1 is not won: locked, and a click starts nothing.
    Start(Result(0, 5, 1, 2));
    Map().hud->closeAll();
    Map().currentEpisode = 1;
    Map().levelMode = 1;
    // Copying the map under episode 1's name gives that episode an endless map file, and its list
    // then shows a plate.
    fs::copy(temp.Path() / "td/levels_endless/level_01_01.xml", temp.Path() / "td/levels_endless/level_02_01.xml",
             fs::copy_options::overwrite_existing);
    HUDLevelSelect other(Map());
    ASSERT_TRUE(other.hasEndlessPlate);
    EXPECT_FALSE(other.endlessPlate.available);
    // With no record for episode 1, the best wave shows 0.
    EXPECT_EQ(other.endlessBestWave, 0);
}

TEST_F(SelectTest, AnEndlessRunsResultShowsItsWavesKillsAndScoreAndKeepsTheBest)
{
    Start({}, "<endless episode='1' waves='9' kills='50' score='900'/>");
    Map().currentEpisode = 1;
    Map().levelMode = TDLevel::kEndlessMode;
    Map().lives = 0.0f;
    Map().maxLives = 25.0f;
    // Fourteen waves beat the stored 9, so both the waves and the 321 kills become the episode's
    // new best.
    Map().waveManager.wavesCompleted = 14;
    Map().stats.unitsSlain = 321;
    Map().stats.killGold = 2000;
    HUDLevelResultWindow window(Map(), false);
    // The endless result reuses the kill and bonus lines for waves and kills. None of the three
    // star images is shown.
    EXPECT_EQ(*window.findText(u"killScore"), u"endless_waves14");
    EXPECT_EQ(*window.findText(u"goldBonus"), u"game_kill_score321");
    EXPECT_EQ(*window.findText(u"totalScore"), u"endless_score3400");
    EXPECT_EQ(*window.findText(u"bestScore"), u"endless_best_wave14");
    for (const auto& image : window.images)
        EXPECT_TRUE((image->mName != u"star0" && image->mName != u"star1" && image->mName != u"star2") ||
                    !image->mVisible)
            << base::ToUtf8(image->mName);
    // The lines stand: no counting up over them.
    for (int k = 0; k < 120; ++k)
        window.update(1.0f / 60.0f);
    EXPECT_EQ(*window.findText(u"killScore"), u"endless_waves14");
    EXPECT_EQ(profile->endlessBest(1).waves, 14);
    EXPECT_EQ(profile->endlessBest(1).kills, 321);
    // No level result is written for the endless map.
    EXPECT_EQ(Stored("stars", 1, 0, TDLevel::kEndlessMode), "<none>");
}
