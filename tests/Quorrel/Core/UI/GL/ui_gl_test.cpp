// A text and a layout drawn through the real OpenGL backend, read back and
// compared with what they should look like.
#include "tests/Quorrel/Core/File/PsdBuilder.h"
#include "tests/Quorrel/Core/Render/FontFixture.h"
#include "tests/Quorrel/Core/Render/GL/GLFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/PsdFile.h"
#include "Quorrel/Core/UI/ImageLayer.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/TextLayer.h"

namespace render::test
{
namespace
{
// Adds nothing to GLFixture, so each test here draws a real frame and reads the screen back with
// the fixture's helpers.
class UIGLTest : public GLFixture
{
};

// Fully opaque colours serve both as texel values for the font page and as the expected screen
// pixels; black is what the tests expect wherever nothing was drawn.
constexpr uint32_t kRed = Argb(255, 255, 0, 0);
constexpr uint32_t kGreen = Argb(255, 0, 255, 0);
constexpr uint32_t kBlack = Argb(255, 0, 0, 0);

TEST_F(UIGLTest, TextGlyphsLandOnTheirPixels)
{
    // Page 0: columns 0..7 red ('a'), 8..15 green ('b'), the rest transparent.
    std::vector<uint32_t> page(64 * 64, 0);
    // Fills the 64 x 64 page row by row: x 0..7 red, x 8..15 green, everything else stays 0
    // (transparent).
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            page[y * 64 + x] = x < 8 ? kRed : kGreen;
    TextureGL* pageTexture = MakeTexture(64, 64, page);
    // While the font parses, the loader hands back an Image over the prepared texture instead of
    // loading a page file; it is reset right after parsing because the lambda captures the local
    // pageTexture by reference.
    BMFont::SetPageLoader([&](Render*, const std::u16string&) {
        return std::make_unique<Image>(pageTexture, 64, 64);
    });
    BMFont font;
    ASSERT_EQ(QR_OK, font.Parse(TinyFontXml(), u""));
    BMFont::SetPageLoader({});

    layer::Layer root;
    layer::TextLayer text(&font, u"ab a");
    text.SetPosition(20, 30);
    root.AddChild(&text);
    // Glyph positions traced from the expected pixels: the layer sits at (20, 30) and a glyph
    // starts 1 right and 4 down, so 'a' spans x 21..28 and y 34..45. The pen then advances 10 to
    // put 'b' at 31, and 'b' advances another 10 to 40. The space adds 5, so the last 'a' starts
    // at 46.
    ScreenFrame([&](Graphics& g) { ASSERT_EQ(QR_OK, root.DrawTree(g)); });

    // 'a' covers x 21..28, y 34..45; 'b' x 31..38; the space 5 wide, then 'a' at 46.
    for (int y : {34, 40, 45})
    {
        // Adds the row being checked to any failure message from the loop.
        SCOPED_TRACE(y);
        EXPECT_TRUE(PixelNear(kRed, ReadScreen(21, y), kChannelTolerance, false));
        EXPECT_TRUE(PixelNear(kRed, ReadScreen(28, y), kChannelTolerance, false));
        // x 29 lies in the gap between the first 'a' (ends at 28) and 'b' (starts at 31).
        EXPECT_TRUE(PixelNear(kBlack, ReadScreen(29, y), kChannelTolerance, false));
        EXPECT_TRUE(PixelNear(kGreen, ReadScreen(31, y), kChannelTolerance, false));
        EXPECT_TRUE(PixelNear(kGreen, ReadScreen(38, y), kChannelTolerance, false));
        // x 45 falls inside the space's advance, where nothing is drawn.
        EXPECT_TRUE(PixelNear(kBlack, ReadScreen(45, y), kChannelTolerance, false));
        EXPECT_TRUE(PixelNear(kRed, ReadScreen(46, y), kChannelTolerance, false));
    }
    // Rows 33 and 46 are just above and just below the 12-row glyph cell.
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(24, 33), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(24, 46), kChannelTolerance, false));
    font.Clear();
}

TEST_F(UIGLTest, LayoutLayersDrawAtTheirPositions)
{
    using testutil::PsdLayerSpec;
    // A red 10 x 6 layer at (30, 40), a half-transparent green 8 x 8 at (100, 20)
    // and a box marker that draws nothing.
    const std::string bytes = testutil::PsdBuilder::Build(
        {PsdLayerSpec("bg"), PsdLayerSpec("red", 30, 40, 10, 6, 255, 0xFFFF0000),
         PsdLayerSpec("glass", 100, 20, 8, 8, 255, 0x8000FF00, true), PsdLayerSpec("hit|box", 0, 0, 50, 50)});
    // Four specs are built, but the parsed file reports three layers.
    file::PsdFile psd(u"layout.psd", nullptr, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(3u, psd.LayerCount());

    layer::Layer root;
    std::vector<std::unique_ptr<layer::ImageLayer>> layers;
    // Walks indices LayerCount-1 down to 0; testing i-- > 0 stops before the unsigned index wraps
    // below zero.
    for (size_t i = psd.LayerCount(); i-- > 0;)
    {
        const base::ImageInfo* info = psd.LayerAt(i);
        // Entries without a picture produce no ImageLayer.
        if (!info->mHasPicture)
            continue;
        std::unique_ptr<Image> image;
        ASSERT_EQ(QR_OK, render->LoadImage(info->mName, &psd, image)) << base::ToUtf8(info->mName);
        // The unique_ptr's release hands the raw Image to the layer; the vector keeps each layer
        // alive for the draw, while root only holds the raw pointer from get().
        auto l = std::make_unique<layer::ImageLayer>(image.release(), true);
        l->SetPosition(info->mX, info->mY);
        root.AddChild(l.get());
        layers.push_back(std::move(l));
    }
    ScreenFrame([&](Graphics& g) { ASSERT_EQ(QR_OK, root.DrawTree(g)); });

    // The red 10 x 6 layer at (30, 40) covers x 30..39 and y 40..45, so (40, 45) and (30, 46) are
    // the first pixels outside it.
    EXPECT_TRUE(PixelNear(kRed, ReadScreen(30, 40), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kRed, ReadScreen(39, 45), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(40, 45), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(30, 46), kChannelTolerance, false));
    // Half-transparent green over black.
    EXPECT_TRUE(PixelNear(Argb(255, 0, 128, 0), ReadScreen(103, 23), 3, false));
    // x 108 is the first column past the 8-wide green layer that starts at 100.
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(108, 23), kChannelTolerance, false));
    layers.clear();
}
} // namespace
} // namespace render::test
