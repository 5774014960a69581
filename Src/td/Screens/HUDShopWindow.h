// The upgrade shop: the upgrades of one section (a tab) on plates in a vertically
// scrolled list, under a header with the caption, the tabs and the gem balance and
// over a footer with the back (or continue) button. The header, footer, scroll bar,
// tabs and texts are drawn after the list, so plates scrolled out of the list band
// pass under them. Buying follows the upgrade rules (ShopUpgrades).
// afterLevel: opened from a level's result (its continue button goes on).
#pragma once

#include "td/Screens/HUDWindow.h"
#include "td/Screens/ShopItemPlate.h"
#include "td/Screens/ShopScrollBar.h"
#include "td/Screens/TabBar.h"

#include <memory>
#include <string>
#include <vector>

class ShopUpgrades;
class TDMap;
class UpgradeDef;

class HUDShopWindow : public HUDWindow
{
public:
    // The list band a press may start a drag in, and the band a buy button must be in.
    static constexpr float kBandTop = 176.0f;
    static constexpr float kBandBottom = 574.0f;
    static constexpr float kBuyTop = 170.0f;
    static constexpr float kBuyBottom = 580.0f;
    static constexpr float kPlateStep = 99.0f;
    static constexpr float kScrollStep = 105.0f;
    static constexpr int kScrollingPlates = 5;
    static constexpr float kArrowStep = 0.25f;
    static constexpr float kWheelUnit = 1024.0f;
    // Plate contents, relative to the plate's origin.
    static constexpr float kIconX = 58.0f, kIconY = 60.0f;
    static constexpr float kNameX = 271.0f, kNameY = 43.0f;
    static constexpr float kDescriptionX = 279.0f, kDescriptionY = 79.0f;
    static constexpr float kPriceX = 750.0f, kPriceY = 60.0f;
    // The boxes of the name, description and price: text_places::kShop*.

    HUDShopWindow(TDMap& map, bool afterLevel);
    ~HUDShopWindow() override;

    void render(render::Graphics& graphics) override;
    void update(float dt) override;
    // Every plate again from the rules, and the gem counter.
    void refresh() override;
    void mouseMove(float x, float y) override;
    void mouseUp(float x, float y) override;
    void mouseDown(float x, float y) override;
    void mouseWheel(int delta) override;
    std::u16string clickedName(float x, float y) override;
    // The buttons, the tabs and the buy buttons inside the list's band.
    void addPointerTargets(PointerTargets& out) const override;

    // Builds the list of a section again, scrolled to its top.
    void showSection(int section);
    // The upgrade is listed in the shop (one target is level-wide or unlocked).
    bool isListed(const UpgradeDef& upgrade) const;
    // The tutorial holds the shop: only buying and the wheel work.
    static bool blocked();
    // The point lies on the plate's buy button (on screen, inside the list's band).
    bool buyTest(const ShopItemPlate& plate, float x, float y) const;
    // The plate's origin on screen.
    float plateScreenX(const ShopItemPlate& plate) const { return plate.x + listX; }
    float plateScreenY(const ShopItemPlate& plate) const { return plate.y + listY; }
    // The centre of the plate's buy button on screen.
    float buyCentreX(const ShopItemPlate& plate) const { return plateScreenX(plate) + mBuyX; }
    float buyCentreY(const ShopItemPlate& plate) const { return plateScreenY(plate) + mBuyY; }
    int gems() const;

    TDMap& map;
    int afterLevel = 0;
    int currentSection = 0;
    std::vector<std::unique_ptr<ShopItemPlate>> plates;
    TabBar tabBar;
    ShopScrollBar scrollBar;
    // The list's offset: moving it scrolls every plate.
    float listX = 0.0f;
    float listY = 0.0f;
    std::unique_ptr<TDFrameEntry> header;
    std::unique_ptr<TDFrameEntry> footer;
    std::u16string caption;
    std::u16string gemText;
    // 0 idle, 1 pressed inside the list band, 2 dragging.
    int dragState = 0;
    float lastY = 0.0f;
    // The rules the plates are sold by (null without a profile: an empty shop).
    ShopUpgrades* upgrades = nullptr;

private:
    // A picture of the layout by layer name, loaded once; null when missing.
    const TDFrameEntry* entry(const std::u16string& name);
    void applyScroll(float value);
    void scrollBy(float delta);
    // The buy button's centre relative to the plate, and its hover picture's size.
    void buyButtonGeometry();
    void drawPlate(render::Graphics& graphics, ShopItemPlate& plate);
    void drawPicture(render::Graphics& graphics, const std::u16string& name, float x, float y, float s = 1.0f);

    std::vector<std::unique_ptr<TDFrameEntry>> mPictures;
    float mRootX = 0.0f, mRootY = 0.0f;
    float mBuyX = 0.0f, mBuyY = 0.0f, mBuyWidth = 0.0f, mBuyHeight = 0.0f;
    TDFrameEntry::Rect mCaptionRect{};
    TDFrameEntry::Rect mGemsRect{};
    resource::Handle<render::BMFont> mCaptionFont;
    resource::Handle<render::BMFont> mNameFont;
    resource::Handle<render::BMFont> mDescriptionFont;
    resource::Handle<render::BMFont> mPriceFont;
};
