// The base of every screen: a flat window built from one layered layout (image
// entries, plain buttons, named text placeholders), with a text list drawn into
// the placeholders. Two loaders: the plain one (every picture under "button" is
// a plain button) and the labelled one (every group under "button" is a
// HUDButtonOver with its own label). A window ends either by HUD::closeTop or
// by clearing `alive`, after which the HUD calls onClose and destroys it.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Render/TextFit.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "td/Names/TextPlaces.h"
#include "td/Screens/PointerTargets.h"
#include "td/Screens/HUDButtonOver.h"
#include "td/Sprites/TDButtonFrame.h"
#include "td/Sprites/TDFrameEntry.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace file
{
class ImageContainer;
}
namespace render
{
class Graphics;
class Render;
} // namespace render

class HUDWindow
{
public:
    HUDWindow();
    HUDWindow(const HUDWindow&) = delete;
    HUDWindow& operator=(const HUDWindow&) = delete;

    virtual void render(render::Graphics& graphics);
    // The layout's visible pictures, each about its centre at the window's scale.
    void renderImages(render::Graphics& graphics);
    // A text centred on (cx, cy), fitted to its box by the one rule of every text
    // place (render::FitText: shrink, then wrap at spaces), then scaled by
    // windowScale about the screen centre.
    static void drawCentredText(render::Graphics& graphics, render::BMFont* font, const std::u16string& text,
                                float cx, float cy, const render::TextBox& box, float windowScale = 1.0f);
    // The box of a fixed text place, with its smallest size.
    static render::TextBox placeBox(const text_places::Box& box)
    {
        return render::MakeTextBox(box.width, box.height, box.scale);
    }
    virtual void update(float dt);
    virtual void refresh() {}
    virtual void reserved() {}
    virtual void onClose() {}
    virtual void mouseMove(float x, float y);
    virtual void mouseUp(float x, float y);
    virtual void mouseDown(float x, float y);
    virtual void mouseWheel(int delta) { (void)delta; }
    virtual void charTyped(char16_t ch) { (void)ch; }
    virtual void keyPressed(int key) { (void)key; }
    // The first button (visible or not) whose rectangle holds the point; -1 if none.
    virtual int hitIndex(float x, float y) const;
    // The first visible plain button (or, in a labelled window, labelled button)
    // under the point, after the sound "simple"; empty when none.
    virtual std::u16string clickedName(float x, float y);
    // The centres of what can be clicked in the window, for the d-pad and arrow
    // keys: the visible buttons (the labelled ones in a labelled window).
    virtual void addPointerTargets(PointerTargets& out) const;
    virtual ~HUDWindow();

    // Plain loader. False (and one log line) when the layout does not open.
    bool loadLayout(const std::u16string& path);
    // Labelled-button loader (main menu, in-game menu, modal windows, profiles).
    bool loadLabelledLayout(const std::u16string& path);
    void setText(const std::u16string& key, const std::u16string& text);
    void setImageVisible(const std::u16string& name, bool visible);
    TDButtonFrame* findButton(const std::u16string& name) const;
    HUDButtonOver* findLabelledButton(const std::u16string& name) const;
    const TDFrameEntry* findPlaceholder(const std::u16string& key) const;
    const std::u16string* findText(const std::u16string& key) const;

    // What every window reaches: the renderer that loads pictures (none in headless
    // tests: layouts then load their rectangles without pictures), the sound of a
    // button click, and the screen centre the windows scale about.
    static void setRender(render::Render* render) { sRender = render; }
    static render::Render* getRender() { return sRender; }
    static void setSoundPlayer(std::function<void(const char*)> player) { sPlaySound = std::move(player); }
    static void playSound(const char* tag)
    {
        if (sPlaySound)
            sPlaySound(tag);
    }
    // The localized text of a key (the key itself until a table is set).
    static void setLocalizer(std::function<std::u16string(const std::u16string&)> localize)
    {
        sLocalize = std::move(localize);
    }
    static std::u16string localized(const std::u16string& key) { return sLocalize ? sLocalize(key) : key; }
    static void setScreenCentre(float x, float y)
    {
        sCentreX = x;
        sCentreY = y;
        TDButtonFrame::SetScaleCentre(x, y);
    }
    static float centreX() { return sCentreX; }
    static float centreY() { return sCentreY; }
    // A font of the game's table, loaded on first use; empty without a renderer.
    static resource::Handle<render::BMFont> loadFont(const char16_t* name);

    // Moves a draw already scaled about its own centre to (cx, cy), then scales
    // the whole about the screen centre.
    template <class D>
    static void placeAboutCentre(D& draw, float cx, float cy, float windowScale)
    {
        draw.Translate(cx - sCentreX, cy - sCentreY);
        draw.Scale(windowScale, windowScale);
        draw.Translate(sCentreX, sCentreY);
    }

    int drawLayer = 0;
    std::shared_ptr<file::ImageContainer> layout;
    std::u16string layoutPath;
    std::vector<std::unique_ptr<TDButtonFrame>> buttons;
    std::map<std::u16string, std::unique_ptr<TDFrameEntry>> placeholders;
    std::vector<std::unique_ptr<TDFrameEntry>> images;
    std::vector<std::pair<std::u16string, std::u16string>> texts;
    resource::Handle<render::BMFont> font;
    resource::Handle<render::BMFont> captionFont;
    float timer = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float scale = 1.0f;
    float lastMouseX = 0.0f;
    float lastMouseY = 0.0f;
    bool alive = true;
    // Filled by the labelled loader; when it is used, clicks consult these only.
    std::vector<std::unique_ptr<HUDButtonOver>> labelledButtons;
    bool labelled = false;

    // The stem of a layer path: after the last "/" or "\", before the last ".".
    static std::u16string stem(const std::u16string& path);

protected:
    bool openLayout(const std::u16string& path);
    // An entry for a layer of the layout; its picture is loaded when a renderer is set.
    std::unique_ptr<TDFrameEntry> makeEntry(const std::u16string& layer, bool withPicture,
                                            std::unique_ptr<TDFrameEntry> entry = nullptr) const;
    void loadImagesAndPlaceholders();
    void drawTexts(render::Graphics& graphics);

private:
    static inline render::Render* sRender = nullptr;
    static inline std::function<void(const char*)> sPlaySound;
    static inline std::function<std::u16string(const std::u16string&)> sLocalize;
    static inline float sCentreX = 512.0f;
    static inline float sCentreY = 384.0f;
};
