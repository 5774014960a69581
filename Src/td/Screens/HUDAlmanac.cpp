/*
 * Builds and drives the almanac window. showTab fills the entry list from the map's records, and
 * select clamps the chosen index, scrolls its cell into view and refreshes the detail texts.
 * render draws the visible cells and the selected entry's enlarged picture. Cell positions come
 * from the list placeholder's rectangle, kColumns, kCell and the shared scroll value, so
 * cellX/cellY, cellAt, addPointerTargets and render all agree on where a cell sits. Pointer input
 * runs through mDrag: a press in the grid arms it, motion past six pixels turns it into a
 * scrolling drag, and a release without a drag counts as a click on a tab or a cell.
 */
#include "td/Screens/HUDAlmanac.h"

#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "td/Data/TDProto.h"
#include "td/Names/AlmanacNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/HUDEnemyCard.h"
#include "td/Screens/ShopUpgrades.h"
#include "td/Screens/TDMap.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace an = almanac_names;

namespace
{
// The text of `key` with each "%d" replaced by the next number.
std::u16string filled(const char16_t* key, std::initializer_list<int> numbers)
{
    // Each number replaces the first "%d" at or after `from`, and `from` then moves past the
    // inserted digits so the next search starts after them. Extra numbers stop the loop at npos,
    // and extra "%d" stay in the text; "L%d r%d" with {2, 150} gives "L2 r150".
    std::u16string text = HUDWindow::localized(key);
    size_t from = 0;
    for (int n : numbers)
    {
        const size_t at = text.find(u"%d", from);
        if (at == std::u16string::npos)
            break;
        // The digits are ASCII, so they are widened character by character into the UTF-16 text.
        const std::string digits = std::to_string(n);
        text.replace(at, 2, std::u16string(digits.begin(), digits.end()));
        from = at + digits.size();
    }
    return text;
}

int rounded(float value)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}
} // namespace

HUDAlmanac::HUDAlmanac(TDMap& map) : map(map)
{
    // Above the in-game menu it may be opened from.
    drawLayer = 1;
    loadLabelledLayout(an::kAlmanacLayout);
    // mList may be null; cellX/cellY then fall back to fixed origins, while cellAt, scrolling,
    // pointer targets and cell drawing are skipped.
    mList = findPlaceholder(an::kList);
    mCell = makeEntry(an::kCell, true);
    mCellSelected = makeEntry(an::kCellSelected, true);
    setText(screen_names::kTextCaption, localized(an::kStrCaption));
    // Filling the first tab also selects entry 0 and sets the detail texts.
    showTab(Tab::Enemies);
}

void HUDAlmanac::showTab(Tab shown)
{
    tab = shown;
    // scroll is reset before select, so the first cell is scrolled from the top.
    entries.clear();
    scroll = 0.0f;
    // Without a profile nothing is met, so every enemy gets an unknown entry, and towers are
    // checked against progress point {0, 0}.
    const std::vector<int> met = map.profile ? map.profile->metEnemies() : std::vector<int>{};
    // The furthest level reached decides which tower lines are open.
    const std::pair<int, int> reached = map.profile ? map.profile->progressPoint() : std::pair<int, int>{0, 0};
    for (const auto& record : map.records())
    {
        // Only records whose parent is -1 get a cell; a tower line's further levels come from its
        // children in towerLevels.
        if (record->parent != -1)
            continue;
        // Every type 0 record is listed and marked known only if its id is among the met enemies;
        // type 1 records are listed only when unlocked and are always known.
        if (tab == Tab::Enemies && record->type == 0)
            entries.push_back({record.get(), std::find(met.begin(), met.end(), record->id) != met.end()});
        else if (tab == Tab::Towers && record->type == 1 &&
                 TDUnlocks::Contains(map.unlocks.unlockedBy, reached.first, reached.second, record->id))
            entries.push_back({record.get(), true});
    }
    // On an empty list this keeps selected at 0 and blanks the texts.
    select(0);
}

void HUDAlmanac::select(size_t index)
{
    // The index is clamped to the last entry: with 10 entries, select(12) picks 9.
    selected = entries.empty() ? 0 : std::min(index, entries.size() - 1);
    // Restarting the timer restarts the selected unit's animation.
    timer = 0.0f;
    // The selected cell is scrolled into the grid.
    if (mList && !entries.empty())
    {
        // This is the row's top in grid coordinates. Index 9 is in row 2, so top is 248 and the
        // bottom is 372; with a 300-pixel grid at scroll 0, the bottom passes 300 and the grid
        // scrolls to 72.
        const float top = static_cast<float>(selected / kColumns) * kCell;
        if (top < scroll)
            scrollTo(top);
        else if (top + kCell > scroll + mList->mRect.height)
            scrollTo(top + kCell - mList->mRect.height);
    }
    refreshTexts();
}

void HUDAlmanac::refreshTexts()
{
    // With no entries, all four detail fields are cleared.
    if (entries.empty())
    {
        setText(an::kName, {});
        setText(an::kAbout, {});
        setText(an::kInfo, {});
        setText(an::kStats, {});
        return;
    }
    const Entry& entry = entries[selected];
    const TDProto& record = *entry.record;
    const char* prefix = tab == Tab::Enemies ? an::kUnitPrefix : an::kTowerPrefix;
    // An unmet enemy shows only the unknown name, with no description or numbers.
    if (!entry.known)
    {
        setText(an::kName, localized(an::kStrUnknown));
        setText(an::kAbout, {});
        setText(an::kInfo, {});
        setText(an::kStats, {});
        return;
    }
    setText(an::kName, HUDEnemyCard::kindText(prefix, record.id, an::kNameSuffix));
    setText(an::kAbout, HUDEnemyCard::kindText(prefix, record.id, an::kAboutSuffix));
    if (tab == Tab::Enemies)
    {
        setText(an::kInfo, HUDEnemyCard::kindText(an::kUnitPrefix, record.id, an::kCounterSuffix));
        setText(an::kStats, HUDEnemyCard::statsLine(record));
    }
    else
    {
        // towerLevels returns the per-level lines and fills strengths through its reference.
        std::u16string strengths;
        setText(an::kInfo, towerLevels(record, strengths));
        setText(an::kStats, strengths);
    }
}

std::u16string HUDAlmanac::towerLevels(const TDProto& line, std::u16string& strengths) const
{
    // The line's levels as the player builds them: the sheets' numbers after the bought upgrades.
    ShopUpgrades* bought = map.profile ? ShopUpgrades::forMap(map) : nullptr;
    // The line record itself is level 1, and its children follow as levels 2, 3 and so on.
    std::vector<const TDProto*> levels{&line};
    for (const TDProto& child : line.children)
        levels.push_back(&child);
    std::u16string text;
    bool shooter = false, flyers = false, poison = false, fire = false, slow = false;
    int splash = 0;
    for (size_t k = 0; k < levels.size(); ++k)
    {
        // Each level is copied, so applying upgrades never changes the map's own records.
        TDProto record = *levels[k];
        if (bought)
            bought->set.applyUpgradesToRecord(record);
        // Both values must be positive, which also keeps the division by cooldown below from
        // dividing by zero.
        const bool shoots = record.strength > 0.0f && record.cooldown > 0.0f;
        if (!text.empty())
            text += u"\n";
        const int level = static_cast<int>(k) + 1;
        // The sheet's "r" is the range's diameter.
        const int range = rounded(record.r * 0.5f);
        // The second number is damage per second: strength 20 with cooldown 0.5 shows 40.
        text += shoots ? filled(an::kStrTowerLevel,
                                {level, rounded(record.strength / record.cooldown), range, rounded(record.cost)})
                       : filled(an::kStrTowerLevelQuiet, {level, range, rounded(record.cost)});
        // Levels that do not shoot add no strengths.
        if (!shoots)
            continue;
        shooter = true;
        flyers = flyers || record.air;
        poison = poison || record.dot;
        fire = fire || record.firesplash;
        slow = slow || record.stun;
        // Shells fired at the ground burst over their ammunition's radius.
        if (const TDProto* ammo = record.ammoid != 0 ? map.ammoRecord(record.ammoid) : nullptr; ammo && !record.air)
            splash = std::max(splash, rounded(ammo->r));
    }
    strengths.clear();
    // If no level shoots, strengths stays empty.
    if (!shooter)
        return text;
    // The flyers or ground-only note always comes first, and each further strength is appended
    // after a comma.
    strengths = localized(flyers ? an::kStrFlyers : an::kStrGroundOnly);
    if (splash > 0)
        strengths += u", " + filled(an::kStrSplash, {splash});
    if (poison)
        strengths += u", " + localized(an::kStrPoison);
    if (fire)
        strengths += u", " + localized(an::kStrFire);
    if (slow)
        strengths += u", " + localized(an::kStrSlow);
    return text;
}

float HUDAlmanac::cellX(size_t index) const
{
    // The centre is left + kCell * (column + 0.5) + offsetX; index 5 is in column 1, so it sits at
    // left + 186 + offsetX.
    const float left = mList ? mList->mRect.x : 40.0f;
    return left + kCell * (static_cast<float>(index % kColumns) + 0.5f) + offsetX;
}

float HUDAlmanac::cellY(size_t index) const
{
    const float top = mList ? mList->mRect.y : 150.0f;
    // Subtracting scroll moves rows up as the grid scrolls down.
    return top + kCell * (static_cast<float>(index / kColumns) + 0.5f) - scroll + offsetY;
}

int HUDAlmanac::cellAt(float x, float y) const
{
    // Points outside the grid rectangle return -1, so cells scrolled out of view cannot be
    // clicked.
    if (!mList || x < mList->mRect.x || x >= mList->mRect.x + mList->mRect.width || y < mList->mRect.y ||
        y >= mList->mRect.y + mList->mRect.height)
        return -1;
    // Each cell's half-size bounds are inclusive, so a point on a shared edge goes to the lower
    // index first.
    for (size_t k = 0; k < entries.size(); ++k)
        if (std::fabs(x - cellX(k)) <= kCell * 0.5f && std::fabs(y - cellY(k)) <= kCell * 0.5f)
            return static_cast<int>(k);
    return -1;
}

float HUDAlmanac::maxScroll() const
{
    // With 10 entries there are 3 rows, or 372 pixels; a 300-pixel grid then allows at most 72
    // pixels of scroll. Content shorter than the grid gives 0.
    const float rows = std::ceil(static_cast<float>(entries.size()) / static_cast<float>(kColumns));
    return std::max(0.0f, rows * kCell - (mList ? mList->mRect.height : 0.0f));
}

void HUDAlmanac::scrollTo(float value)
{
    // Every scroll change goes through here, which keeps scroll between 0 and maxScroll.
    scroll = std::clamp(value, 0.0f, maxScroll());
}

void HUDAlmanac::mouseDown(float x, float y)
{
    HUDWindow::mouseDown(x, y);
    // A press anywhere inside the grid rectangle arms the drag, even over empty space.
    if (cellAt(x, y) >= 0 || (mList && y >= mList->mRect.y && y < mList->mRect.y + mList->mRect.height &&
                              x >= mList->mRect.x && x < mList->mRect.x + mList->mRect.width))
    {
        mDrag = 1;
        mDownY = mLastY = y;
    }
}

void HUDAlmanac::mouseMove(float x, float y)
{
    HUDWindow::mouseMove(x, y);
    if (mDrag == 0)
        return;
    // A few pixels of shake are still a click.
    if (mDrag == 1 && std::fabs(y - mDownY) > 6.0f)
        mDrag = 2;
    if (mDrag == 2)
        scrollTo(scroll - (y - mLastY));
    // mLastY is updated on each move, so the scroll follows each move's delta; moving the pointer
    // down lowers scroll.
    mLastY = y;
}

void HUDAlmanac::mouseUp(float x, float y)
{
    HUDWindow::mouseUp(x, y);
    // Releasing a drag never selects or switches tabs.
    const bool dragged = mDrag == 2;
    mDrag = 0;
    if (dragged)
        return;
    // The dispatcher has played the click's sound already.
    std::u16string name;
    // If several visible buttons are hit, the last one in the list wins.
    for (const auto& button : labelledButtons)
        if (button->visible && button->hitTest(x, y))
            name = button->name;
    // Clicking the tab that is already open does nothing, so its scroll and selection are kept.
    if (name == an::kEnemiesTab && tab != Tab::Enemies)
        showTab(Tab::Enemies);
    else if (name == an::kTowersTab && tab != Tab::Towers)
        showTab(Tab::Towers);
    else if (const int cell = cellAt(x, y); cell >= 0)
    {
        playSound(screen_names::kSoundSimple);
        select(static_cast<size_t>(cell));
    }
}

// A positive delta scrolls up by that many pixels, and scrollTo clamps the result.
void HUDAlmanac::mouseWheel(int delta)
{
    // One notch (120) is about a row.
    scrollTo(scroll - static_cast<float>(delta));
}

void HUDAlmanac::addPointerTargets(PointerTargets& out) const
{
    HUDWindow::addPointerTargets(out);
    if (!mList)
        return;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        const float y = cellY(k);
        // Only cells whose centre lies within the grid's vertical range become pointer targets.
        if (y >= mList->mRect.y && y <= mList->mRect.y + mList->mRect.height)
            out.push_back({cellX(k), y});
    }
}

void HUDAlmanac::render(render::Graphics& graphics)
{
    // The base layout is drawn first, so the underline and the cells appear on top of it.
    HUDWindow::render(graphics);
    // The open tab is underlined in gold.
    const std::u16string_view open = tab == Tab::Enemies ? an::kEnemiesTab : an::kTowersTab;
    for (const auto& button : labelledButtons)
        if (const TDFrameEntry* image = button->current(); button->name == open && image)
        {
            // The underline is inset 16 pixels on each side of the tab's current picture, 2 pixels
            // below it and 5 pixels tall.
            graphics.SetColor(0.95f, 0.76f, 0.25f, 1.0f);
            graphics.FillRect(image->mRect.x + 16.0f, image->mRect.y + image->mRect.height + 2.0f,
                              image->mRect.width - 32.0f, 5.0f);
        }
    // The colour is reset to white before anything else is drawn.
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (!mList)
        return;
    const float top = mList->mRect.y;
    const float bottom = top + mList->mRect.height;
    for (size_t k = 0; k < entries.size(); ++k)
    {
        const float cx = cellX(k);
        const float cy = cellY(k);
        // Cells cut by the grid's edges are left out rather than drawn over the frame.
        if (cy - kCell * 0.5f < top - 1.0f || cy + kCell * 0.5f > bottom + 1.0f)
            continue;
        const TDFrameEntry* cell = k == selected ? mCellSelected.get() : mCell.get();
        if (cell && cell->mImage)
        {
            graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
            auto d = graphics.DrawImage(*cell->mImage).Transformed(1.0f, 1.0f).Translate(cx, cy);
            d->alignX = 2;
            d->alignY = 2;
        }
        // Only the selected cell animates with timer; the others are drawn at time 0, and the last
        // flag is set for unknown entries.
        HUDEnemyCard::drawUnit(graphics, *entries[k].record, k == selected ? timer : 0.0f, cx, cy, kCell * 0.6f,
                               kCell * 0.6f, 1.5f, !entries[k].known);
    }
    if (entries.empty())
        return;
    // The picture placeholder is optional; the selected unit fills 90 percent of its box at a
    // larger scale.
    if (const TDFrameEntry* box = findPlaceholder(an::kPicture))
        HUDEnemyCard::drawUnit(graphics, *entries[selected].record, timer, box->mRect.x + box->mRect.width * 0.5f,
                               box->mRect.y + box->mRect.height * 0.5f, box->mRect.width * 0.9f,
                               box->mRect.height * 0.9f, 3.0f, !entries[selected].known);
}
