// The almanac: every enemy kind (the ones the profile met drawn, the others as dark
// silhouettes without a name) and every tower line the profile has unlocked, in a
// grid that scrolls with the wheel and by dragging; the selected entry's detail
// panel shows it animated with its texts and numbers (a tower's per level, after
// the bought upgrades). The arrow keys and the d-pad step through the cells.
#pragma once

#include "td/Screens/HUDWindow.h"

#include <string>
#include <vector>

class TDMap;
class TDProto;

class HUDAlmanac : public HUDWindow
{
public:
    enum class Tab
    {
        Enemies,
        Towers,
    };
    struct Entry
    {
        const TDProto* record = nullptr;
        // Met (an enemy) or unlocked (a tower line).
        bool known = false;
    };

    explicit HUDAlmanac(TDMap& map);

    void showTab(Tab tab);
    void select(size_t index);

    void render(render::Graphics& graphics) override;
    int hitIndex(float, float) const override { return -1; }
    void mouseDown(float x, float y) override;
    void mouseMove(float x, float y) override;
    void mouseUp(float x, float y) override;
    void mouseWheel(int delta) override;
    void addPointerTargets(PointerTargets& out) const override;

    // A tower line's levels, a line each (damage per second, range, cost after the
    // bought upgrades); `strengths` gets what its shots do (flyers, splash, effects).
    std::u16string towerLevels(const TDProto& line, std::u16string& strengths) const;

    TDMap& map;
    Tab tab = Tab::Enemies;
    std::vector<Entry> entries;
    size_t selected = 0;
    // How far the grid is scrolled down, in pixels.
    float scroll = 0.0f;

    static constexpr int kColumns = 4;
    static constexpr float kCell = 124.0f;

private:
    // The cell's centre on screen, scrolled.
    float cellX(size_t index) const;
    float cellY(size_t index) const;
    int cellAt(float x, float y) const;
    float maxScroll() const;
    void scrollTo(float value);
    void refreshTexts();

    const TDFrameEntry* mList = nullptr;
    std::unique_ptr<TDFrameEntry> mCell;
    std::unique_ptr<TDFrameEntry> mCellSelected;
    // The pointer went down in the grid (1), and moved enough to be a drag (2).
    int mDrag = 0;
    float mDownY = 0.0f;
    float mLastY = 0.0f;
};
