/*
 * Builds the level-start unlock window from the message layout and steps through the unlocked ids
 * one OK click at a time. The constructor loads the layout, turns every layer directly inside the
 * icons group into a hidden image entry, and keeps, in the given order, only the unlock ids that
 * have a matching icon. It then shows the first kept id. Each OK click in clickedName advances to
 * the next id, and only after the last one does it pass OK on to the caller. render draws the
 * button's text on its own, after the base has drawn everything else.
 */
#include "td/Screens/HUDUnlockMessage.h"

#include "Quorrel/Core/File/ImageContainer.h"
#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"

#include <algorithm>
#include <string>

namespace mn = menu_names;

namespace
{
// std::to_string yields only ASCII digits and '-', so widening each char to char16_t is exact; for
// example 12 becomes u"12" and -3 becomes u"-3".
std::u16string decimal(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}
} // namespace

std::u16string HUDUnlockMessage::iconName(int id)
{
    // For example, id 7 gives the icons-group name followed by "id7". The constructor's filter and
    // showUnlock both compare this name with == against layer names, so it must match a layer name
    // exactly.
    return std::u16string(mn::kIconsGroup) + u"id" + decimal(id);
}

HUDUnlockMessage::HUDUnlockMessage(TDMap& map, std::vector<int> unlocks) : map(map)
{
    loadLayout(mn::kMessageLayout);
    // The icons are a group of the layout: each becomes a hidden image entry.
    if (layout)
    {
        const size_t count = layout->LayerCount();
        for (size_t k = 0; k < count; ++k)
        {
            const base::ImageInfo* info = layout->LayerAt(k);
            // rfind(prefix, 0) == 0 is a prefix test; the second test drops any layer with another
            // "/" after the group prefix, so only direct children of the icons group become
            // entries.
            if (!info || info->mName.rfind(mn::kIconsGroup, 0) != 0 ||
                info->mName.find(u'/', std::u16string(mn::kIconsGroup).size()) != std::u16string::npos)
                continue;
            if (auto entry = makeEntry(info->mName, true))
            {
                entry->mVisible = false;
                images.push_back(std::move(entry));
            }
        }
        // Sorting by layer index merges these icons among the images loadLayout already collected,
        // so they draw in layout order; the sort is stable, so equal indices keep their listing
        // order.
        std::stable_sort(images.begin(), images.end(),
                         [](const auto& a, const auto& b) { return a->mOrder < b->mOrder; });
    }
    // Ids with no icon layer are dropped; when none remain, no icon or message text is shown.
    for (int id : unlocks)
    {
        const std::u16string name = iconName(id);
        if (std::any_of(images.begin(), images.end(), [&](const auto& e) { return e->mName == name; }))
            unlockIds.push_back(id);
    }
    // textFont is for the message texts; font is replaced by the caption font, which render then
    // uses for the button text alone.
    textFont = loadFont(mn::kTextFont);
    font = loadFont(screen_names::kFontCaption);
    setText(screen_names::kTextCaption, localized(mn::kUnlockCaption));
    setText(mn::kButtonText, localized(mn::kUnlockButton));
    if (!unlockIds.empty())
        showUnlock(unlockIds.front());
}

void HUDUnlockMessage::showUnlock(int id)
{
    const std::u16string name = iconName(id);
    // Only entries of the icons group change: the one named by this id becomes visible and the
    // other icons are hidden. All other images keep their state.
    for (auto& image : images)
        if (image->mName.rfind(mn::kIconsGroup, 0) == 0)
            image->mVisible = image->mName == name;
    setText(mn::kMessage, localized(mn::kUnlockPrefix + decimal(id)));
}

std::u16string HUDUnlockMessage::clickedName(float x, float y)
{
    if (HUDWindow::clickedName(x, y) != screen_names::kOk)
        return {};
    // For ids {4, 7}, assuming unlockIndex starts at 0: the first OK moves to index 1, shows 7 and
    // returns empty; the second OK reaches 2 >= 2 and returns OK.
    ++unlockIndex;
    if (unlockIndex >= unlockIds.size())
        return screen_names::kOk;
    showUnlock(unlockIds[unlockIndex]);
    return {};
}

void HUDUnlockMessage::render(render::Graphics& graphics)
{
    // The button's text in the big font, every other text in the small one: the
    // base draws "caption" in the caption font and the rest in the window font.
    auto keep = font;
    // When the small text font failed to load, the window font is kept for every text.
    font = textFont ? textFont : keep;
    auto button = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.first == mn::kButtonText; });
    std::u16string buttonText;
    // Emptying the button's text makes drawTexts skip it in the base pass.
    if (button != texts.end())
        std::swap(buttonText, button->second);
    HUDWindow::render(graphics);
    font = keep;
    if (button != texts.end())
    {
        std::swap(buttonText, button->second);
        // drawTexts walks the whole `texts` list, so narrowing it to the button's pair draws only
        // that text, now in the restored caption-font handle; the full list is moved back
        // afterwards.
        auto others = std::move(texts);
        texts = {*button};
        drawTexts(graphics);
        texts = std::move(others);
    }
}
