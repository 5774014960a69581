// The markers that count down to the next group at each of its spawn points. The
// view draws "ui/wave_hint" (set "td/ui") at each marker with the label built from
// secondsLeft: "game_incoming" at 0, else "game_nextwave" with the number.
#pragma once

#include <vector>

struct WaveHintMarker
{
    int x = 0; // spawn point clamped to [0, 1024] x [0, 760], truncated
    int y = 0;
    bool extendLeft = false; // x > 512: the marker lies left of its position
    bool extendUp = false;   // y > 700: the marker lies above its position
};

class WaveHint
{
public:
    static constexpr const char* kImage = "ui/wave_hint";
    static constexpr const char* kSpriteSet = "td/ui";

    void clear() { markers.clear(); }
    bool shown() const { return !markers.empty(); }
    void addMarker(float x, float y);

    std::vector<WaveHintMarker> markers;
    float hintTime = 0.0f;
};
