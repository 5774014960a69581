// Choosing decoders by extension, and the DevIL decoder on small fixture files:
// pixels, the alpha threshold of its hit mask, bottom-up files and broken files.
#include "ImageTestSupport.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/Render/ImageDataDDS.h"
#include "Quorrel/Core/Render/ImageDataDevil.h"
#include "Quorrel/Core/Render/ImageDataRaw.h"
#include "Quorrel/Core/Render/ImageLoader.h"
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Texture.h"

namespace render::test
{
// Each case pairs an extension with the decoder kind CreateDecoder must return. Case does not
// matter, and the leading dot is required. .jpeg, .psd, an empty string and a non-ASCII extension
// get no decoder.
TEST(ImageLoader, DecoderByExtension)
{
    struct Case
    {
        std::u16string extension;
        int kind; // 0 none, 1 DDS, 2 DevIL
    };
    const Case cases[] = {
        {u".dds", 1}, {u".DDS", 1}, {u".png", 2}, {u".Png", 2}, {u".jpg", 2}, {u".gif", 2},
        {u".tga", 2}, {u".bmp", 2}, {u".jpeg", 0}, {u".psd", 0}, {u"png", 0}, {u"", 0}, {u".p\u00e9g", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(base::ToUtf8(c.extension));
        std::unique_ptr<ImageData> data = ImageLoader::CreateDecoder(c.extension);
        // Maps the result to the table's codes. 3 stands for a decoder of some other class, which
        // no case expects, so such a result always fails the check.
        const int kind = !data ? 0 : dynamic_cast<ImageDataDDS*>(data.get()) ? 1
                                 : dynamic_cast<ImageDataDevil*>(data.get()) ? 2 : 3;
        EXPECT_EQ(c.kind, kind);
    }
}

// With mRaw set in the description, Load picks the raw decoder even though the extension names a
// PNG. The four bytes are the single pixel of the 1 x 1 image.
TEST(ImageLoader, RawDescriptionWinsOverTheExtension)
{
    base::ImageInfo info;
    info.mRaw = true;
    info.mWidth = 1;
    info.mHeight = 1;
    const uint32_t pixel = 0xFF00FF00;
    base::MemoryStream stream(&pixel, 4);
    std::unique_ptr<ImageData> data = ImageLoader::Instance().Load(stream, u".png", &info);
    ASSERT_TRUE(data);
    EXPECT_NE(nullptr, dynamic_cast<ImageDataRaw*>(data.get()));
}

// Load returns an empty pointer and writes its reason to the out string. 200 bytes of 'x' carry no
// DDS signature, so the second call fails on that check.
TEST(ImageLoader, UnknownExtensionAndBrokenDataTellWhy)
{
    const std::vector<uint8_t> bytes(200, 'x');
    base::MemoryStream stream(bytes.data(), bytes.size());
    std::string why;
    EXPECT_FALSE(ImageLoader::Instance().Load(stream, u".xyz", nullptr, &why));
    EXPECT_EQ("no decoder for this file type", why);
    // Rewinds so the second attempt reads from the first byte, whatever the first attempt
    // consumed.
    stream.Seek(0, 0);
    EXPECT_FALSE(ImageLoader::Instance().Load(stream, u".dds", nullptr, &why));
    EXPECT_EQ("no DDS signature", why);
}

// The fixture is 4 x 2 and pixels are row-major, so index 4 starts the bottom row. Decode keeps
// the load and copy results apart.
TEST(DevilDecoder, PngAlphaFromFiftyIsOpaque)
{
    ImageDataDevil devil;
    Decoded d = Decode(devil, ReadBytes(FixturePath("alpha_thresholds.png")), u".png");
    ASSERT_EQ(QR_OK, d.load) << d.error;
    ASSERT_EQ(QR_OK, d.copy) << d.error;
    EXPECT_EQ(4u, devil.GetWidth());
    EXPECT_EQ(2u, devil.GetHeight());
    // Top row first, as 0xAARRGGBB.
    EXPECT_EQ(0x000A141Eu, d.pixels[0]);
    // Pixels 1 and 2 carry alpha 0x31 = 49 and 0x32 = 50, one on each side of the mask threshold.
    EXPECT_EQ(0x3128323Cu, d.pixels[1]);
    EXPECT_EQ(0x3246505Au, d.pixels[2]);
    EXPECT_EQ(0xFFFF0000u, d.pixels[4]);
    EXPECT_EQ(0xFFFFFFFFu, d.pixels[7]);
    // Alphas 0, 49, 50, 255 on the top row.
    EXPECT_EQ("..##|####", d.MaskText(4));
}

// One file stores its rows bottom-up and the other top-down. Both must give the same 2 x 3 pixels,
// top row first.
TEST(DevilDecoder, BottomUpAndTopDownFilesComeOutUpright)
{
    for (const char* name : {"bottom_up.tga", "top_down.tga"})
    {
        SCOPED_TRACE(name);
        ImageDataDevil devil;
        Decoded d = Decode(devil, ReadBytes(FixturePath(name)), u".tga");
        ASSERT_EQ(QR_OK, d.load) << d.error;
        ASSERT_EQ(QR_OK, d.copy) << d.error;
        ASSERT_EQ(6u, d.pixels.size());
        // With width 2, index 0 is the top-left pixel with alpha 0, index 2 opens the middle row
        // and index 5 ends the bottom one.
        EXPECT_EQ(0x00FF0000u, d.pixels[0]);
        EXPECT_EQ(0xFF00FF00u, d.pixels[2]);
        EXPECT_EQ(0xFF0000FFu, d.pixels[5]);
        // The transparent row is the top one in the mask as well.
        EXPECT_EQ("..|##|##", d.MaskText(2));
    }
}

TEST(DevilDecoder, OtherFileTypes)
{
    ImageDataDevil jpg;
    Decoded j = Decode(jpg, ReadBytes(FixturePath("opaque.jpg")), u".jpg");
    ASSERT_EQ(QR_OK, j.load) << j.error;
    ASSERT_EQ(QR_OK, j.copy);
    EXPECT_EQ(3u, jpg.GetWidth());
    // JPEG has no alpha channel, so every pixel is hit.
    EXPECT_EQ("###|###", j.MaskText(3));

    ImageDataDevil gif;
    Decoded g = Decode(gif, ReadBytes(FixturePath("transparent_corner.gif")), u".gif");
    ASSERT_EQ(QR_OK, g.load) << g.error;
    ASSERT_EQ(QR_OK, g.copy);
    // Only the GIF's top-left pixel is transparent; index 3 is the bottom-right pixel.
    EXPECT_EQ(".#|##", g.MaskText(2));
    EXPECT_EQ(0xFFFF0000u, g.pixels[3]);
}

// A texture made from a picture knows whether every pixel is opaque: such a one
// can be drawn without blending.
TEST(DevilDecoder, TexturesKnowWhetherEveryPixelIsOpaque)
{
    // CreateTexture builds through this renderer, so the renderer is initialised first.
    RenderNull render;
    RenderInitParam param;
    param.mWidth = 64;
    param.mHeight = 64;
    ASSERT_EQ(QR_OK, render.InitRender(nullptr, param));
    const struct
    {
        const char* file;
        const char16_t* extension;
        bool opaque;
    } cases[] = {{"opaque.jpg", u".jpg", true},
                 {"transparent_corner.gif", u".gif", false},
                 {"alpha_thresholds.png", u".png", false}};
    for (const auto& c : cases)
    {
        ImageDataDevil devil;
        const std::vector<uint8_t> bytes = ReadBytes(FixturePath(c.file));
        base::MemoryStream stream(bytes.data(), bytes.size());
        ASSERT_EQ(QR_OK, devil.Load(stream, c.extension)) << c.file;
        std::unique_ptr<Texture> texture;
        ASSERT_EQ(QR_OK, devil.CreateTexture(render, texture)) << c.file;
        EXPECT_EQ(c.opaque, texture->IsOpaque()) << c.file;
    }
}

// The junk keeps the 8-byte PNG signature, so the rejection comes from the body. The truncated
// case keeps only 40 bytes. PNG bytes under .tga must fail too, since the extension, not the
// content, picks the decoder.
TEST(DevilDecoder, RejectedFilesFailWithAReason)
{
    const std::vector<uint8_t> png = ReadBytes(FixturePath("alpha_thresholds.png"));
    std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    junk.resize(64, 0x5A);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string extension;
    };
    const Case cases[] = {
        {"empty", {}, u".png"},
        {"signature and junk", junk, u".png"},
        {"truncated", std::vector<uint8_t>(png.begin(), png.begin() + 40), u".png"},
        {"png bytes named .tga", png, u".tga"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageDataDevil devil;
        Decoded d = Decode(devil, c.bytes, c.extension);
        EXPECT_EQ(QR_ERROR, d.load);
        EXPECT_FALSE(d.error.empty());
    }
    // A failed load leaves DevIL usable.
    ImageDataDevil devil;
    EXPECT_EQ(QR_OK, Decode(devil, png, u".png").copy);
}
} // namespace render::test
