// The texture contract every backend keeps, on the null backend: creation from
// decoded pixels, the hit mask, and CPU access to dynamic textures only.
#include "Quorrel/Core/Render/Null/RenderNull.h"
#include "Quorrel/Core/Render/Null/TextureNull.h"
#include "Quorrel/Core/Render/RenderTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace render::test
{
// The pitch is in bytes. 12 bytes per row is room for three pixels, so the third slot of each row
// is skipped and only the 2 x 2 block reaches GetPixels.
TEST(Texture, CreateFromDataHonoursThePitch)
{
    RenderNull render;
    TextureNull texture(render);
    // 2 x 2 pixels in rows of 3 pixels' room.
    const std::vector<uint32_t> rows = {0xFF000001, 0xFF000002, 0xDEADBEEF, 0xFF000003, 0xFF000004, 0xDEADBEEF};
    ASSERT_EQ(QR_OK, texture.CreateFromData(2, 2, PixelFormat::ARGB8888,
                                            reinterpret_cast<const uint8_t*>(rows.data()), 12));
    EXPECT_EQ(2u, texture.GetWidth());
    EXPECT_EQ(2u, texture.GetHeight());
    EXPECT_EQ((std::vector<uint32_t>{0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}), texture.GetPixels());
    EXPECT_FALSE(texture.IsDynamic());
    EXPECT_FALSE(texture.IsRenderTarget());
    // No mask yet: nothing is hit.
    EXPECT_FALSE(texture.HitTest(0, 0));

    const uint8_t* pixels = reinterpret_cast<const uint8_t*>(rows.data());
    // Zero width, zero height, null data, and a row wider than the pitch are all rejected; 4
    // pixels need 16 bytes but only 12 are given.
    EXPECT_EQ(QR_ERROR, texture.CreateFromData(0, 2, PixelFormat::ARGB8888, pixels, 12));
    EXPECT_EQ(QR_ERROR, texture.CreateFromData(2, 0, PixelFormat::ARGB8888, pixels, 12));
    EXPECT_EQ(QR_ERROR, texture.CreateFromData(2, 2, PixelFormat::ARGB8888, nullptr, 12));
    EXPECT_EQ(QR_ERROR, texture.CreateFromData(4, 1, PixelFormat::ARGB8888, pixels, 12));
}

// The hit mask holds one bit per pixel, row-major, lowest bit first. So {0x01, 0x01} sets bit 0,
// which is pixel (0, 0), and bit 8, which is pixel (2, 2). A one-byte mask for nine pixels fails
// and leaves the mask empty.
TEST(Texture, HitMaskMustFitTheSize)
{
    RenderNull render;
    TextureNull texture(render);
    const std::vector<uint32_t> pixels(3 * 3, 0xFFFFFFFF);
    ASSERT_EQ(QR_OK, texture.CreateFromData(3, 3, PixelFormat::ARGB8888,
                                            reinterpret_cast<const uint8_t*>(pixels.data()), 12));
    // Nine pixels need two bytes; bit 8 is pixel (2, 2).
    EXPECT_EQ(QR_ERROR, texture.SetHitMask({0xFF}));
    EXPECT_TRUE(texture.GetHitMask().empty());
    ASSERT_EQ(QR_OK, texture.SetHitMask({0x01, 0x01}));
    EXPECT_TRUE(texture.HitTest(0, 0));
    EXPECT_FALSE(texture.HitTest(1, 0));
    EXPECT_TRUE(texture.HitTest(2, 2));
    EXPECT_FALSE(texture.HitTest(3, 0));
    EXPECT_FALSE(texture.HitTest(0, 3));
    EXPECT_FALSE(texture.HitTest(-1, 0));
}

// Lock returns a byte pitch of at least 20 (5 pixels of 4 bytes) and the row length in pixels. A
// second Lock while locked fails, as does Unlock when nothing is locked. The byte at pitch + 4
// belongs to pixel 1 * 5 + 1 = 6, whose low byte GetPixels then shows as 0x7F.
TEST(Texture, OnlyDynamicTexturesLock)
{
    RenderNull render;
    TextureNull dynamic(render);
    ASSERT_EQ(QR_OK, dynamic.CreateDynamic(5, 2));
    uint32_t pitch = 0;
    uint32_t rowLength = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(QR_OK, dynamic.Lock(pitch, data, rowLength));
    EXPECT_GE(pitch, 20u);
    EXPECT_EQ(pitch / 4, rowLength);
    ASSERT_NE(nullptr, data);
    data[pitch + 4] = 0x7F; // pixel (1, 1), blue byte
    EXPECT_EQ(QR_ERROR, dynamic.Lock(pitch, data, rowLength));
    EXPECT_EQ(QR_OK, dynamic.Unlock());
    EXPECT_EQ(QR_ERROR, dynamic.Unlock());
    EXPECT_EQ(0x7Fu, dynamic.GetPixels()[6]);

    // Render-target textures and picture textures both refuse Lock; the picture also refuses
    // Unlock.
    std::unique_ptr<RenderTarget> target = render.CreateRenderTarget(8, 4, true);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->GetTexture()->IsRenderTarget());
    EXPECT_EQ(8u, target->GetWidth());
    EXPECT_EQ(QR_ERROR, target->GetTexture()->Lock(pitch, data, rowLength));

    TextureNull picture(render);
    const uint32_t pixel = 0xFFFFFFFF;
    ASSERT_EQ(QR_OK, picture.CreateFromData(1, 1, PixelFormat::ARGB8888, reinterpret_cast<const uint8_t*>(&pixel), 4));
    EXPECT_EQ(QR_ERROR, picture.Lock(pitch, data, rowLength));
    EXPECT_EQ(QR_ERROR, picture.Unlock());
}
} // namespace render::test
