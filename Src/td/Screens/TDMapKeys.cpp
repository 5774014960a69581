// The map's side of the d-pad and of the keys that stand for a click: each one
// finds what the mouse would click and clicks or points at it, so the pad, the
// keyboard and the mouse share one path through every screen.
#include "td/Screens/TDMap.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Screens/TutorialView.h"

void TDMap::pointerTargets(PointerTargets& out) const
{
    out.clear();
    if (const HUDWindow* window = hud->top())
    {
        window->addPointerTargets(out);
        return;
    }
    if (!levelLoaded || screenState != ScreenState::Playing)
        return;
    if (tutorialView)
        tutorialView->addPointerTargets(out);
    if (contextMenu && contextMenu->state != TDContextMenu::Closing)
    {
        for (const TDContextMenu::MenuButton& button : contextMenu->buttons)
            out.push_back({button.x, button.y});
        if (contextMenu->modeButton)
            out.push_back({contextMenu->modeX, contextMenu->modeY});
    }
    for (const auto& spot : spots)
        if (!spot->tower)
            out.push_back({spot->x, spot->y});
    // A tower is hit from 60 above its foot to 32 below: its middle.
    for (const auto& tower : towers)
        out.push_back({tower->x, tower->y - 14.0f});
    // The marker picture lies right of and below its point unless turned to stay on screen.
    constexpr float kHalfMarker = 32.0f;
    for (const WaveHintMarker& marker : waveHint.markers)
        out.push_back({static_cast<float>(marker.x) + (marker.extendLeft ? -kHalfMarker : kHalfMarker),
                       static_cast<float>(marker.y) + (marker.extendUp ? -kHalfMarker : kHalfMarker)});
    hud->addPointerTargets(out);
}

void TDMap::jumpPointer(int dx, int dy)
{
    PointerTargets targets;
    pointerTargets(targets);
    // Before the first move the pointer is taken to be in the middle of the screen.
    const float fromX = pointerX < 0.0f ? 512.0f : pointerX;
    const float fromY = pointerY < 0.0f ? 384.0f : pointerY;
    const int next = NextPointerTarget(targets, fromX, fromY, dx, dy);
    if (next < 0)
        return;
    const PointerTarget& target = targets[static_cast<size_t>(next)];
    base::LogClassF("Pointer jumps to (%d, %d)\n", static_cast<int>(target.x), static_cast<int>(target.y));
    if (movePointer)
        movePointer(target.x, target.y);
    else
        pointerMove(target.x, target.y);
}

void TDMap::callNextWave()
{
    // The tutorial's lock leaves the wave marker to the player only at 0 and 3.
    const bool markerFree = interfaceLock == 0 || interfaceLock == 3;
    if (!markerFree || waveHint.markers.empty())
        return;
    const WaveHintMarker& marker = waveHint.markers.front();
    constexpr float kInside = 32.0f;
    const float x = static_cast<float>(marker.x) + (marker.extendLeft ? -kInside : kInside);
    const float y = static_cast<float>(marker.y) + (marker.extendUp ? -kInside : kInside);
    if (apply(level_cmd::CallWave{x, y}))
        base::LogClassF("HUD: wave called early by key\n");
}

void TDMap::armNextSpell(int step)
{
    const int count = static_cast<int>(hud->spellButtons.size());
    if (hud->blockSpells || count == 0)
        return;
    int index = hud->armedSpell;
    for (int tried = 0; tried < count; ++tried)
    {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        const HUDSpellButton& button = *hud->spellButtons[static_cast<size_t>(index)];
        if (button.visible && !button.cooling)
        {
            hud->armedSpell = index;
            base::LogClassF("HUD: spell %d armed by key\n", index);
            return;
        }
    }
}
