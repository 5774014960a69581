/*
 * Shows up to kMaxProfiles profile slots filled from the profile store's named profiles, and makes
 * the marker of the current profile's slot visible. refresh rewrites the slot texts and markers
 * from the store; it runs at construction and again after a slot is picked. A press on a filled
 * slot's text area selects that profile. Delete queues a confirmation dialog on the HUD, and
 * rename is swallowed when there is no current profile; other button names pass up to the caller.
 */
#include "td/Screens/HUDProfiles.h"

#include "td/Screens/HUDConfirmProfileDeletionDialog.h"
#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/TDMap.h"

#include <string>

namespace mn = menu_names;

namespace
{
// Appends the decimal digits of k to prefix, so prefix "p" and 3 give "p3"; the digits are ASCII,
// so each one widens to the same character.
std::u16string numbered(const char16_t* prefix, int k)
{
    std::u16string s = prefix;
    for (char c : std::to_string(k))
        s += static_cast<char16_t>(c);
    return s;
}
} // namespace

HUDProfiles::HUDProfiles(TDMap& map) : map(map)
{
    loadLabelledLayout(mn::kProfilesLayout);
    setText(screen_names::kTextCaption, localized(mn::kProfilesCaption));
    setText(mn::kSelect, localized(mn::kProfilesSelect));
    refresh();
}

void HUDProfiles::refresh()
{
    // Static, so the reference below can bind to an empty list when there is no profile store.
    static const std::vector<std::u16string> none;
    const std::vector<std::u16string>& names = map.profile ? map.profile->namedProfiles : none;
    const std::u16string current = map.profile ? map.profile->currentName : std::u16string();
    for (int k = 1; k <= mn::kMaxProfiles; ++k)
    {
        // Slots past the last named profile show the localized empty label.
        const std::u16string label =
            k <= static_cast<int>(names.size()) ? names[static_cast<size_t>(k - 1)] : localized(mn::kEmptyProfile);
        setText(numbered(mn::kProfileText, k), label);
        if (HUDButtonOver* button = findLabelledButton(numbered(u"p", k)))
        {
            button->labelText = label;
            // The one visible marker is the current profile's.
            button->visible = !current.empty() && label == current && k <= static_cast<int>(names.size());
        }
    }
    // The confirm button shows only once at least one profile exists.
    if (HUDButtonOver* confirm = findLabelledButton(screen_names::kConfirm))
        confirm->visible = !names.empty();
}

void HUDProfiles::mouseDown(float x, float y)
{
    HUDWindow::mouseDown(x, y);
    if (!map.profile)
        return;
    const auto& names = map.profile->namedProfiles;
    // Only filled slots are hit-tested, and no more than kMaxProfiles of them.
    for (int k = 1; k <= static_cast<int>(names.size()) && k <= mn::kMaxProfiles; ++k)
    {
        const TDFrameEntry* slot = findPlaceholder(numbered(mn::kProfileText, k));
        if (!slot)
            continue;
        const auto& r = slot->mRect;
        // The comparisons are strict, so a press exactly on a slot's edge misses.
        if (x > r.x && x < r.x + r.width && y > r.y && y < r.y + r.height)
        {
            const std::u16string name = names[static_cast<size_t>(k - 1)];
            map.profile->selectProfile(name);
            // Redraws the markers so the chosen slot becomes the marked one.
            refresh();
            return;
        }
    }
}

void HUDProfiles::addPointerTargets(PointerTargets& out) const
{
    HUDWindow::addPointerTargets(out);
    if (!map.profile)
        return;
    const size_t count = map.profile->namedProfiles.size();
    // One pointer target at the centre of each filled slot, in the same order as the slots.
    for (int k = 1; k <= static_cast<int>(count) && k <= mn::kMaxProfiles; ++k)
        if (const TDFrameEntry* slot = findPlaceholder(numbered(mn::kProfileText, k)))
            out.push_back({slot->mRect.x + slot->mRect.width * 0.5f, slot->mRect.y + slot->mRect.height * 0.5f});
}

std::u16string HUDProfiles::clickedName(float x, float y)
{
    std::u16string name = HUDWindow::clickedName(x, y);
    // A profile counts only if the store exists and has a non-empty current name.
    const bool hasProfile = map.profile && !map.profile->currentName.empty();
    if (name == mn::kDelete)
    {
        if (hasProfile)
            map.hud->pending.push_back(std::make_unique<HUDConfirmProfileDeletionDialog>(map));
        return {};
    }
    // Renaming needs a profile to rename.
    if (name == screen_names::kRename && !hasProfile)
        return {};
    return name;
}
