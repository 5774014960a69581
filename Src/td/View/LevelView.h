// Draws a level: the background layout named by the level's artwork, the build
// spots with their marker icons, the selection marker, towers and ground units
// sorted by their y, projectiles, flyers with their shadows above them, health
// bars, gems, the effects of LevelEffects, popups and the wave markers.
// Per frame it fills member lists that keep their capacity, so drawing
// allocates nothing per object.
#pragma once

#include "td/Sprites/TDFrameEntry.h"
#include "td/View/LevelEffects.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace file
{
class FileContainer;
class ImageContainer;
} // namespace file
namespace render
{
class Font;
class FontBase;
class Graphics;
class Image;
class Render;
} // namespace render

class TDLevel;
class TDSpot;
class TDSpriteSet;
class TDTower;
class TDUnit;
class TMobShader;

class LevelView
{
public:
    // A spot's clickable frame and what it was built from.
    struct SpotFrame
    {
        TDFrameEntry frame;
        // What the frame was built from: the spot's place and image name (a bought
        // spot changes it). The frame is rebuilt when they change.
        float x = 0.0f, y = 0.0f;
        std::string imageName;
        // Marker icons with their centres.
        struct Icon
        {
            const render::Image* image = nullptr;
            float x = 0.0f, y = 0.0f;
        };
        std::vector<Icon> icons;
    };

    // The health bar's size in pixels.
    static constexpr float kBarWidth = 30.0f;
    static constexpr float kBarHeight = 4.0f;
    // A flyer's shadow lies this far to the side it faces and below it.
    static constexpr float kShadowSide = 5.0f;
    static constexpr float kShadowBelow = 15.0f;
    // A spot frame without a picture still takes clicks over this size.
    static constexpr float kSpotSize = 60.0f;

    LevelView();
    ~LevelView();
    LevelView(const LevelView&) = delete;
    LevelView& operator=(const LevelView&) = delete;

    // Pictures opened by data name (background layers, the income icon) load
    // through render from files (the file manager unless set); without a render
    // the entries keep their rectangles and draw nothing.
    void setRender(render::Render* render) { mRender = render; }
    void setFiles(file::FileContainer* files) { mFiles = files; }
    // Texts of popups and wave markers; none: no text is drawn.
    void setFont(render::Font* font) { mFont = font; }
    // The wave marker's label for the seconds left ("game_incoming" at 0, else
    // "game_nextwave" with the number); asked again only when the number changes.
    void setWaveLabel(std::function<std::u16string(int)> label) { mWaveLabel = std::move(label); mLabelSeconds = -1; }
    // The unit shader; units then get their hit flash and freeze tint through "color2".
    void setMobShader(TMobShader* shader) { mMobShader = shader; }

    // After a level has loaded: opens its background layout, builds the spot
    // frames and their icons, and prepares and clears the effects.
    void load(const TDLevel& level);
    // Draws the level in the order described at the top. A level loaded since
    // (another artwork, other spots, a bought spot) is taken in first, so a
    // restart inside the level's update needs no call of load.
    void draw(render::Graphics& graphics, const TDLevel& level);

    LevelEffects& effects() { return mEffects; }
    const LevelEffects& effects() const { return mEffects; }
    const std::vector<std::unique_ptr<TDFrameEntry>>& background() const { return mBackground; }
    const std::vector<std::unique_ptr<SpotFrame>>& spotFrames() const { return mSpots; }
    // The frame of the spot at this index of the level's spots, or none.
    const TDFrameEntry* spotFrame(size_t index) const;

    // The order background entries and spot frames are drawn in: by order key,
    // then by their place in the list.
    static void SortFrames(std::vector<std::unique_ptr<TDFrameEntry>>& frames);

private:
    struct Item
    {
        float y = 0.0f;
        uint32_t seq = 0;
        const void* object = nullptr;
        bool tower = false;
    };
    struct Bar
    {
        float x = 0.0f, y = 0.0f, fraction = 0.0f;
    };

    // The effects and the pictures every level shares (wave marker, gem shadow, lob set).
    void prepare();
    void loadBackground(const TDLevel& level);
    void buildSpots(const TDLevel& level);
    void syncSpots(const TDLevel& level);
    void setSpotImage(SpotFrame& s, const TDSpot& spot);
    const render::Image* pictureByPath(const std::string& name);
    const render::Image* shadowPicture(const std::string& name);

    void drawBackground(render::Graphics& g);
    void drawSpots(render::Graphics& g, const TDLevel& level);
    void drawUnit(render::Graphics& g, const TDUnit& unit, bool withShadow);
    void drawTower(render::Graphics& g, const TDTower& tower);
    void drawBullets(render::Graphics& g, const TDLevel& level);
    void drawGems(render::Graphics& g, const TDLevel& level);
    void drawBars(render::Graphics& g);
    void drawWaveLabel(render::Graphics& g, float centreX, float markerTop, float markerBottom);
    void drawWaveHints(render::Graphics& g, const TDLevel& level);
    static void SortItems(std::vector<Item>& items);

    LevelEffects mEffects;
    render::Render* mRender = nullptr;
    file::FileContainer* mFiles = nullptr;
    render::Font* mFont = nullptr;
    TMobShader* mMobShader = nullptr;
    std::function<std::u16string(int)> mWaveLabel;
    int mLabelSeconds = -1;
    std::u16string mLabel;

    bool mPrepared = false;
    std::string mArtFolder;
    std::unique_ptr<file::ImageContainer> mBackgroundFolder;
    std::vector<std::unique_ptr<TDFrameEntry>> mBackground;
    std::vector<std::unique_ptr<SpotFrame>> mSpots;
    // Pictures loaded by data name, kept while the view lives.
    std::vector<std::pair<std::string, std::unique_ptr<render::Image>>> mLoaded;
    std::vector<std::pair<std::string, const render::Image*>> mShadows;
    const render::Image* mWaveHint = nullptr;
    const render::Image* mShadowGem = nullptr;
    TDSpriteSet* mLobSet = nullptr;

    std::vector<Item> mGround;
    std::vector<Item> mUpper;
    std::vector<Bar> mBars;
};
