// A row of tabs over a list (the level list's difficulties, the shop's pages):
// each tab shows the active picture when selected or hovered, else the inactive
// one, with a localized label; the selected tab is drawn larger and in front.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "td/Screens/PointerTargets.h"

#include <string>
#include <vector>

namespace file
{
class ImageContainer;
}
namespace render
{
class Graphics;
class Image;
} // namespace render

class TabBar
{
public:
    static constexpr float kFirstX = 336.0f;
    static constexpr float kStepX = 190.0f;
    static constexpr float kSelectedScale = 1.2f;

    struct Tab
    {
        bool enabled = true;
        bool selected = false;
        bool hover = false;
        float scale = 1.0f;
        float x = 0.0f;
        float y = 0.0f; // the bottom edge
        std::u16string label;
    };

    // Tabs from the layout's "tabs/up_button_ac" (its size and bottom edge) and
    // "tabs/up_button_in"; labels are the localized names. Tab 0 ends selected.
    void build(const file::ImageContainer* layout, const std::vector<std::u16string>& names,
               const std::vector<bool>& enabled);
    void select(int index);
    // The first enabled tab under the point, which becomes selected; -1 if none.
    int hitTab(float x, float y);
    void hover(float x, float y);
    // The centres of the enabled tabs.
    void addPointerTargets(PointerTargets& out) const;
    void update(float dt);
    void render(render::Graphics& graphics);
    ~TabBar();

    std::vector<Tab> tabs;
    float imageWidth = 0.0f;
    float imageHeight = 0.0f;
    int selected = -1;

private:
    bool contains(const Tab& tab, float x, float y) const;
    render::Image* mActive = nullptr;
    render::Image* mInactive = nullptr;
    resource::Handle<render::BMFont> mFontSelected;
    resource::Handle<render::BMFont> mFontIdle;
};
