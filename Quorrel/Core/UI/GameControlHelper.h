// Builds the pictures and texts of a control or a dialog from an open layout
// (a layout folder or document): each picture is placed where the layout puts
// it, relative to the base layer, gets the helper's hit-test listener and one
// of three modes (0 as is, 1 not hit-testable, 2 swallowing every click).
// The helper deletes what it created, and the layout when it owns it.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"

#include <memory>
#include <string>
#include <vector>

namespace file
{
class ImageContainer;
}
namespace layer
{
class HitTestListener;
class ImageLayer;
class Layer;
class TextLayer;
}
namespace render
{
class Font;
class Render;
}

namespace widget
{
class TrapHitTestListener;
class Widget;
}

namespace gui
{
class GameControlHelper
{
public:
    enum Mode
    {
        kModeNormal = 0,
        kModeNoHit = 1,
        kModeTrap = 2,
    };

    GameControlHelper();
    virtual ~GameControlHelper();
    GameControlHelper(const GameControlHelper&) = delete;
    GameControlHelper& operator=(const GameControlHelper&) = delete;

    // Opens the layout at path (always owned then); a layout that does not open is QR_ERROR.
    QRResultEnum Init(const std::u16string& path, widget::Widget* owner, layer::HitTestListener* listener,
                      layer::Layer* base, bool ownsContainer);
    QRResultEnum Init(file::ImageContainer* container, widget::Widget* owner, layer::HitTestListener* listener,
                      layer::Layer* base, bool ownsContainer);

    // Inserted as the first child of parent (or of the base layer).
    QRResultEnum CreateImageLayer(const std::u16string& name, int mode, layer::Layer* parent = nullptr,
                                  layer::ImageLayer** out = nullptr);
    // Appended as the last child.
    QRResultEnum AppendImageLayer(const std::u16string& name, int mode, layer::Layer* parent = nullptr,
                                  layer::ImageLayer** out = nullptr);
    // A centred text (anchors and alignment centre), appended, snapped to whole pixels.
    QRResultEnum CreateText(render::Font* font, const std::u16string& text, int mode, layer::Layer* parent = nullptr,
                            layer::TextLayer** out = nullptr);
    // Appends a layer made elsewhere; the helper deletes it.
    void AppendLayer(std::unique_ptr<layer::Layer> layer, int mode, layer::Layer* parent = nullptr);

    // The renderer every helper loads its pictures with (the application's).
    static void SetRender(render::Render* render) { sRender = render; }
    static render::Render* GetRender() { return sRender; }

    file::ImageContainer* GetContainer() const { return mContainer; }
    widget::Widget* GetOwner() const { return mOwner; }
    layer::HitTestListener* GetHelperListener() const { return mListener; }
    layer::Layer* GetBaseLayer() const { return mBase; }
    // Shared by every layer of mode 2; made on first need.
    widget::TrapHitTestListener* GetTrap();
    // Applies a mode to a layer of this helper.
    void ApplyMode(layer::Layer& layer, int mode);

protected:
    // Makes the image layer of a layout entry, placed relative to the base.
    QRResultEnum MakeImageLayer(const std::u16string& name, int mode, std::unique_ptr<layer::ImageLayer>& out);
    void Remember(std::unique_ptr<layer::Layer> layer);

private:
    static inline render::Render* sRender = nullptr;

    file::ImageContainer* mContainer = nullptr;
    bool mOwnsContainer = false;
    widget::Widget* mOwner = nullptr;
    layer::HitTestListener* mListener = nullptr;
    layer::Layer* mBase = nullptr;
    std::vector<std::unique_ptr<layer::Layer>> mLayers;
    std::unique_ptr<widget::TrapHitTestListener> mTrap;
};
} // namespace gui
