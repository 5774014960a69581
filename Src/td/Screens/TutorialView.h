// The tutorial's side in the screens: it carries out the tutorial's commands on the
// level controller (speed, locks, gold, gems, spells, gem drops), draws the shown
// step as layers of "td/data/tutorial" over every screen, and runs the skip button
// with its confirmation. The game window creates one and plugs it into the map's hooks.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/TextLayer.h"
#include "td/Names/MenuNames.h"
#include "td/Progress/TutorialHost.h"
#include "td/Sim/LevelCommand.h"
#include "td/Screens/PointerTargets.h"
#include "td/Screens/TutorialButton.h"

#include <functional>
#include <memory>
#include <set>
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
class TDMap;
class TDSpot;
class TDTutorial;

class TutorialView : public TutorialHost
{
public:
    static constexpr const char16_t* kFont = menu_names::kTutorialFont;

    // The step's layers hang under `root`, which the level controller draws over the
    // screens and under the modal windows (the skip question among them).
    TutorialView(TDMap& map, TDTutorial& tutorial);
    ~TutorialView() override;

    // --- Hooks the level controller and the game window call -----------------------
    void pointerHook(float x, float y);
    // At every left button up, before the click dispatcher; never consumes the click.
    void clickHook(float x, float y);
    // The skip button's centre while it shows (a target of the d-pad).
    void addPointerTargets(PointerTargets& out) const;
    void update(float dt);
    // Level load: the tutorial's per-level reset, then the drop override the profile keeps.
    void resetLevel();
    // While the tutorial allows a single spot, only that spot's menu opens.
    bool spotAllowed(const TDSpot& spot) const;
    // A window that stops the level (the in-game menu, the unlock message) hides the
    // step and its skip button until it closes.
    void suspend();
    void resume();
    // The player left the level for the menus: its step goes from the screen.
    void leaveLevel();
    // The language changed: the skip button's label and the shown step's texts follow.
    void relocalize();
    // The skip button was hit: open the confirmation.
    void askSkip();
    void draw(render::Graphics& graphics);

    // --- TutorialHost ------------------------------------------------------------------
    int currentEpisode() const override;
    int currentLevel() const override;
    void setGameSpeed(float speed) override;
    float gameSpeed() const override;
    void restrictionsChanged() override;
    void setDropChanceOverride(float v) override;
    void addGems(int n) override;
    void addMoney(int n) override;
    void resetSpells() override;
    void showStep(const TutorialStep& step) override;
    void hideStep() override;

    // What is on screen (tests read it).
    const std::vector<std::unique_ptr<layer::ImageLayer>>& pictureLayers() const { return mPictures; }
    const std::vector<std::unique_ptr<layer::TextLayer>>& textLayers() const { return mTexts; }
    bool attached() const { return mAttached; }

    layer::Layer root;
    layer::Layer imageRoot;
    layer::Layer textRoot;
    std::unique_ptr<TutorialButton> skipButton;

private:
    // The tutorial changes the level played through its commands, so that they are
    // logged; false when no level is played.
    bool give(const LevelCommand& command);
    void buildSkipButton();
    // Keeps the gem step's arrow on the first lying gem.
    void followGem();

    TDMap& mMap;
    TDTutorial& mTutorial;
    layer::Layer* mParent = &root;
    std::shared_ptr<file::ImageContainer> mLayout;
    std::vector<std::unique_ptr<layer::ImageLayer>> mPictures;
    std::vector<std::unique_ptr<layer::TextLayer>> mTexts;
    std::unique_ptr<render::Image> mSkipNormal;
    std::unique_ptr<render::Image> mSkipOver;
    resource::Handle<render::BMFont> mFont;
    std::set<std::u16string> mReportedPlaces;
    bool mAttached = false;
    // A step about the dropped gem: its arrow moves so that its tip stays on the lying gem.
    layer::ImageLayer* mGemArrow = nullptr;
    float mArrowTipX = 0.0f; // the tip relative to the arrow picture's top left
    float mArrowTipY = 0.0f;
    // The skip question is open: the step stays on screen under it.
    bool mAskingSkip = false;
};
