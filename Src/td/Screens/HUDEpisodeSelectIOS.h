// The episode list: a swiped carousel of episode pictures with locks for the
// episodes the player's stars do not open yet, "new" badges, arrows, and the
// play button that fades out while the carousel moves.
#pragma once

#include "td/Screens/EpisodeCarousel.h"
#include "td/Screens/HUDWindow.h"

#include <memory>
#include <vector>

class TDMap;
class SelectProgress;

class HUDEpisodeSelectIOS : public HUDWindow
{
public:
    enum PlayFade
    {
        Visible,
        FadingOut,
        Hidden,
        FadingIn,
    };

    explicit HUDEpisodeSelectIOS(TDMap& map);
    ~HUDEpisodeSelectIOS() override;

    void render(render::Graphics& graphics) override;
    void update(float dt) override;
    void mouseMove(float x, float y) override;
    void mouseDown(float x, float y) override;
    void mouseUp(float x, float y) override;
    // The episode to open (the current one when it is available and "play" or the
    // middle picture was clicked), or -1; the arrows move the carousel here.
    int hitIndex(float x, float y) const override;

    TDMap& map;
    EpisodeCarousel carousel;
    PlayFade playFade = Visible;
    float playAlpha = 1.0f;
    bool pressOnNothing = false;
    bool pressed = false;

private:
    // The visible plain button under the point, without the click sound.
    const TDButtonFrame* buttonAt(float x, float y) const;
    void showTitle(int index);
    void refreshArrows();
    std::unique_ptr<TDFrameEntry> mLock;
    std::unique_ptr<TDFrameEntry> mBadge;
    std::vector<std::unique_ptr<TDFrameEntry>> mPictures;
};
