// The bitmap font: glyphs placed on page pictures, described by an XML ".fnt"
// file (info, common, pages, chars, kernings). Lays texts out with TextLayout
// and writes the glyph quads straight into the shared vertex and index caches,
// one submission per run of glyphs on the same page.
#pragma once

#include "Quorrel/Core/Render/Font.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/TextLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace render
{
class Render;

class BMFont : public Font
{
public:
    // Loads one page picture (a data path with its extension); null on failure.
    using PageLoader = std::function<std::unique_ptr<Image>(Render* render, const std::u16string& path)>;

    BMFont() = default;
    ~BMFont() override;

    QRResultEnum Release() override;
    // Reads name + ".fnt" through the file manager; no file is result 1.
    QRResultEnum DoLoad() override;
    // Drops the pages.
    QRResultEnum DoUnLoad() override;

    // Parses a description; pages are loaded relative to folder (empty: the data
    // root). On failure the font is left empty. Used by DoLoad, tests and tools.
    QRResultEnum Parse(std::string_view xml, const std::u16string& folder);
    // Parses the metrics and glyphs only, loading no page: enough to measure texts
    // (the headless data checker).
    QRResultEnum ParseMetrics(std::string_view xml);
    void Clear();

    bool HasGlyph(char16_t code) const override { return mGlyphs.Find(code) != nullptr; }
    QRResultEnum DrawText(Graphics* graphics, DrawTextParam& payload, std::u16string_view text,
                          const TextLayoutSettings& layout, math::Point2* outSize) override;
    QRResultEnum Measure(std::u16string_view text, const TextLayoutSettings& layout, math::Point2& outSize) override;

    // The render new fonts load their pages with, and how. Without a loader the
    // pages are loaded through the render's image loading.
    static void SetDefaultRender(Render* render) { sDefaultRender = render; }
    static void SetPageLoader(PageLoader loader) { sPageLoader = std::move(loader); }
    void SetRender(Render* render) { mRender = render; }

    const GlyphTable& GetGlyphs() const { return mGlyphs; }
    const Glyph* FindGlyph(char16_t code) const { return mGlyphs.Find(code); }
    size_t GetPageCount() const { return mPages.size(); }
    const Image* GetPage(size_t i) const { return i < mPages.size() ? mPages[i].get() : nullptr; }
    // The last layout (valid after a DrawText or Measure).
    const TextLayout& GetLayout() const { return mLayout; }

    const std::string& GetFace() const { return mFace; }
    const std::string& GetCharset() const { return mCharset; }
    bool IsBold() const { return mBold; }
    bool IsItalic() const { return mItalic; }
    float GetLineHeight() const { return mLineHeight; }
    int GetScaleW() const { return mScaleW; }
    int GetScaleH() const { return mScaleH; }
    const int* GetPadding() const { return mPadding; }
    const float* GetSpacing() const { return mSpacing; }

private:
    QRResultEnum ParseDocument(std::string_view xml, const std::u16string& folder, bool loadPages);
    std::unique_ptr<Image> LoadPage(const std::u16string& path);

    // Kept from the file; nothing in layout or drawing uses them.
    std::string mFace;
    bool mBold = false;
    bool mItalic = false;
    std::string mCharset;
    int mStretchH = 100;
    bool mSmooth = false;
    int mAntialiasing = 0;
    int mPadding[4] = {0, 0, 0, 0};
    float mSpacing[2] = {0.0f, 0.0f};
    int mOutline = 0;
    float mLineHeight = 0.0f;
    int mScaleW = 0;
    int mScaleH = 0;

    GlyphTable mGlyphs;
    std::vector<std::unique_ptr<Image>> mPages;
    Render* mRender = nullptr;
    // Scratch of the last layout, reused so that drawing allocates nothing.
    TextLayout mLayout;

    static inline Render* sDefaultRender = nullptr;
    static inline PageLoader sPageLoader;
};
} // namespace render
