// The DDS and raw decoders: pixels, the opacity thresholds of their hit masks,
// block decoding, and refusal of short or hostile data.
#include "ImageTestSupport.h"

#include "Quorrel/Core/Base/ImageInfo.h"
#include "Quorrel/Core/Render/ImageDataDDS.h"
#include "Quorrel/Core/Render/ImageDataRaw.h"

#include <cmath>
#include <limits>

namespace render::test
{
namespace
{
std::vector<uint8_t> Block(std::initializer_list<uint8_t> bytes)
{
    return std::vector<uint8_t>(bytes);
}

// A DXT colour half: endpoints c0, c1 (5:6:5) and sixteen 2-bit indices.
std::vector<uint8_t> ColorBlock(uint16_t c0, uint16_t c1, uint32_t indices)
{
    // Each value is stored little-endian. The index word holds 2 bits per pixel in row order, with
    // pixel 0 in the lowest bits.
    return Block({static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8), static_cast<uint8_t>(c1),
                  static_cast<uint8_t>(c1 >> 8), static_cast<uint8_t>(indices), static_cast<uint8_t>(indices >> 8),
                  static_cast<uint8_t>(indices >> 16), static_cast<uint8_t>(indices >> 24)});
}

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b)
{
    // a is taken by value, so the caller's vector is left unchanged and the joined copy is
    // returned.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TEST(DdsDecoder, UncompressedPixelsAreKeptAndAlphaAboveTenIsOpaque)
{
    ImageDataDDS dds;
    Decoded d = Decode(dds, ReadBytes(FixturePath("alpha_thresholds.dds")), u".dds");
    ASSERT_EQ(QR_OK, d.load) << d.error;
    ASSERT_EQ(QR_OK, d.copy) << d.error;
    EXPECT_EQ(4u, dds.GetWidth());
    EXPECT_EQ(2u, dds.GetHeight());
    EXPECT_EQ(ImageData::Type::Uncompressed, dds.GetType());
    // Pixels come out as 32-bit words with alpha in the top byte: 0x0A28323C is alpha 10 over (40,
    // 50, 60).
    EXPECT_EQ(0x000A141Eu, d.pixels[0]);
    EXPECT_EQ(0x0A28323Cu, d.pixels[1]);
    EXPECT_EQ(0x0B46505Au, d.pixels[2]);
    EXPECT_EQ(0xFFFF0000u, d.pixels[4]);
    // Alphas 0, 10, 11, 255 on the top row.
    EXPECT_EQ("..##|####", d.MaskText(4));
}

// Uncompressed files as ImageMagick writes them (without alpha: 24-bit
// R8G8B8; with alpha: A8R8G8B8), 2 x 2: (200,100,50) (10,20,30) over
// (0,0,255) (255,255,255); the alpha file has alphas 255, 127 over 0, 255.
TEST(DdsDecoder, ImageMagickUncompressedFiles)
{
    // The 24-bit file has no alpha, so every pixel gets 0xFF. In the alpha file, 127 counts as
    // opaque and 0 as transparent.
    struct Case
    {
        const char* file;
        uint32_t pixels[4];
        const char* mask;
    };
    const Case cases[] = {
        {"imagemagick_rgb24.dds", {0xFFC86432u, 0xFF0A141Eu, 0xFF0000FFu, 0xFFFFFFFFu}, "##|##"},
        {"imagemagick_argb32.dds", {0xFFC86432u, 0x7F0A141Eu, 0x000000FFu, 0xFFFFFFFFu}, "##|.#"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ImageDataDDS dds;
        Decoded d = Decode(dds, ReadBytes(FixturePath(c.file)), u".dds");
        ASSERT_EQ(QR_OK, d.load) << d.error;
        ASSERT_EQ(QR_OK, d.copy) << d.error;
        ASSERT_EQ(4u, d.pixels.size());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.pixels[i], d.pixels[i]) << i;
        EXPECT_EQ(c.mask, d.MaskText(2));
    }
}

// Every layout the channel masks describe, one pixel each, into A8R8G8B8.
TEST(DdsDecoder, LayoutsByChannelMasks)
{
    // The offsets follow the DDS header: pixel-format flags at 80, bit count at 88, then the red,
    // green, blue and alpha masks at 92 to 104. Flag 0x40 marks RGB, 0x1 marks an alpha mask,
    // 0x20000 marks luminance and 0x2 marks alpha only.
    struct Case
    {
        const char* name;
        uint32_t flags, bits, r, g, b, a;
        std::vector<uint8_t> pixel;
        uint32_t expected;
    };
    const Case cases[] = {
        {"32-bit A8B8G8R8", 0x41, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000, {1, 2, 3, 4}, 0x04010203u},
        {"32-bit X8R8G8B8 without alpha", 0x40, 32, 0xFF0000, 0xFF00, 0xFF, 0, {1, 2, 3, 4}, 0xFF030201u},
        {"24-bit B8G8R8 order", 0x40, 24, 0xFF, 0xFF00, 0xFF0000, 0, {1, 2, 3}, 0xFF010203u},
        {"16-bit R5G6B5", 0x40, 16, 0xF800, 0x07E0, 0x001F, 0, {0x1F, 0xF8}, 0xFFFF00FFu},
        {"16-bit A1R5G5B5", 0x41, 16, 0x7C00, 0x03E0, 0x001F, 0x8000, {0x00, 0x7C}, 0x00FF0000u},
        {"16-bit A4R4G4B4", 0x41, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, {0x48, 0x8F}, 0x88FF4488u},
        {"8-bit luminance", 0x20000, 8, 0xFF, 0, 0, 0, {0x40}, 0xFF404040u},
        {"8-bit alpha", 0x2, 8, 0, 0, 0, 0xFF, {0x40}, 0x40FFFFFFu},
    };
    // Each channel is scaled to 8 bits by its mask width. For example, A4R4G4B4 bytes 0x48 0x8F
    // give 0x8F48, and each nibble n becomes n * 17: 8 becomes 0x88, F becomes 0xFF and 4 becomes
    // 0x44. That yields 0x88FF4488.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = MakeDds(1, 1, nullptr, c.pixel);
        PutU32(bytes, 80, c.flags);
        PutU32(bytes, 88, c.bits);
        PutU32(bytes, 92, c.r);
        PutU32(bytes, 96, c.g);
        PutU32(bytes, 100, c.b);
        PutU32(bytes, 104, c.a);
        ImageDataDDS dds;
        Decoded d = Decode(dds, bytes, u".dds");
        ASSERT_EQ(QR_OK, d.load) << d.error;
        ASSERT_EQ(QR_OK, d.copy) << d.error;
        // R5G6B5 bytes 0x1F 0xF8 give 0xF81F: red and blue are all ones and become 0xFF, green is
        // zero, so the result is 0xFFFF00FF.
        EXPECT_EQ(c.expected, d.pixels[0]);
    }
}

TEST(DdsDecoder, Dxt5AlphaTenIsTransparentAndElevenOpaque)
{
    ImageDataDDS dds;
    Decoded d = Decode(dds, ReadBytes(FixturePath("dxt5_alpha_10_11.dds")), u".dds");
    ASSERT_EQ(QR_OK, d.load) << d.error;
    ASSERT_EQ(QR_OK, d.copy) << d.error;
    EXPECT_EQ(ImageData::Type::DXT5, dds.GetType());
    EXPECT_EQ(0x0AFF0000u, d.pixels[0]);
    EXPECT_EQ(0x0BFF0000u, d.pixels[1]);
    // Only red is drawn, with alpha alternating 10 and 11 along each row. Every row's mask
    // therefore alternates transparent and opaque.
    EXPECT_EQ(".#.#|.#.#|.#.#|.#.#", d.MaskText(4));
}

TEST(DdsDecoder, BlockFormats)
{
    // Red 0xF800 and blue 0x001F; index 2 and 3 are the blends or, in DXT1's
    // three-colour mode (c0 <= c1), the half blend and transparent black.
    const uint32_t indices0123 = 0b11100100; // first row: indices 0, 1, 2, 3
    // In four-colour mode, index 2 is (2 * c0 + c1) / 3 and index 3 is (c0 + 2 * c1) / 3. With red
    // over blue that gives red 0xAA with blue 0x55, and the reverse. In three-colour mode, index 2
    // is the half blend 0x7F.
    struct Case
    {
        const char* name;
        const char* fourCC;
        std::vector<uint8_t> block;
        uint32_t expect[4]; // first row
        const char* mask;   // first row
    };
    // A DXT3 alpha half stores 4 bits per pixel, low nibble first, and each nibble n becomes n *
    // 17. The alphas 17 and 255 both exceed the threshold of 10, while 0 does not.
    std::vector<uint8_t> alpha3(8, 0);
    alpha3[0] = 0x10; // pixel 0 alpha 0, pixel 1 alpha 1 (17)
    alpha3[1] = 0xF0; // pixel 2 alpha 0, pixel 3 alpha 15 (255)
    // DXT5 with a0 = 255 > a1 = 0: indices 0, 1, 2, 7 give 255, 0, 218, 36.
    std::vector<uint8_t> alpha5 = Block({255, 0, 0b10001000, 0b00001110, 0, 0, 0, 0});
    // alpha5's indices are 3-bit fields read from bytes 2 and 3, lowest bits first. Pixel 0 gets 0
    // (255) and pixel 1 gets 1 (0). Pixel 2 gets 2, which is (6 * 255) / 7 = 218. Pixel 3 gets 7,
    // which is 255 / 7 = 36.
    const Case cases[] = {
        {"dxt1 four colours", "DXT1", ColorBlock(0xF800, 0x001F, indices0123),
         {0xFFFF0000u, 0xFF0000FFu, 0xFFAA0055u, 0xFF5500AAu}, "####"},
        {"dxt1 three colours", "DXT1", ColorBlock(0x001F, 0xF800, indices0123),
         {0xFF0000FFu, 0xFFFF0000u, 0xFF7F007Fu, 0x00000000u}, "###."},
        {"dxt3 explicit alpha", "DXT3", Concat(alpha3, ColorBlock(0x001F, 0xF800, 0)),
         {0x000000FFu, 0x110000FFu, 0x000000FFu, 0xFF0000FFu}, ".#.#"},
        {"dxt5 interpolated alpha", "DXT5", Concat(alpha5, ColorBlock(0xF800, 0x001F, 0)),
         {0xFFFF0000u, 0x00FF0000u, 0xDAFF0000u, 0x24FF0000u}, "#.##"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageDataDDS dds;
        Decoded d = Decode(dds, MakeDds(4, 4, c.fourCC, c.block), u".dds");
        ASSERT_EQ(QR_OK, d.load) << d.error;
        ASSERT_EQ(QR_OK, d.copy) << d.error;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(c.expect[i], d.pixels[i]) << "pixel " << i;
        EXPECT_EQ(c.mask, d.MaskText(4).substr(0, 4));
    }
}

TEST(DdsDecoder, EdgeBlocksAreClippedToThePicture)
{
    // 5 x 3: two blocks across, one down. The left block is all red, the right
    // one all blue; only its first column lies inside the picture.
    ImageDataDDS dds;
    // Both blocks use index 0 everywhere, so they decode to c0 alone: red on the left, blue on the
    // right.
    const auto data = Concat(ColorBlock(0xF800, 0, 0), ColorBlock(0x001F, 0, 0));
    Decoded d = Decode(dds, MakeDds(5, 3, "DXT1", data), u".dds");
    ASSERT_EQ(QR_OK, d.load) << d.error;
    ASSERT_EQ(QR_OK, d.copy);
    ASSERT_EQ(15u, d.pixels.size());
    for (uint32_t y = 0; y < 3; ++y)
    {
        // Column 3 is the last column of the left block. Column 4 is the right block's only column
        // inside the 5-pixel width.
        EXPECT_EQ(0xFFFF0000u, d.pixels[y * 5 + 3]);
        EXPECT_EQ(0xFF0000FFu, d.pixels[y * 5 + 4]);
    }
}

TEST(DdsDecoder, MipMappedFileUsesItsTopLevel)
{
    // 2 x 2 with two levels: four top-level pixels, then one of the next level.
    std::vector<uint8_t> data(5 * 4, 0xFF);
    // The only byte that differs belongs to the second level. A decoder that read it into the
    // picture would break the all-white result.
    data[16] = 0x12;
    ImageDataDDS dds;
    Decoded d = Decode(dds, MakeDds(2, 2, nullptr, data, 2), u".dds");
    ASSERT_EQ(QR_OK, d.load) << d.error;
    ASSERT_EQ(QR_OK, d.copy);
    EXPECT_EQ(2u, dds.GetMipCount());
    EXPECT_EQ(std::vector<uint32_t>(4, 0xFFFFFFFFu), d.pixels);
}

TEST(DdsDecoder, RefusesShortAndHostileFiles)
{
    auto withMagic = [](std::vector<uint8_t> bytes, const char* magic) {
        std::memcpy(bytes.data(), magic, 4);
        return bytes;
    };
    const std::vector<uint8_t> one(4 * 4 * 4, 0xFF);
    std::vector<uint8_t> cut = MakeDds(4, 4, nullptr, one);
    // 100 bytes is less than the 128-byte DDS header, which is the 4-byte signature plus a
    // 124-byte header.
    cut.resize(100);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> bits24 = MakeDds(4, 4, nullptr, one);
    PutU32(bits24, 88, 24);
    // Masks that do not fit the pixel, or a pixel size no layout has.
    std::vector<uint8_t> maskTooWide = MakeDds(4, 4, nullptr, one);
    PutU32(maskTooWide, 88, 16);
    PutU32(maskTooWide, 92, 0xFF0000);
    PutU32(maskTooWide, 96, 0xFF00);
    PutU32(maskTooWide, 100, 0xFF);
    std::vector<uint8_t> bits12 = maskTooWide;
    PutU32(bits12, 88, 12);
    PutU32(bits12, 92, 0xF00);
    const Case cases[] = {
        {"empty", {}},
        {"24-bit pixels without masks", bits24},
        {"masks wider than the pixel", maskTooWide},
        {"12-bit pixels", bits12},
        {"shorter than the header", cut},
        {"wrong signature", withMagic(MakeDds(4, 4, nullptr, one), "DDT ")},
        {"unknown four-character code", MakeDds(4, 4, "DX10", one)},
        {"zero width", MakeDds(0, 4, nullptr, one)},
        {"zero height", MakeDds(4, 0, "DXT1", one)},
        {"uncompressed data one byte short", MakeDds(4, 4, nullptr, std::vector<uint8_t>(63, 0xFF))},
        {"dxt1 data one block short", MakeDds(8, 8, "DXT1", std::vector<uint8_t>(24, 0))},
        {"dxt5 header claims a huge picture", MakeDds(16384, 16384, "DXT5", std::vector<uint8_t>(16, 0))},
        {"size that overflows 32 bits", MakeDds(0xFFFFFFFF, 0xFFFFFFFF, nullptr, one)},
        {"header only", MakeDds(1, 1, nullptr, {})},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ImageDataDDS dds;
        Decoded d = Decode(dds, c.bytes, u".dds");
        // Every case must fail at load and leave a message explaining why.
        EXPECT_EQ(QR_ERROR, d.load);
        EXPECT_FALSE(d.error.empty());
    }
}

TEST(DdsDecoder, CopyWithoutLoadFails)
{
    ImageDataDDS dds;
    uint8_t pixels[4];
    uint8_t mask[1];
    // Nothing has been loaded, so there is no picture to copy.
    EXPECT_EQ(QR_ERROR, dds.CopyTo(4, pixels, mask));
}

TEST(RawDecoder, ValuesAreKeptAndAboveHexNineFsIsOpaque)
{
    base::ImageInfo info;
    info.mRaw = true;
    // A width of 3.9 is truncated to 3, so the six values form 3 x 2 pixels.
    info.mWidth = 3.9f; // truncated to 3
    info.mHeight = 2.0f;
    const uint32_t values[] = {0x00000000, 0x09FFFFFF, 0x0A000000, 0xFFFFFFFF, 0x0A00FF00, 0x09000000};
    std::vector<uint8_t> bytes(sizeof values);
    std::memcpy(bytes.data(), values, sizeof values);
    ImageDataRaw raw(info);
    Decoded d = Decode(raw, bytes, u"");
    ASSERT_EQ(QR_OK, d.load) << d.error;
    ASSERT_EQ(QR_OK, d.copy) << d.error;
    EXPECT_EQ(3u, raw.GetWidth());
    EXPECT_EQ(std::vector<uint32_t>(std::begin(values), std::end(values)), d.pixels);
    // A value above 0x09FFFFFF has an alpha of at least 0x0A and counts as opaque. The top row 0,
    // 0x09FFFFFF, 0x0A000000 gives "..#", and the bottom row gives "##.".
    EXPECT_EQ("..#|##.", d.MaskText(3));
}

TEST(RawDecoder, RefusesImpossibleSizesAndShortData)
{
    struct Case
    {
        const char* name;
        float width;
        float height;
        size_t bytes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A 2 x 2 raw picture needs 16 bytes, so 15 is one byte short. The other cases give sizes that
    // cannot be truncated to a positive texture size within bounds.
    const Case cases[] = {
        {"one pixel short", 2, 2, 15},
        {"zero width", 0, 2, 64},
        {"below one pixel", 0.5f, 2, 64},
        {"negative", -2, 2, 64},
        {"not a number", std::nanf(""), 2, 64},
        {"infinite", inf, 2, 64},
        {"beyond any texture", 1e9f, 1e9f, 64},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        base::ImageInfo info;
        info.mRaw = true;
        info.mWidth = c.width;
        info.mHeight = c.height;
        ImageDataRaw raw(info);
        Decoded d = Decode(raw, std::vector<uint8_t>(c.bytes, 0xFF), u"");
        EXPECT_EQ(QR_ERROR, d.load);
        EXPECT_FALSE(d.error.empty());
    }
}
} // namespace render::test
