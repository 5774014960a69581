/*
 * Builds the upgrade shop from a layout: one tab per section, a scrolled list of plates for the
 * open section, and the header, footer, scroll bar, caption and gem count drawn over the list.
 * showSection makes the plates from the ShopUpgrades list, keeping one section and only the
 * upgrades the rules list. refresh recomputes each plate's state from the rules; it is called
 * directly and through the onRefresh hook the constructor installs. Mouse input is split between a
 * list drag (dragState), a slider drag (scrollBar.dragState), tab hits and buy hits. All scrolling
 * goes through applyScroll, which moves listY and so every plate. Layer pictures load by name on
 * first use through entry and are cached in mPictures.
 */
#include "td/Screens/HUDShopWindow.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/TextFormat.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "td/Data/ProfileData.h"
#include "td/Progress/TDTutorial.h"
#include "td/Progress/UpgradeDef.h"
#include "td/Names/ShopNames.h"
#include "td/Screens/ShopUpgrades.h"
#include "td/Screens/TDMap.h"

#include <algorithm>

namespace shn = shop_names;

namespace
{
// Each byte becomes one UTF-16 unit, so only ASCII text comes through intact; the keys and digits
// passed here are built from ASCII.
std::u16string widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

// What the bought step gives now, then what the next one gives (or that the upgrade is complete).
std::u16string describe(const ShopItemPlateState& state)
{
    // With an empty current key the now line shows the localized none text.
    const std::u16string now = state.currentKey.empty() ? HUDWindow::localized(shn::kStrEffectNone)
                                                        : HUDWindow::localized(widen(state.currentKey));
    std::u16string text = (TextFormat(HUDWindow::localized(shn::kStrEffectNow)) % now).Result();
    text += u'\n';
    const std::u16string next = HUDWindow::localized(widen(state.descriptionKey));
    // A complete upgrade shows the next description by itself, without the next-step frame.
    text += state.complete ? next : (TextFormat(HUDWindow::localized(shn::kStrEffectNext)) % next).Result();
    return text;
}
} // namespace

HUDShopWindow::HUDShopWindow(TDMap& owner, bool opensAfterLevel) : map(owner), afterLevel(opensAfterLevel ? 1 : 0)
{
    loadLayout(shn::kShopLayout);
    // Hides the back button that does not fit how the shop was opened: kReturnAc when not opened
    // after a level, kBackAc when it was.
    if (TDButtonFrame* back = findButton(afterLevel == 0 ? shn::kReturnAc : shn::kBackAc))
        back->mVisible = false;
    font = loadFont(shn::kFontCaption);
    captionFont = font;
    caption = localized(shn::kStrShop);
    setText(shn::kTextCaption, caption);
    upgrades = ShopUpgrades::forMap(map);
    // The hook lets the rules make this window rebuild its plates; the destructor takes it off
    // again.
    if (upgrades)
        upgrades->onRefresh = [this] { refresh(); };

    // Tabs: a section is open when it lists at least one upgrade.
    std::vector<std::u16string> names;
    std::vector<bool> enabled;
    for (int section = 0; section < shn::kSectionCount; ++section)
    {
        // Tab names are the tab prefix followed by the section number, so section 2 gives the
        // prefix plus "2".
        names.push_back(shn::kStrTabPrefix + widen(std::to_string(section)));
        bool any = false;
        if (upgrades)
            for (const auto& upgrade : upgrades->list)
                any = any || (upgrade->section == section && isListed(*upgrade));
        enabled.push_back(any);
    }

    // The scroll bar, the header and the footer: the latter two leave the window's
    // pictures because they are drawn over the list.
    if (layout)
    {
        scrollBar.bar = makeEntry(shn::kScrollBar, true);
        scrollBar.slider = makeEntry(shn::kScrollSlider, true);
        // The plate root layer's position is the origin that all plate parts are measured from; if
        // the layer is missing, the origin stays at 0,0 and a message is logged.
        if (const base::ImageInfo* root = layout->FindInfo(shn::kPlateRoot))
        {
            mRootX = root->mX;
            mRootY = root->mY;
        }
        else
            base::LogClassF(u"Layout %s: layer %s is missing\n", layoutPath, std::u16string(shn::kPlateRoot));
        // Must come after the root lookup, because it subtracts mRootX and mRootY.
        buyButtonGeometry();
        if (const base::ImageInfo* info = layout->FindInfo(shn::kTextCaptionLayer))
            mCaptionRect = {info->mX, info->mY, info->mWidth, info->mHeight};
        if (const base::ImageInfo* info = layout->FindInfo(shn::kTextGemsLayer))
            mGemsRect = {info->mX, info->mY, info->mWidth, info->mHeight};
    }
    scrollBar.sliderY = ShopScrollBar::kSliderStart;
    // erase returns the next iterator, so the loop only increments in the branch that keeps the
    // image.
    for (auto it = images.begin(); it != images.end();)
    {
        if ((*it)->mName == shn::kBackHeader)
            header = std::move(*it);
        else if ((*it)->mName == shn::kBackFooter)
            footer = std::move(*it);
        else
        {
            ++it;
            continue;
        }
        it = images.erase(it);
    }
    mCaptionFont = font;
    mNameFont = loadFont(shn::kFontName);
    mDescriptionFont = loadFont(shn::kFontDescription);
    mPriceFont = loadFont(shn::kFontPrice);
    gemText = widen(std::to_string(gems()));

    tabBar.build(layout.get(), names, enabled);
    map.tutorialEvent(shn::kEventShopOpen);
    // The first section is opened last, once fonts, the root and the buy geometry are ready for
    // its plates.
    showSection(0);
}

HUDShopWindow::~HUDShopWindow()
{
    // The map may have made a new list for another profile since; only its own list
    // still holds this window's hook.
    if (upgrades && upgrades == map.shopUpgrades.get())
        upgrades->onRefresh = nullptr;
}

bool HUDShopWindow::blocked()
{
    // Any non-zero blockShop value blocks the shop.
    return TDTutorial::Instance().blockShop != 0;
}

int HUDShopWindow::gems() const
{
    // Without rules the balance comes from the map's stats.
    return upgrades ? upgrades->gems() : map.stats.gemsCount;
}

bool HUDShopWindow::isListed(const UpgradeDef& upgrade) const
{
    return upgrades && upgrades->set.isListedInShop(upgrade);
}

// The cache is checked first. A layer missing from the layout gets an empty entry cached under its
// name, so later lookups return it without logging again. Null comes back only when makeEntry
// fails, and that failure is not cached, so it is tried again next time.
const TDFrameEntry* HUDShopWindow::entry(const std::u16string& name)
{
    for (const auto& picture : mPictures)
        if (picture->mName == name)
            return picture.get();
    if (!layout || !layout->FindInfo(name))
    {
        // Logged once: the empty entry stands for the missing layer from now on.
        base::LogClassF(u"Layout %s: layer %s is missing\n", layoutPath, name);
        auto missing = std::make_unique<TDFrameEntry>();
        missing->mName = name;
        mPictures.push_back(std::move(missing));
        return mPictures.back().get();
    }
    auto made = makeEntry(name, true);
    if (!made)
        return nullptr;
    mPictures.push_back(std::move(made));
    return mPictures.back().get();
}

void HUDShopWindow::buyButtonGeometry()
{
    // Stores the buy button's centre relative to the plate root: a hover layer at x 700 with width
    // 80 and a root x of 100 gives mBuyX 640. The values stay at zero if the layer is missing.
    if (const base::ImageInfo* hover = layout->FindInfo(shn::kBuyHover))
    {
        mBuyWidth = hover->mWidth;
        mBuyHeight = hover->mHeight;
        mBuyX = hover->mX - mRootX + hover->mWidth * 0.5f;
        mBuyY = hover->mY - mRootY + hover->mHeight * 0.5f;
    }
}

void HUDShopWindow::showSection(int section)
{
    // The old plates go and the list is reset to the top before the new section is filled.
    plates.clear();
    scrollBar.setValue(0.0f);
    listX = 0.0f;
    listY = 0.0f;
    if (upgrades)
        for (const auto& upgrade : upgrades->list)
        {
            if (upgrade->section != section || !isListed(*upgrade))
                continue;
            auto plate = std::make_unique<ShopItemPlate>(*upgrade);
            plate->x = mRootX;
            // Plates stack kPlateStep apart, so the third plate sits 198 below the root.
            plate->y = mRootY + kPlateStep * static_cast<float>(plates.size());
            plate->name = localized(widen(shn::kStrUpgradePrefix + std::to_string(upgrade->id) + "_name"));
            // The icon comes from the cached layer named by the icon prefix plus the upgrade's
            // icon name.
            if (const TDFrameEntry* icon = entry(shn::kIconPrefix + upgrade->icon))
                plate->icon = icon->mImage;
            upgrades->set.refreshPlate(plate->state);
            plate->description = describe(plate->state);
            plates.push_back(std::move(plate));
        }
    // Five or more plates turn on the scroll bar and both arrow buttons; fewer plates hide them.
    const bool scrolls = static_cast<int>(plates.size()) >= kScrollingPlates;
    scrollBar.visible = scrolls;
    for (const char16_t* arrow : {shn::kDownIn, shn::kUpIn})
        if (TDButtonFrame* button = findButton(arrow))
            button->mVisible = scrolls;
}

void HUDShopWindow::refresh()
{
    if (upgrades)
        for (auto& plate : plates)
        {
            upgrades->set.refreshPlate(plate->state);
            plate->description = describe(plate->state);
            // A plate whose buy button is now hidden loses its hover, so the hover picture is no
            // longer drawn and its buy scale grows back.
            if (!plate->state.buyVisible)
                plate->hover = false;
        }
    gemText = widen(std::to_string(gems()));
}

void HUDShopWindow::applyScroll(float value)
{
    // With fewer than kScrollingPlates plates, scroll requests are ignored and listY stays at its
    // reset value of 0.
    if (static_cast<int>(plates.size()) < kScrollingPlates)
        return;
    scrollBar.setValue(std::clamp(value, 0.0f, 1.0f));
    // A value of 1 moves the list up by kScrollStep times (plates minus 3): with 7 plates that is
    // 105 × 4 = 420.
    listY = -scrollBar.scrollValue * kScrollStep * static_cast<float>(plates.size() - 3);
}

void HUDShopWindow::scrollBy(float delta)
{
    // A positive delta scrolls toward the top; a delta of one kWheelUnit covers the whole range.
    applyScroll(scrollBar.scrollValue - delta / kWheelUnit);
}

void HUDShopWindow::mouseWheel(int delta)
{
    scrollBy(static_cast<float>(delta));
}

bool HUDShopWindow::buyTest(const ShopItemPlate& plate, float x, float y) const
{
    // There is no hit outside the band from kBuyTop to kBuyBottom, or for a complete or hidden
    // step, so plates scrolled under the header or footer cannot be bought.
    if (y < kBuyTop || y > kBuyBottom || plate.state.complete || !plate.state.buyVisible)
        return false;
    const float cx = plateScreenX(plate) + mBuyX;
    const float cy = plateScreenY(plate) + mBuyY;
    return x > cx - mBuyWidth * 0.5f && x < cx + mBuyWidth * 0.5f && y > cy - mBuyHeight * 0.5f &&
           y < cy + mBuyHeight * 0.5f;
}

void HUDShopWindow::mouseDown(float x, float y)
{
    HUDWindow::mouseDown(x, y);
    // A press in the list band arms a drag; it only becomes a drag on the next move.
    if (y >= kBandTop && y <= kBandBottom)
        dragState = 1;
    if (!blocked())
    {
        // A slider drag state of 0 makes the slider follow the pointer until mouseUp sets it back
        // to -1.
        if (scrollBar.visible && scrollBar.sliderContains(x, y))
            scrollBar.dragState = 0;
        const int tab = tabBar.hitTab(x, y);
        if (tab >= 0)
        {
            // Tab hits are ignored while the tutorial blocks the shop, but the refresh below still
            // runs on every press.
            currentSection = tab;
            playSound(shn::kSoundSimple);
            showSection(tab);
            map.tutorialEvent(shn::kEventShopStateChanged);
        }
    }
    refresh();
}

void HUDShopWindow::mouseMove(float x, float y)
{
    // The first move after a press only switches to dragging; later moves scroll by twice the
    // vertical movement, so dragging 64 units down lowers the scroll value by 128 / 1024 = 0.125,
    // toward the top.
    if (dragState > 0)
    {
        if (dragState == 2)
            scrollBy(2.0f * (y - lastY));
        else
            dragState = 2;
    }
    lastY = y;
    // Hover is recomputed for every plate on each move, with the same test that decides a
    // purchase.
    for (auto& plate : plates)
        plate->hover = buyTest(*plate, x, y);
    HUDWindow::mouseMove(x, y);
    tabBar.hover(x, y);
    if (scrollBar.dragState == 0)
    {
        // During a slider drag, the pointer's y within the slider track maps to 0..1, clamped at
        // the ends of the track.
        const float sliderY =
            std::clamp(y, ShopScrollBar::kSliderTop, ShopScrollBar::kSliderTop + ShopScrollBar::kSliderRange);
        applyScroll((sliderY - ShopScrollBar::kSliderTop) / ShopScrollBar::kSliderRange);
    }
}

void HUDShopWindow::mouseUp(float x, float y)
{
    HUDWindow::mouseUp(x, y);
    // A release that ends a drag never buys; otherwise the first plate whose buy button is under
    // the pointer buys its next step.
    if (dragState != 2 && upgrades)
        for (auto& plate : plates)
            if (buyTest(*plate, x, y))
            {
                playSound(shn::kSoundSimple);
                upgrades->set.buyNextStep(plate->state);
                break;
            }
    // Both drag states end on every release, whether or not anything was bought.
    scrollBar.dragState = -1;
    dragState = 0;
}

std::u16string HUDShopWindow::clickedName(float x, float y)
{
    // While the tutorial blocks the shop, no button name is returned.
    if (blocked())
        return {};
    std::u16string name = HUDWindow::clickedName(x, y);
    if (name == shn::kDownIn || name == shn::kUpIn)
    {
        // Each arrow click moves a quarter of the range, clamped by applyScroll.
        applyScroll(scrollBar.scrollValue + (name == shn::kDownIn ? kArrowStep : -kArrowStep));
        return {};
    }
    return name;
}

void HUDShopWindow::addPointerTargets(PointerTargets& out) const
{
    HUDWindow::addPointerTargets(out);
    tabBar.addPointerTargets(out);
    for (const auto& plate : plates)
        if (const float x = buyCentreX(*plate), y = buyCentreY(*plate); buyTest(*plate, x, y))
            out.push_back({x, y});
}

void HUDShopWindow::update(float dt)
{
    HUDWindow::update(dt);
    tabBar.update(dt);
    for (auto& plate : plates)
        plate->buyScale = plate->hover ? std::max(0.9f, plate->buyScale - 0.5f * dt) : std::min(1.0f, plate->buyScale + dt);
    // The gem text is rebuilt every frame, so it follows purchases made through any path.
    gemText = widen(std::to_string(gems()));
}

void HUDShopWindow::drawPicture(render::Graphics& graphics, const std::u16string& name, float x, float y, float s)
{
    const TDFrameEntry* picture = entry(name);
    if (!picture || !picture->mImage)
        return;
    auto d = graphics.DrawImage(*picture->mImage).Transformed(s, s);
    d.Translate(x, y);
    d->alignX = 2;
    d->alignY = 2;
}

void HUDShopWindow::drawPlate(render::Graphics& graphics, ShopItemPlate& plate)
{
    const float ox = plateScreenX(plate);
    const float oy = plateScreenY(plate);
    // Layout pictures keep their place relative to the plate's root layer.
    auto layoutCentre = [&](const std::u16string& name, float& cx, float& cy) {
        const TDFrameEntry* picture = entry(name);
        if (!picture)
            return false;
        // Turns a layer's layout position into a screen position at its centre: the layer's offset
        // from the root plus the plate's on-screen origin.
        cx = ox + picture->mRect.x - mRootX + picture->mRect.width * 0.5f;
        cy = oy + picture->mRect.y - mRootY + picture->mRect.height * 0.5f;
        return true;
    };
    float cx = 0.0f, cy = 0.0f;
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (layoutCentre(shn::kPlateRoot, cx, cy))
        drawPicture(graphics, shn::kPlateRoot, cx, cy);
    if (plate.icon)
    {
        auto d = graphics.DrawImage(*plate.icon).Transformed(1.0f, 1.0f);
        d.Translate(ox + kIconX, oy + kIconY);
        d->alignX = 2;
        d->alignY = 2;
    }
    HUDWindow::drawCentredText(graphics, mNameFont.Get(), plate.name, ox + kNameX, oy + kNameY, placeBox(text_places::kShopName));

    // The star row: one star per step, lit when bought; the steps still to buy show dimmed.
    if (!plate.state.starShown.empty() && layoutCentre(shn::kClearStar, cx, cy))
        drawPicture(graphics, shn::kClearStar, cx, cy);
    // At most kStarCount stars are drawn even if the state lists more; star layers are numbered
    // from 1.
    for (size_t k = 0; k < plate.state.starShown.size() && k < static_cast<size_t>(shn::kStarCount); ++k)
    {
        const std::u16string star = shn::kStarPrefix + widen(std::to_string(k + 1));
        if (!layoutCentre(star, cx, cy))
            continue;
        if (plate.state.starShown[k])
            graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        else
            graphics.SetColor(0.4f, 0.45f, 0.6f, 0.9f);
        drawPicture(graphics, star, cx, cy);
    }
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);

    // The hover picture is drawn over the normal one at the same animated scale.
    if (plate.state.buyVisible)
    {
        drawPicture(graphics, shn::kBuyNormal, ox + mBuyX, oy + mBuyY, plate.buyScale);
        if (plate.hover)
            drawPicture(graphics, shn::kBuyHover, ox + mBuyX, oy + mBuyY, plate.buyScale);
    }
    HUDWindow::drawCentredText(graphics, mDescriptionFont.Get(), plate.description, ox + kDescriptionX, oy + kDescriptionY,
                               placeBox(text_places::kShopDescription));
    if (plate.state.gemIconVisible && layoutCentre(shn::kPlateGem, cx, cy))
        drawPicture(graphics, shn::kPlateGem, cx, cy);
    if (plate.state.priceVisible)
    {
        const auto& c = plate.state.priceColor;
        // The price uses the state's colour, and white is restored right after it.
        graphics.SetColor(c[0], c[1], c[2], c[3]);
        HUDWindow::drawCentredText(graphics, mPriceFont.Get(), plate.state.priceText, ox + kPriceX, oy + kPriceY,
                                   placeBox(text_places::kShopPrice));
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void HUDShopWindow::render(render::Graphics& graphics)
{
    // The window's own pictures come first, then the plates, then everything that has to cover
    // plates scrolled out of the band.
    HUDWindow::render(graphics);
    for (auto& plate : plates)
        drawPlate(graphics, *plate);

    // Over the list: the scroll bar, the header and the footer, the buttons again
    // (above the footer), the tabs, the caption and the gem counter.
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (scrollBar.visible)
    {
        for (const TDFrameEntry* part : {scrollBar.bar.get(), scrollBar.slider.get()})
        {
            if (!part || !part->mImage)
                continue;
            // The slider is drawn at sliderY rather than at its layout position.
            const float y = part == scrollBar.slider.get() ? scrollBar.sliderY : part->mRect.y;
            auto d = graphics.DrawImage(*part->mImage).Transformed(1.0f, 1.0f);
            d.Translate(part->mRect.x + part->mRect.width * 0.5f, y + part->mRect.height * 0.5f);
            d->alignX = 2;
            d->alignY = 2;
        }
    }
    for (const TDFrameEntry* band : {header.get(), footer.get()})
    {
        if (!band || !band->mImage)
            continue;
        auto d = graphics.DrawImage(*band->mImage).Transformed(1.0f, 1.0f);
        d.Translate(band->mRect.x + band->mRect.width * 0.5f, band->mRect.y + band->mRect.height * 0.5f);
        d->alignX = 2;
        d->alignY = 2;
    }
    // The buttons are drawn a second time so they appear above the footer.
    for (auto& button : buttons)
        if (button->mVisible)
            button->Draw(graphics, 1.0f);
    tabBar.render(graphics);
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // The caption sits 10 pixels above its place, on the ribbon.
    HUDWindow::drawCentredText(graphics, mCaptionFont.Get(), caption, mCaptionRect.x + mCaptionRect.width * 0.5f,
                               mCaptionRect.y + mCaptionRect.height * 0.5f - 10.0f,
                               render::MakeTextBox(mCaptionRect.width, mCaptionRect.height));
    // The gem count is centred in its layer using a box 200 wide with no height.
    HUDWindow::drawCentredText(graphics, mCaptionFont.Get(), gemText, mGemsRect.x + mGemsRect.width * 0.5f,
                               mGemsRect.y + mGemsRect.height * 0.5f, render::MakeTextBox(200.0f, 0.0f));
}
