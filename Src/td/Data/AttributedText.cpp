/*
 * Cuts a line at its pictured characters into string and image chunks, measured through the
 * optional metrics and laid out centred on the origin. Text, pictures and metrics take effect only
 * at the next Build.
 */
#include "td/Data/AttributedText.h"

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
        float width = mMetrics ? mMetrics->StringWidth(run) : 0.0f;
        mChunks.push_back(std::make_unique<AttributedStringChunk>(std::u16string(run), width));
    };
    size_t runStart = 0;
    // A pictured character ends the current run, and empty runs are skipped except the last: "12$"
    // with '$' pictured gives "12", an image and "".
    for (size_t i = 0; i < mText.size(); ++i)
    {
        auto image = mImages.find(mText[i]);
        if (image == mImages.end())
            continue;
        if (i > runStart)
            addString(std::u16string_view(mText).substr(runStart, i - runStart));
        float width = mMetrics ? mMetrics->ImageWidth(image->second) : 0.0f;
        mChunks.push_back(std::make_unique<AttributedImageChunk>(image->second, width));
        runStart = i + 1;
    }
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
    // Widths 10, 6 and 0 at scale 2 start at -16, 4 and 16.
    float x = -GetWidth() * scale * 0.5f;
    for (const auto& chunk : mChunks)
    {
        starts.push_back(x);
        x += chunk->mWidth * scale;
    }
    return starts;
}
