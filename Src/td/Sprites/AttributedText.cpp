/*
 * Splits a line into string and picture chunks, measures each chunk once at Build, and at Draw
 * places them side by side so the line is centred. Widths come from the metrics object, otherwise
 * from the font or the picture's size. Draw uses only the stored widths, so changes to the text,
 * images, metrics or font show only after the next Build.
 */
#include "td/Sprites/AttributedText.h"

#include "Quorrel/Core/Render/DrawTextParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Transform2D.h"

#include <cmath>

void AttributedStringChunk::Draw(render::Graphics& graphics, const render::Transform2D& transform) const
{
    if (mString.empty())
        return;
    auto d = graphics.DrawText(mString).Transformed(transform);
    d->alignY = 2;
}

void AttributedImageChunk::Draw(render::Graphics& graphics, const render::Transform2D& transform) const
{
    if (!mImage)
        return;
    auto d = graphics.DrawImage(*mImage).Transformed(transform);
    d->alignY = 2;
}

void AttributedText::SetImage(char16_t character, const render::Image* image)
{
    if (image)
        mImages[character] = image;
    else
        mImages.erase(character);
}

void AttributedText::Build()
{
    mChunks.clear();
    auto addString = [this](std::u16string_view run) {
        float width = 0.0f;
        if (mMetrics)
            width = mMetrics->StringWidth(run);
        else if (mFont)
        {
            math::Point2 size;
            // A failed measurement leaves the run 0 wide.
            if (mFont->Measure(run, render::TextLayoutSettings(), size) == QR_OK)
                width = size.x;
        }
        mChunks.push_back(std::make_unique<AttributedStringChunk>(std::u16string(run), width));
    };
    size_t runStart = 0;
    for (size_t i = 0; i < mText.size(); ++i)
    {
        auto image = mImages.find(mText[i]);
        if (image == mImages.end())
            continue;
        // Neighbouring pictures, or a picture at the very start, add no empty string chunk between
        // them; only the final run can be empty.
        if (i > runStart)
            addString(std::u16string_view(mText).substr(runStart, i - runStart));
        float width = mMetrics ? mMetrics->ImageWidth(image->second)
                               : static_cast<float>(image->second->GetWidth());
        mChunks.push_back(std::make_unique<AttributedImageChunk>(image->second, width));
        runStart = i + 1;
    }
    // For "Cost 5$" with a coin on '$', this gives "Cost 5", the coin and an empty string.
    addString(std::u16string_view(mText).substr(runStart));
}

float AttributedText::GetWidth() const
{
    float width = 0.0f;
    for (const auto& chunk : mChunks)
        width += chunk->mWidth;
    return width;
}

std::vector<float> AttributedText::LayoutChunks(float scale) const
{
    std::vector<float> starts;
    starts.reserve(mChunks.size());
    // The first chunk starts half the scaled width left of the origin: widths 40, 16 and 0 at
    // scale 2 give starts -56, 24 and 56.
    float x = -GetWidth() * scale * 0.5f;
    for (const auto& chunk : mChunks)
    {
        starts.push_back(x);
        x += chunk->mWidth * scale;
    }
    return starts;
}

void AttributedText::Draw(render::Graphics& graphics, const render::Transform2D& transform) const
{
    if (mFont)
        graphics.SetFont(mFont.Get());
    // The horizontal scale of the transform: the length of its x axis.
    float scale = 1.0f;
    {
        float x0 = 0.0f, y0 = 0.0f, x1 = 1.0f, y1 = 0.0f;
        transform.Apply(x0, y0);
        transform.Apply(x1, y1);
        // A transform that scales by 2 and also rotates still maps the unit x vector to length 2.
        scale = std::hypot(x1 - x0, y1 - y0);
    }
    const std::vector<float> starts = LayoutChunks(scale);
    for (size_t i = 0; i < mChunks.size(); ++i)
    {
        // Each chunk starts where the previous one ended, in drawn pixels.
        render::Transform2D placed = transform;
        placed.Translate(starts[i], 0.0f);
        mChunks[i]->Draw(graphics, placed);
    }
}
