// One line of text in which chosen characters stand for small pictures (a coin
// after a price, a gem). Build() cuts the text into string and image chunks; the
// line is laid out centred on its origin, chunk after chunk.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render
{
class Image;
}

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

    float mWidth = 0.0f;
};

class AttributedStringChunk : public AttributedChunk
{
public:
    AttributedStringChunk(std::u16string text, float width) : AttributedChunk(width), mString(std::move(text)) {}

    std::u16string mString;
};

class AttributedImageChunk : public AttributedChunk
{
public:
    AttributedImageChunk(const render::Image* image, float width) : AttributedChunk(width), mImage(image) {}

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
    // Measures the chunks of the next Build; without metrics every width is 0.
    void SetMetrics(const AttributedTextMetrics* metrics) { mMetrics = metrics; }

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
    std::map<char16_t, const render::Image*> mImages;
};
