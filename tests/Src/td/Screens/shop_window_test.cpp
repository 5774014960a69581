// The upgrade shop on its own layout: sections and tabs, buying with the profile's
// gems, a plate after a purchase, the drag that is not a click, the scroll bounds,
// and the tutorial's hold on the shop.
#include "ScreensTestSupport.h"

#include "tests/Quorrel/Core/File/TempFolder.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/Profiles.h"
#include "Quorrel/Core/File/UserDataFileContainer.h"
#include "td/Data/ProfileData.h"
#include "td/Progress/TDTutorial.h"
#include "td/Screens/HUDShopWindow.h"
#include "td/Screens/ShopUpgrades.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <filesystem>
#include <string>

using namespace screentest;

namespace
{
// Upgrade `id` in `section` with gem prices `costs`, aimed at the whole level.
std::string Upgrade(int id, int section, std::initializer_list<int> costs)
{
    std::string steps;
    for (int cost : costs)
        steps += "<step cost_g='0' cost_r='" + std::to_string(cost) + "'/>";
    return "<upgrade id='" + std::to_string(id) + "' section='" + std::to_string(section) + "' icon='icon" +
           std::to_string(id) + "'><targets><target id='-1'/></targets><steps>" + steps + "</steps></upgrade>";
}

class ShopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        fs::create_directories(temp.Path() / "td/shop");
        fs::copy(fs::path(KV_SOURCE_DIR) / "data/td/shop", temp.Path() / "td/shop", fs::copy_options::recursive);
        ASSERT_EQ(QR_OK, file::UserDataFileContainer::Instance().SetFolder(base::ToWide(temp.Path().string())));
        // Five upgrades in the first section (the list scrolls), four in the second, none in the third.
        std::string list = "<upgrades>" + Upgrade(1, 0, {4, 8, 14});
        for (int id = 2; id <= 5; ++id)
            list += Upgrade(id, 0, {5});
        for (int id = 6; id <= 9; ++id)
            list += Upgrade(id, 1, {5});
        testutil::TempFolder::Write("td/upgrades.xml", list + "</upgrades>");
        TDTutorial::Instance().blockShop = 0;
    }
    void TearDown() override
    {
        TDTutorial::Instance().blockShop = 0;
        HUDWindow::setSoundPlayer(nullptr);
        HUDWindow::setLocalizer(nullptr);
    }

    // Opens the shop from the main menu for a profile holding `gems`.
    HUDShopWindow& Open(int gems, bool afterLevel = false)
    {
        testutil::TempFolder::Write("profiles.xml", "<Profiles currentProfile='A'><Profile name='A'><gems amount='" +
                                                        std::to_string(gems) + "'/></Profile></Profiles>");
        file::Profiles::Instance().Load();
        profile = std::make_unique<ProfileData>(file::Profiles::Instance());
        Map().profile = profile.get();
        // The open windows go before the upgrade list they point at.
        Map().hud->closeAll();
        Map().shopUpgrades.reset();
        Map().hud->openShop(afterLevel);
        Map().shopReturnTarget = u"mmenu";
        Map().hud->update(0.0f);
        return *static_cast<HUDShopWindow*>(Map().hud->top());
    }
    // A click of the game: the move and press, then the release through the dispatcher.
    void Click(float x, float y)
    {
        Map().pointerDown(x, y);
        Map().pointerUp(x, y);
    }
    void ClickBuy(HUDShopWindow& shop, int plate)
    {
        Click(shop.buyCentreX(*shop.plates[plate]), shop.buyCentreY(*shop.plates[plate]));
    }
    // The bought level written to profiles.xml (-1: none), read from the file itself.
    static int StoredLevel(int id)
    {
        tinyxml2::XMLDocument document;
        if (document.LoadFile("profiles.xml") != tinyxml2::XML_SUCCESS)
            return -100;
        const tinyxml2::XMLElement* upgrades =
            document.FirstChildElement("Profiles")->FirstChildElement("Profile")->FirstChildElement("upgrades");
        for (const tinyxml2::XMLElement* u = upgrades ? upgrades->FirstChildElement("upgrade") : nullptr; u;
             u = u->NextSiblingElement("upgrade"))
            if (u->IntAttribute("id") == id)
                return u->IntAttribute("level");
        return -1;
    }
    TDMap& Map() { return *fixture.map; }

    testutil::TempFolder temp;
    MapFixture fixture;
    std::unique_ptr<ProfileData> profile;
};

TEST_F(ShopTest, OpensOnTheFirstSectionWithTabsForListedSections)
{
    HUDShopWindow& shop = Open(10);
    EXPECT_EQ(ScreenState::Shop, Map().screenState);
    EXPECT_TRUE(fixture.has("tutorial shop_open"));
    ASSERT_EQ(5u, shop.plates.size());
    ASSERT_EQ(3u, shop.tabBar.tabs.size());
    EXPECT_TRUE(shop.tabBar.tabs[0].enabled);
    EXPECT_TRUE(shop.tabBar.tabs[1].enabled);
    EXPECT_FALSE(shop.tabBar.tabs[2].enabled);
    // Opened from a menu: the back button, not the continue button.
    EXPECT_TRUE(shop.findButton(u"back_ac")->mVisible);
    EXPECT_FALSE(shop.findButton(u"return_ac")->mVisible);
    EXPECT_EQ(u"10", shop.gemText);
    EXPECT_EQ(u"upgrade_1_name", shop.plates[0]->name);
    EXPECT_EQ(shop.plates[0]->y + 4 * HUDShopWindow::kPlateStep, shop.plates[4]->y);

    // The second tab lists the second section; a disabled tab does nothing.
    const TabBar::Tab& second = shop.tabBar.tabs[1];
    Click(second.x, second.y - 10.0f);
    EXPECT_EQ(1, shop.currentSection);
    ASSERT_EQ(4u, shop.plates.size());
    EXPECT_EQ(u"upgrade_6_name", shop.plates[0]->name);
    EXPECT_TRUE(fixture.has("tutorial shop_state_changed"));
    const TabBar::Tab& third = shop.tabBar.tabs[2];
    Click(third.x, third.y - 10.0f);
    EXPECT_EQ(1, shop.currentSection);

    HUDShopWindow& after = Open(10, true);
    EXPECT_FALSE(after.findButton(u"back_ac")->mVisible);
    EXPECT_TRUE(after.findButton(u"return_ac")->mVisible);
}

TEST_F(ShopTest, BuysWithExactlyEnoughGemsAndNotWithOneLess)
{
    {
        HUDShopWindow& shop = Open(3);
        const ShopItemPlateState& state = shop.plates[0]->state;
        EXPECT_FALSE(state.buyVisible);
        EXPECT_EQ(ShopItemPlateState::kTooExpensiveColor, state.priceColor);
        ClickBuy(shop, 0);
        EXPECT_EQ(-1, StoredLevel(1));
        EXPECT_EQ(3, profile->gems());
        EXPECT_FALSE(fixture.has("tutorial shop_upgrade_bought"));
    }
    HUDShopWindow& shop = Open(4);
    const ShopItemPlateState& state = shop.plates[0]->state;
    EXPECT_TRUE(state.buyVisible);
    EXPECT_EQ(u"4", state.priceText);
    ClickBuy(shop, 0);
    EXPECT_EQ(0, StoredLevel(1));
    EXPECT_EQ(0, profile->gems());
    EXPECT_EQ(0, Map().stats.gemsCount);
    EXPECT_TRUE(fixture.has("tutorial shop_upgrade_bought"));
    // The plate now shows one star and the next step, which the player cannot pay.
    EXPECT_EQ((std::vector<bool>{true, false, false}), state.starShown);
    EXPECT_EQ("upgrade_1_step1", state.descriptionKey);
    EXPECT_EQ("upgrade_1_step0", state.currentKey);
    EXPECT_EQ(u"8", state.priceText);
    EXPECT_FALSE(state.buyVisible);
    EXPECT_EQ(u"0", shop.gemText);
}

// A plate tells in words what its upgrade gives now and what the next step adds.
TEST_F(ShopTest, PlateDescribesTheBoughtAndTheNextStep)
{
    HUDWindow::setLocalizer([](const std::u16string& key) -> std::u16string {
        if (key == u"shop_effect_now")
            return u"Now: %s";
        if (key == u"shop_effect_next")
            return u"Next: %s";
        if (key == u"shop_effect_none")
            return u"nothing";
        return key;
    });
    HUDShopWindow& shop = Open(100);
    const ShopItemPlate& plate = *shop.plates[0];
    EXPECT_EQ(u"Now: nothing\nNext: upgrade_1_step0", plate.description);
    ClickBuy(shop, 0);
    EXPECT_EQ(u"Now: upgrade_1_step0\nNext: upgrade_1_step1", plate.description);
    ClickBuy(shop, 0);
    ClickBuy(shop, 0);
    EXPECT_EQ(u"Now: upgrade_1_step2\nupgrade_1_complete", plate.description);
}

TEST_F(ShopTest, BuyingTheLastStepCompletesThePlate)
{
    HUDShopWindow& shop = Open(100);
    for (int k = 0; k < 3; ++k)
        ClickBuy(shop, 0);
    const ShopItemPlateState& state = shop.plates[0]->state;
    EXPECT_EQ(2, StoredLevel(1));
    EXPECT_EQ(100 - 4 - 8 - 14, profile->gems());
    EXPECT_TRUE(state.complete);
    EXPECT_EQ("upgrade_1_complete", state.descriptionKey);
    EXPECT_FALSE(state.buyVisible);
    EXPECT_FALSE(state.priceVisible);
    EXPECT_FALSE(state.gemIconVisible);
    EXPECT_EQ((std::vector<bool>{true, true, true}), state.starShown);
    // A complete plate has no button to hover or click.
    const float x = shop.buyCentreX(*shop.plates[0]), y = shop.buyCentreY(*shop.plates[0]);
    shop.mouseMove(x, y);
    EXPECT_FALSE(shop.plates[0]->hover);
    ClickBuy(shop, 0);
    EXPECT_EQ(74, profile->gems());
}

TEST_F(ShopTest, ADragIsNotAClick)
{
    HUDShopWindow& shop = Open(10);
    const float x = shop.buyCentreX(*shop.plates[0]), y = shop.buyCentreY(*shop.plates[0]);
    Map().pointerDown(x, y);
    Map().pointerMove(x, y + 1.0f);
    Map().pointerMove(x, y);
    Map().pointerUp(x, y);
    EXPECT_EQ(-1, StoredLevel(1));
    EXPECT_EQ(10, profile->gems());
    EXPECT_EQ(0, shop.dragState);
}

TEST_F(ShopTest, ScrollingStaysWithinTheList)
{
    HUDShopWindow& shop = Open(10);
    EXPECT_TRUE(shop.scrollBar.visible);
    EXPECT_TRUE(shop.findButton(u"down_in")->mVisible);
    // The wheel: far down is the list's end, 105 pixels per plate beyond three.
    shop.mouseWheel(-5000);
    EXPECT_FLOAT_EQ(1.0f, shop.scrollBar.scrollValue);
    EXPECT_FLOAT_EQ(-210.0f, shop.listY);
    EXPECT_FLOAT_EQ(ShopScrollBar::kSliderTop + ShopScrollBar::kSliderRange, shop.scrollBar.sliderY);
    shop.mouseWheel(5000);
    EXPECT_FLOAT_EQ(0.0f, shop.scrollBar.scrollValue);
    EXPECT_FLOAT_EQ(0.0f, shop.listY);
    // The arrows step by a quarter.
    const TDButtonFrame* down = shop.findButton(u"down_in");
    Click(down->mRect.x + down->mRect.width * 0.5f, down->mRect.y + down->mRect.height * 0.5f);
    EXPECT_FLOAT_EQ(0.25f, shop.scrollBar.scrollValue);
    // Dragging the list: the first move only takes the position; moving up scrolls down.
    Map().pointerDown(300.0f, 400.0f);
    Map().pointerMove(300.0f, 300.0f);
    Map().pointerMove(300.0f, 44.0f);
    EXPECT_FLOAT_EQ(0.75f, shop.scrollBar.scrollValue);
    Map().pointerUp(300.0f, 44.0f);
    // The slider follows the pointer within its track.
    const float sx = shop.scrollBar.slider->mRect.x + shop.scrollBar.slider->mRect.width * 0.5f;
    Map().pointerDown(sx, shop.scrollBar.sliderY + 5.0f);
    Map().pointerMove(sx, 900.0f);
    EXPECT_FLOAT_EQ(1.0f, shop.scrollBar.scrollValue);
    Map().pointerMove(sx, 349.0f);
    EXPECT_FLOAT_EQ(0.5f, shop.scrollBar.scrollValue);
    Map().pointerUp(sx, 349.0f);
    EXPECT_EQ(-1, shop.scrollBar.dragState);

    // With four plates nothing scrolls.
    const TabBar::Tab& second = shop.tabBar.tabs[1];
    Click(second.x, second.y - 10.0f);
    EXPECT_FALSE(shop.scrollBar.visible);
    EXPECT_FALSE(shop.findButton(u"down_in")->mVisible);
    shop.mouseWheel(-5000);
    EXPECT_FLOAT_EQ(0.0f, shop.listY);
}

TEST_F(ShopTest, ABuyButtonUnderTheHeaderCannotBeUsed)
{
    HUDShopWindow& shop = Open(10);
    shop.mouseWheel(-5000);
    // The first plate's button went up under the header.
    const float x = shop.buyCentreX(*shop.plates[0]), y = shop.buyCentreY(*shop.plates[0]);
    ASSERT_LT(y, HUDShopWindow::kBuyTop);
    EXPECT_FALSE(shop.buyTest(*shop.plates[0], x, y));
    ClickBuy(shop, 0);
    EXPECT_EQ(-1, StoredLevel(1));
    // The third plate's is in the band and works.
    ClickBuy(shop, 2);
    EXPECT_EQ(0, StoredLevel(3));
}

TEST_F(ShopTest, TheTutorialHoldsEverythingButBuyingAndTheWheel)
{
    HUDShopWindow& shop = Open(10);
    TDTutorial::Instance().blockShop = 1;
    const TabBar::Tab& second = shop.tabBar.tabs[1];
    Click(second.x, second.y - 10.0f);
    EXPECT_EQ(0, shop.currentSection);
    const TDButtonFrame* down = shop.findButton(u"down_in");
    Click(down->mRect.x + down->mRect.width * 0.5f, down->mRect.y + down->mRect.height * 0.5f);
    EXPECT_FLOAT_EQ(0.0f, shop.scrollBar.scrollValue);
    const TDButtonFrame* back = shop.findButton(u"back_ac");
    Click(back->mRect.x + back->mRect.width * 0.5f, back->mRect.y + back->mRect.height * 0.5f);
    EXPECT_EQ(ScreenState::Shop, Map().screenState);
    const float sx = shop.scrollBar.slider->mRect.x + shop.scrollBar.slider->mRect.width * 0.5f;
    shop.mouseDown(sx, shop.scrollBar.sliderY + 5.0f);
    EXPECT_EQ(-1, shop.scrollBar.dragState);
    shop.mouseUp(sx, shop.scrollBar.sliderY + 5.0f);

    ClickBuy(shop, 1);
    EXPECT_EQ(0, StoredLevel(2));
    shop.mouseWheel(-1024);
    EXPECT_FLOAT_EQ(1.0f, shop.scrollBar.scrollValue);

    // Released, the back button returns to where the shop was opened from.
    TDTutorial::Instance().blockShop = 0;
    Click(back->mRect.x + back->mRect.width * 0.5f, back->mRect.y + back->mRect.height * 0.5f);
    EXPECT_EQ(ScreenState::MainMenu, Map().screenState);
}
} // namespace

namespace
{
TEST_F(ShopTest, GemsTheTutorialGivesOnOpeningAddToTheStoredBalance)
{
    // The level's counter still holds another balance (no level played yet).
    Map().stats.gemsCount = 0;
    Map().tutorialListener = [this](const std::string& name) {
        if (name == "shop_open")
        {
            Map().stats.addGems(10);
            Map().gemsChanged(Map().stats.gemsCount);
        }
    };
    HUDShopWindow& shop = Open(30);
    EXPECT_EQ(40, profile->gems());
    shop.update(0.0f);
    EXPECT_EQ(u"40", shop.gemText);
}
} // namespace
