/*
 * Lays out a row of tabs 190 apart from x 336, each tab's y being the shared bottom edge of the
 * layout's tab picture. select, hitTab and hover set the tabs' selected and hover flags. update
 * eases each unselected tab's scale toward 0.9 when hovered or 1.0 otherwise, and render draws
 * pictures and labels at that scale, the selected tab last.
 */
#include "td/Screens/TabBar.h"

#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Render/TextLayoutSettings.h"
#include "td/Screens/HUDWindow.h"
#include "td/Names/SelectScreenNames.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace sn = screen_names;

namespace
{
// Returns the loaded picture as a raw pointer the caller must delete; null when there is no
// renderer or layout or the load fails.
render::Image* loadPicture(const file::ImageContainer* layout, const char16_t* name)
{
    render::Render* render = HUDWindow::getRender();
    if (!render || !layout)
        return nullptr;
    std::unique_ptr<render::Image> image;
    if (render->LoadImage(name, const_cast<file::ImageContainer*>(layout), image) != QR_OK)
        return nullptr;
    return image.release();
}
} // namespace

TabBar::~TabBar()
{
    delete mActive;
    delete mInactive;
}

void TabBar::build(const file::ImageContainer* layout, const std::vector<std::u16string>& names,
                   const std::vector<bool>& enabled)
{
    float bottom = 0.0f;
    // Without the layout or its active picture, the picture size stays as it was and every tab's
    // bottom edge is 0.
    if (const base::ImageInfo* info = layout ? layout->FindInfo(sn::kTabActive) : nullptr)
    {
        imageWidth = info->mWidth;
        imageHeight = info->mHeight;
        bottom = info->mY + info->mHeight;
    }
    // The pictures of an earlier build are freed before the new ones replace them.
    delete mActive;
    delete mInactive;
    mActive = loadPicture(layout, sn::kTabActive);
    mInactive = loadPicture(layout, sn::kTabInactive);
    mFontSelected = HUDWindow::loadFont(sn::kFontTab);
    mFontIdle = HUDWindow::loadFont(sn::kFontTabIdle);
    tabs.clear();
    for (size_t k = 0; k < names.size(); ++k)
    {
        Tab tab;
        // Tabs past the end of enabled are enabled; the third tab's x is 336 + 2 * 190 = 716.
        tab.enabled = k < enabled.size() ? enabled[k] : true;
        tab.x = kFirstX + kStepX * static_cast<float>(k);
        tab.y = bottom;
        tab.label = HUDWindow::localized(names[k]);
        tabs.push_back(tab);
    }
    select(0);
}

void TabBar::select(int index)
{
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    selected = index;
    for (int k = 0; k < static_cast<int>(tabs.size()); ++k)
    {
        Tab& tab = tabs[k];
        tab.selected = k == index;
        if (tab.selected)
            tab.scale = kSelectedScale;
        else
        {
            tab.hover = false;
            // The previously selected tab drops from 1.2 to at most 1 at once and loses its hover,
            // so update eases it only from there.
            tab.scale = std::min(tab.scale, 1.0f);
        }
    }
}

void TabBar::addPointerTargets(PointerTargets& out) const
{
    for (const Tab& tab : tabs)
        if (tab.enabled)
            out.push_back({tab.x, tab.y - imageHeight * 0.5f});
}

bool TabBar::contains(const Tab& tab, float x, float y) const
{
    // The hit box is the unscaled picture: half its width either side of x, from its top to its
    // bottom edge, with the edges themselves outside.
    return std::fabs(x - tab.x) < imageWidth * 0.5f && tab.y - imageHeight < y && y < tab.y;
}

int TabBar::hitTab(float x, float y)
{
    for (int k = 0; k < static_cast<int>(tabs.size()); ++k)
        if (tabs[k].enabled && contains(tabs[k], x, y))
        {
            select(k);
            return k;
        }
    return -1;
}

void TabBar::hover(float x, float y)
{
    for (Tab& tab : tabs)
        if (!tab.selected)
            tab.hover = contains(tab, x, y);
}

void TabBar::update(float dt)
{
    for (Tab& tab : tabs)
    {
        if (tab.selected)
            continue;
        // A hovered tab shrinks by 0.5 per second down to 0.9, e.g. from 1.0 to 0.9 in 0.2 s; any
        // other unselected tab grows by 1 per second back to 1.0.
        if (tab.hover)
            tab.scale = std::max(0.9f, tab.scale - 0.5f * dt);
        else
            tab.scale = std::min(1.0f, tab.scale + dt);
    }
}

void TabBar::render(render::Graphics& graphics)
{
    // The selected tab is drawn last, in front of its neighbours.
    auto drawTab = [&](const Tab& tab) {
        render::Image* picture = tab.selected || tab.hover ? mActive : mInactive;
        const float cx = tab.x;
        const float cy = tab.y - imageHeight * 0.5f;
        graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        if (picture)
        {
            // The picture and, below, the label's box scale together, so a selected tab's label
            // box is 1.2 times the plain one.
            auto d = graphics.DrawImage(*picture).Transformed(tab.scale, tab.scale);
            d.Translate(cx, cy);
            d->alignX = 2;
            d->alignY = 2;
        }
        render::BMFont* font = tab.selected ? mFontSelected.Get() : mFontIdle.Get();
        if (font && !tab.label.empty())
        {
            constexpr text_places::Box kBox = text_places::kTabLabel;
            HUDWindow::drawCentredText(graphics, font, tab.label, cx, cy,
                                       render::MakeTextBox(kBox.width * tab.scale, kBox.height * tab.scale,
                                                           kBox.scale * tab.scale));
        }
    };
    for (const Tab& tab : tabs)
        if (!tab.selected)
            drawTab(tab);
    for (const Tab& tab : tabs)
        if (tab.selected)
            drawTab(tab);
}
