// A tool screen for artists (kv --view-layout PATH): shows a layout (a folder
// with "layers.xml" or a ".psd" document) with every layer at its position;
// the layer under the pointer is outlined, its hit mask painted over it, and
// its name, rectangle and kind written in the corner.
#pragma once

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/BaseBoard.h"
#include "Quorrel/Core/UI/HitTestListener.h"
#include "Quorrel/Core/UI/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace file
{
class ImageContainer;
}
namespace render
{
class Image;
class Render;
class Texture;
} // namespace render

namespace framework
{
class LayoutViewer : public widget::BaseBoard, public layer::HitTestListener
{
public:
    LayoutViewer(render::Render& render, std::u16string path);
    ~LayoutViewer() override;

    // Opens the layout and builds a layer per entry; a layout that does not
    // open is result 1 (logged).
    QRResultEnum Load() override;
    bool HandleInput(const widget::InputEvent& event) override;
    void Draw(render::Graphics& graphics) override;

    QRResultEnum OnMouseMove(layer::HitTestParam& param) override;
    QRResultEnum OnMouseDrag(layer::HitTestParam& param) override { return OnMouseMove(param); }

    size_t GetLayerCount() const { return mEntries.size(); }
    // The entry under the pointer after the last move (-1: none).
    int GetHovered() const { return mHovered; }

private:
    struct Entry
    {
        base::ImageInfo info;
        std::unique_ptr<layer::Layer> layer;
        render::Image* image = nullptr; // owned by the layer
    };
    void BuildMask();

    render::Render& mRender;
    std::u16string mPath;
    std::unique_ptr<file::ImageContainer> mContainer;
    layer::Layer mRoot;
    std::vector<Entry> mEntries;
    int mHovered = -1;
    int mMaskFor = -1;
    std::unique_ptr<render::Texture> mMaskTexture;
    std::unique_ptr<render::Image> mMaskImage;
    resource::Handle<render::BMFont> mFont;
    std::u16string mTitle;
    std::u16string mInfo;
};
} // namespace framework
