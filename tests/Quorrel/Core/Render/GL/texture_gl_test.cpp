#include "GLFixture.h"

#include "Quorrel/Core/Base/Utf.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace render::test
{
namespace
{
// Pictures written by the test into its own folder and loaded through
// Render::LoadImage onto OpenGL textures.
class TextureGLTest : public GLFixture
{
protected:
    void SetUp() override
    {
        GLFixture::SetUp();
        mFolder = std::filesystem::temp_directory_path() /
                  ("kv_texture_gl_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        loaded.clear();
        GLFixture::TearDown();
        std::filesystem::remove_all(mFolder);
    }

    std::u16string Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const auto path = mFolder / name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return base::ToWide(path.string());
    }

    Image* Load(const std::u16string& path)
    {
        std::unique_ptr<Image> image;
        EXPECT_EQ(QR_OK, render->LoadImage(path, nullptr, image));
        if (!image)
            return nullptr;
        loaded.push_back(std::move(image));
        return loaded.back().get();
    }

    // Draws the picture opaque at (0, 0) of a fresh target and returns the target.
    std::unique_ptr<RenderTarget> DrawOpaque(const Image& image)
    {
        auto target = render->CreateRenderTarget(8, 8, true);
        TargetFrame(*target, Argb(255, 0, 0, 0), [&](Graphics& g) {
            g.SetBlendMode(BlendMode::Opaque);
            g.DrawImage(image);
        });
        return target;
    }

    static void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

    std::filesystem::path mFolder;
    std::vector<std::unique_ptr<Image>> loaded;
};

// A 4 x 4 DXT5 picture: red; its bottom row fully transparent (alpha 0),
// the rest opaque. The decoded colours reach the screen and the hit mask
// follows the alpha.
TEST_F(TextureGLTest, DdsDxt5Picture)
{
    std::vector<uint8_t> dds(128 + 16, 0);
    std::memcpy(dds.data(), "DDS ", 4);
    PutU32(dds, 4, 124);
    PutU32(dds, 4 + 8, 4);       // height
    PutU32(dds, 4 + 12, 4);      // width
    PutU32(dds, 4 + 72, 32);     // pixel format size
    PutU32(dds, 4 + 76, 0x4);    // four-character code present
    std::memcpy(dds.data() + 4 + 80, "DXT5", 4);
    uint8_t* block = dds.data() + 128;
    block[0] = 255; // alpha 0 (index 0)
    block[1] = 0;   // alpha 1 (index 1)
    uint64_t bits = 0;
    for (int i = 12; i < 16; ++i)
        bits |= uint64_t(1) << (3 * i);
    for (int i = 0; i < 6; ++i)
        block[2 + i] = static_cast<uint8_t>(bits >> (8 * i));
    block[8] = 0x00; // colour 0 = 0xF800, pure red
    block[9] = 0xF8;
    block[10] = 0x1F; // colour 1 = 0x001F, pure blue
    block[11] = 0x00;
    // Every colour index 0.

    Image* image = Load(Write("pic.dds", dds));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(4u, image->GetWidth());
    auto target = DrawOpaque(*image);
    EXPECT_TRUE(PixelNear(Argb(255, 255, 0, 0), ReadTarget(*target, 0, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 255, 0, 0), ReadTarget(*target, 3, 2)));
    EXPECT_TRUE(PixelNear(Argb(0, 255, 0, 0), ReadTarget(*target, 1, 3)));
    EXPECT_TRUE(image->GetTexture()->HitTest(2, 2));
    EXPECT_FALSE(image->GetTexture()->HitTest(2, 3));
}

// A DevIL picture (32-bit TGA, top row first): alpha 49 is transparent for
// hit testing, 50 opaque; the rows arrive upright.
TEST_F(TextureGLTest, HitMaskThresholdsAndOrientation)
{
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;       // uncompressed true colour
    tga[12] = 2;      // width
    tga[14] = 2;      // height
    tga[16] = 32;     // bits per pixel
    tga[17] = 0x28;   // 8 alpha bits, top row first
    const uint8_t pixels[] = {
        0, 0, 255, 49,  0, 255, 0, 50,   // top: red alpha 49, green alpha 50
        255, 0, 0, 255, 255, 255, 255, 0 // bottom: blue opaque, white transparent
    };
    tga.insert(tga.end(), std::begin(pixels), std::end(pixels));

    Image* image = Load(Write("mask.tga", tga));
    ASSERT_NE(nullptr, image);
    const Texture* texture = image->GetTexture();
    EXPECT_FALSE(texture->HitTest(0, 0));
    EXPECT_TRUE(texture->HitTest(1, 0));
    EXPECT_TRUE(texture->HitTest(0, 1));
    EXPECT_FALSE(texture->HitTest(1, 1));
    EXPECT_FALSE(texture->HitTest(2, 0));

    auto target = DrawOpaque(*image);
    EXPECT_TRUE(PixelNear(Argb(49, 255, 0, 0), ReadTarget(*target, 0, 0)));
    EXPECT_TRUE(PixelNear(Argb(50, 0, 255, 0), ReadTarget(*target, 1, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 0, 0, 255), ReadTarget(*target, 0, 1)));
}

// Two loads of one path share one texture; it outlives the first image.
TEST_F(TextureGLTest, TwoLoadsShareOneTexture)
{
    std::vector<uint8_t> tga(18, 0);
    tga[2] = 2;
    tga[12] = 1;
    tga[14] = 1;
    tga[16] = 32;
    tga[17] = 0x28;
    const uint8_t pixel[] = {0, 255, 0, 255};
    tga.insert(tga.end(), std::begin(pixel), std::end(pixel));
    const std::u16string path = Write("shared.tga", tga);

    Image* a = Load(path);
    Image* b = Load(path);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTexture(), b->GetTexture());
    loaded.erase(loaded.begin());
    auto target = DrawOpaque(*b);
    EXPECT_TRUE(PixelNear(Argb(255, 0, 255, 0), ReadTarget(*target, 0, 0)));
}
} // namespace
} // namespace render::test
