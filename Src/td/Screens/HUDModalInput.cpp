/*
 * Collects a profile name in a modal window: the text starts as the current profile's name when
 * the map is in the rename state, or as a numbered default for a new profile. Typed characters and
 * backspace edit the text. Each edit copies it into the map's typedName and shows the button at
 * index 1 only while the name is non-empty and not already taken. On ok the window renames or
 * creates the profile, closes itself and moves the map on to the screen recorded in
 * afterNameInput. Cancel while renaming goes back to the profile list.
 */
#include "td/Screens/HUDModalInput.h"

#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "td/Names/MenuNames.h"
#include "td/Names/ScreenNames.h"
#include "td/Screens/TDMap.h"

#include <string>

namespace mn = menu_names;
namespace sn = screen_names;

HUDModalInput::HUDModalInput(TDMap& map) : map(map)
{
    drawLayer = 1;
    loadLabelledLayout(mn::kModalLayout);
    // The mode is fixed here from the map's state; a later change of screenState does not switch
    // it.
    renaming = map.screenState == ScreenState::ProfileRenameInput;
    inputFont = loadFont(mn::kInputFont);
    if (renaming)
        text = map.profile ? map.profile->currentName : std::u16string();
    else
    {
        // "Player" and the number the new profile gets, counting the built-in entry.
        const size_t count = 1 + (map.profile ? map.profile->namedProfiles.size() : 0);
        // With two named profiles, count is 3, so the text is the localized default followed by
        // "3"; the digits are ASCII, so widening each char gives the same character.
        text = localized(mn::kDefaultPlayer);
        for (char c : std::to_string(count))
            text += static_cast<char16_t>(c);
        // A long localized prefix is cut to the limit that charTyped also enforces, and this cut
        // can drop the digits.
        if (text.size() > static_cast<size_t>(mn::kMaxNameLength))
            text.resize(mn::kMaxNameLength);
    }
    setText(sn::kTextCaption, localized(mn::kProfileEditCaption));
    // Publishes the starting text to the map and sets the button's visibility before the first
    // frame.
    changed();
}

bool HUDModalInput::accepts(char16_t ch) const
{
    // Controls, spaces, formatting (direction marks, joiners) and surrogate halves:
    // none of them make a name the list can show or the profiles file can keep.
    if (ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || ch == u' ' || ch == 0xA0 || ch == 0xFEFF || ch == 0xFFFE ||
        ch == 0xFFFF)
        return false;
    if ((ch >= 0x2000 && ch <= 0x200F) || (ch >= 0x2028 && ch <= 0x202F) || (ch >= 0x2060 && ch <= 0x206F))
        return false;
    if (ch >= 0xD800 && ch <= 0xDFFF)
        return false;
    // With no font loaded, every character that passes the range checks is accepted; with a font,
    // only characters it has a glyph for.
    const render::BMFont* f = inputFont.Get();
    return !f || f->HasGlyph(ch);
}

void HUDModalInput::charTyped(char16_t ch)
{
    // At the length limit further characters are dropped, but changed still runs so the map's copy
    // stays in step.
    if (text.size() < static_cast<size_t>(mn::kMaxNameLength) && accepts(ch))
        text += ch;
    changed();
}

void HUDModalInput::keyPressed(int key)
{
    if (key == mn::kBackspace && !text.empty())
        text.pop_back();
    changed();
}

// Valid means non-empty and equal to none of the named profiles; without a profile store any
// non-empty name passes, and when renaming an unchanged name that is listed counts as taken.
bool HUDModalInput::isValidNewName() const
{
    if (text.empty())
        return false;
    if (!map.profile)
        return true;
    for (const std::u16string& name : map.profile->namedProfiles)
        if (name == text)
            return false;
    return true;
}

void HUDModalInput::changed()
{
    map.typedName = text;
    // The size check keeps a layout with fewer labelled buttons from being indexed out of range.
    if (labelledButtons.size() > 1)
        labelledButtons[1]->visible = isValidNewName();
}

void HUDModalInput::render(render::Graphics& graphics)
{
    HUDWindow::render(graphics);
    const TDFrameEntry* place = findPlaceholder(mn::kInput);
    // Nothing more is drawn if the layout lacks the input placeholder, the text is empty or the
    // font failed to load.
    if (!place || text.empty() || !inputFont.Get())
        return;
    graphics.SetFont(inputFont.Get());
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    auto d = graphics.DrawText(text).Transformed(1.0f, 1.0f);
    // The anchor is 10 units in from the placeholder's left edge at its vertical middle, both
    // shifted by the window's offset.
    placeAboutCentre(d, place->mRect.x + offsetX + 10.0f, place->mRect.y + offsetY + place->mRect.height * 0.5f,
                     scale);
    d->alignX = 0;
    d->alignY = 2;
}

std::u16string HUDModalInput::clickedName(float x, float y)
{
    const std::u16string name = HUDWindow::clickedName(x, y);
    // Cancel is handled here only while renaming; for a new profile the name is returned to the
    // caller.
    if (name == sn::kCancel && renaming)
    {
        TDMap& m = map; // this window is destroyed by the next call
        m.typedName.clear();
        m.hud->closeTop();
        m.screenState = ScreenState::ProfileList;
        return {};
    }
    if (name != sn::kOk)
        return name;
    // An invalid name swallows the ok click and leaves the window open.
    if (!isValidNewName())
        return {};
    // The name is copied before the profile call and the closing steps that follow.
    const std::u16string typed = map.typedName;
    if (map.profile)
    {
        if (renaming)
            map.profile->renameProfile(typed);
        else
            map.profile->createProfile(typed);
    }
    TDMap& m = map; // this window is destroyed by the next line
    m.hud->closeTop();
    // typedName is cleared through the saved reference because the window no longer exists.
    m.typedName.clear();
    // Going on to the main menu or the shop first closes one more window under this one; any other
    // target only sets the profile list state.
    if (m.afterNameInput == sn::kReturnMmenu)
    {
        m.hud->closeTop();
        m.hud->openEpisodeSelect();
    }
    else if (m.afterNameInput == sn::kShop)
    {
        m.hud->closeTop();
        m.hud->openShop(false);
        m.shopReturnTarget = sn::kReturnMmenu;
    }
    else
        m.screenState = ScreenState::ProfileList;
    // The window now on top rebuilds itself, so a profile list shows the new or renamed entry.
    if (HUDWindow* top = m.hud->top())
        top->refresh();
    return {};
}
