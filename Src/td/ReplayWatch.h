// Watching a replay in the window ("kv --replay FILE", or the level list's and the
// result window's buttons): the replay's level opens as its play started, its
// commands reach the level at their ticks, and the player's own input is held back
// except the pause and speed keys (and the result window's buttons, which end the
// watch), so the play runs as it was recorded with the normal view, sound and
// effects. The current profile is put back as it was when the watch ends: watching
// earns nothing.
#pragma once

#include "td/Sim/Replay.h"
#include "td/Sim/ReplayPlayer.h"

#include <memory>
#include <string>

namespace render
{
class BMFont;
class Graphics;
}
namespace tinyxml2
{
class XMLDocument;
}
namespace widget
{
struct InputEvent;
}
class TDMap;

class ReplayWatch
{
public:
    explicit ReplayWatch(Replay replay);
    ~ReplayWatch();
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    // Opens the replay's level on the map, seeded and stocked as the play started.
    void start(TDMap& map);
    // At the start of every frame: the commands due at the level's tick (also those
    // the paused world waits for, such as the answer to a gem offer); past the
    // replay's end, or after a command that is not legal, the world stands still.
    void beforeFrame(TDMap& map);
    // Whether the player's input reaches the map: the pause and speed keys, and the
    // pointer once the result window is up.
    bool letsThrough(const widget::InputEvent& event, const TDMap& map) const;
    // The "Replay" label over the HUD.
    void drawLabel(render::Graphics& graphics, render::BMFont* font) const;
    // Puts the profile back as it was before the replay played.
    void restoreProfile();

private:
    Replay mReplay;
    ReplayPlayer mPlayer{mReplay};
    bool mReported = false;
    std::u16string mLabel;
    std::unique_ptr<tinyxml2::XMLDocument> mSavedProfile;
};
