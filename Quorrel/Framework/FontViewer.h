// A tool screen for artists (kv --view-font PATH): every glyph of a bitmap
// font in a grid, and a sample paragraph wrapped in each alignment (left,
// right, centre, justified) inside its box.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/BaseBoard.h"

#include <string>
#include <vector>

namespace render
{
class Render;
}

namespace framework
{
class FontViewer : public widget::BaseBoard
{
public:
    // path names the font with or without ".fnt".
    FontViewer(render::Render& render, std::u16string path);

    // A font that does not load is result 1 (logged).
    QRResultEnum Load() override;
    void Draw(render::Graphics& graphics) override;

    render::BMFont* GetFont() const { return mFont.Get(); }

private:
    render::Render& mRender;
    std::u16string mPath;
    resource::Handle<render::BMFont> mFont;
    resource::Handle<render::BMFont> mLabelFont;
    // One string per glyph, in code order, and its place.
    std::vector<std::u16string> mGlyphs;
    std::u16string mTitle;
};
} // namespace framework
