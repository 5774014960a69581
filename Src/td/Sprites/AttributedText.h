// One line of text in which chosen characters stand for small pictures (a coin
// after a price, a gem). Build() cuts the text into string and image chunks; the
// line is laid out centred on its origin, chunk after chunk.
#pragma once

#include "Quorrel/Core/Render/Font.h"
#include "Quorrel/Core/Resource/Handle.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render
{
class Graphics;
class Image;
class Transform2D;
} // namespace render

// Widths of the pieces of a line: the width of a string in the line's font and
// the width of a picture, in logical pixels.
class AttributedTextMetrics
{
public:
    virtual ~AttributedTextMetrics() = default;
    virtual float StringWidth(std::u16string_view text) const = 0;
    virtual float ImageWidth(const render::Image* image) const = 0;
};

class AttributedChunk
{
public:
    explicit AttributedChunk(float width) : mWidth(width) {}
    virtual ~AttributedChunk() = default;
    // Left-aligned and centred vertically on the origin of transform.
    virtual void Draw(render::Graphics& graphics, const render::Transform2D& transform) const = 0;

    float mWidth = 0.0f;
};

class AttributedStringChunk : public AttributedChunk
{
public:
    AttributedStringChunk(std::u16string text, float width) : AttributedChunk(width), mString(std::move(text)) {}
    // With the Graphics' current font.
    void Draw(render::Graphics& graphics, const render::Transform2D& transform) const override;

    std::u16string mString;
};

class AttributedImageChunk : public AttributedChunk
{
public:
    AttributedImageChunk(const render::Image* image, float width) : AttributedChunk(width), mImage(image) {}
    void Draw(render::Graphics& graphics, const render::Transform2D& transform) const override;

    const render::Image* mImage;
};

class AttributedText
{
public:
    AttributedText() = default;
    AttributedText(const AttributedText&) = delete;
    AttributedText& operator=(const AttributedText&) = delete;

    // Registers or replaces the picture shown for character; null removes it. The
    // picture is not owned and must outlive the chunks built with it.
    void SetImage(char16_t character, const render::Image* image);
    void SetText(std::u16string_view text) { mText = text; }
    // Measures the chunks of the next Build. Without metrics, strings are
    // measured with the font and pictures by their width; without a font either,
    // strings are 0 wide.
    void SetMetrics(const AttributedTextMetrics* metrics) { mMetrics = metrics; }
    // The font the line is measured and drawn with (the Graphics' current font
    // is used when none is set).
    void SetFont(resource::Handle<render::Font> font) { mFont = std::move(font); }
    render::Font* GetFont() const { return mFont.Get(); }

    // Draws the chunks left to right, the whole line centred horizontally on
    // the transform's origin.
    void Draw(render::Graphics& graphics, const render::Transform2D& transform) const;

    // Rebuilds the chunks from the text: a string chunk for every run between
    // pictures, an image chunk for every picture, and always a final string chunk
    // (possibly empty).
    void Build();

    const std::u16string& GetText() const { return mText; }
    const std::vector<std::unique_ptr<AttributedChunk>>& GetChunks() const { return mChunks; }
    float GetWidth() const;
    // Where each chunk starts, relative to the origin the line is centred on, with
    // the horizontal scale of the transform it is drawn with.
    std::vector<float> LayoutChunks(float scale) const;

private:
    std::u16string mText;
    std::vector<std::unique_ptr<AttributedChunk>> mChunks;
    const AttributedTextMetrics* mMetrics = nullptr;
    resource::Handle<render::Font> mFont;
    std::map<char16_t, const render::Image*> mImages;
};
