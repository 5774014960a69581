#include "GLFixture.h"

#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/GL/ShaderImplGL.h"
#include "Quorrel/Core/Render/ShaderTextured.h"

#include <chrono>

namespace render::test
{
namespace
{
class RenderGLTest : public GLFixture
{
};

constexpr uint32_t kRed = Argb(255, 255, 0, 0);
constexpr uint32_t kGreen = Argb(255, 0, 255, 0);
constexpr uint32_t kBlue = Argb(255, 0, 0, 255);
constexpr uint32_t kWhite = Argb(255, 255, 255, 255);
constexpr uint32_t kBlack = Argb(255, 0, 0, 0);

TEST_F(RenderGLTest, StartsWithCapabilitiesAndBuiltInPrograms)
{
    EXPECT_GE(render->GetCaps().mMaxTextureWidth, 2048u);
    EXPECT_TRUE(render->GetCaps().mScissorTest);
    ASSERT_NE(nullptr, render->GetTexturedShader());
    EXPECT_NE(nullptr, render->GetTexturedShader()->GetTextureVariable());
    EXPECT_NE(nullptr, render->GetTintShader()->GetTextureVariable());
    EXPECT_NE(nullptr, render->GetGeomShader()->GetProjectionVariable());
}

// An opaque picture lands pixel for pixel where it is drawn: every texel at its
// own pixel, no half-pixel blur, top row on top, in a target and on the screen.
TEST_F(RenderGLTest, OpaqueImageIsCopiedPixelForPixel)
{
    std::vector<uint32_t> pixels;
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            pixels.push_back(Argb(255, 40 * x, 60 * y, 200 - 30 * x));
    Image& image = MakeImage(MakeTexture(6, 4, pixels));

    auto target = render->CreateRenderTarget(32, 16, true);
    ASSERT_NE(nullptr, target);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(image).Translated(5, 3);
    });
    ScreenFrame([&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(image).Translated(100, 50);
    });
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 6; ++x)
        {
            SCOPED_TRACE(::testing::Message() << "texel " << x << ", " << y);
            EXPECT_TRUE(PixelNear(pixels[y * 6 + x], ReadTarget(*target, 5 + x, 3 + y), 1));
            EXPECT_TRUE(PixelNear(pixels[y * 6 + x], ReadScreen(100 + x, 50 + y), 1, false));
        }
    EXPECT_TRUE(PixelNear(kBlack, ReadTarget(*target, 4, 3)));
    EXPECT_TRUE(PixelNear(kBlack, ReadTarget(*target, 11, 3)));
    EXPECT_TRUE(PixelNear(kBlack, ReadTarget(*target, 5, 7)));
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(99, 50), kChannelTolerance, false));
}

// Half-transparent red over blue with each blend mode. The target's alpha
// accumulates (one / one) in both blended modes.
TEST_F(RenderGLTest, BlendModes)
{
    struct Case
    {
        BlendMode mode;
        uint32_t expected;
    };
    const Case cases[] = {
        {BlendMode::Opaque, Argb(128, 255, 0, 0)},
        {BlendMode::Alpha, Argb(255, 128, 0, 127)},
        {BlendMode::Additive, Argb(255, 128, 0, 255)},
    };
    Image& image = MakeImage(MakeSolid(4, 4, Argb(128, 255, 0, 0)));
    auto target = render->CreateRenderTarget(8, 8, true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TargetFrame(*target, kBlue, [&](Graphics& g) {
            g.SetBlendMode(c.mode);
            g.DrawImage(image).Translated(2, 2);
        });
        EXPECT_TRUE(PixelNear(c.expected, ReadTarget(*target, 3, 3)));
        EXPECT_TRUE(PixelNear(kBlue, ReadTarget(*target, 1, 1)));
    }
}

// The textured program multiplies by the colour; the tint program keeps the
// texture's colour at 0 and takes the vertex colour (with the texture's alpha) at 1.
TEST_F(RenderGLTest, ColourAndTint)
{
    Image& image = MakeImage(MakeSolid(2, 2, Argb(255, 200, 100, 50)));
    auto target = render->CreateRenderTarget(8, 2, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.SetColor(0.5f, 1.0f, 1.0f, 1.0f);
        g.DrawImage(image);
        g.SetShaderMode(ShaderMode::Tinted);
        g.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
        g.SetTint(0.0f);
        g.DrawImage(image).Translated(2, 0);
        g.SetTint(1.0f);
        g.DrawImage(image).Translated(4, 0);
        g.SetTint(0.5f);
        g.DrawImage(image).Translated(6, 0);
    });
    EXPECT_TRUE(PixelNear(Argb(255, 100, 100, 50), ReadTarget(*target, 0, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 200, 100, 50), ReadTarget(*target, 2, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 0, 255, 0), ReadTarget(*target, 4, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 100, 177, 25), ReadTarget(*target, 6, 0), 3));
}

// A clip rectangle cuts a filled rectangle in a target and on the screen (whose
// rows count the other way in OpenGL); a Clear ignores the clip.
TEST_F(RenderGLTest, ClipRectangle)
{
    auto target = render->CreateRenderTarget(40, 30, true);
    auto draw = [](Graphics& g) {
        g.SetColor(1, 0, 0, 1);
        g.SetClipRect({10, 5, 8, 4});
        g.FillRect(0, 0, 40, 30);
    };
    TargetFrame(*target, kBlue, draw);
    ScreenFrame(draw);
    struct Probe
    {
        int x, y;
        bool inside;
    };
    const Probe probes[] = {{10, 5, true}, {17, 8, true}, {9, 5, false}, {18, 5, false},
                            {10, 4, false}, {10, 9, false}, {30, 20, false}};
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        EXPECT_TRUE(PixelNear(p.inside ? kRed : kBlue, ReadTarget(*target, p.x, p.y)));
        EXPECT_TRUE(PixelNear(p.inside ? kRed : kBlack, ReadScreen(p.x, p.y), kChannelTolerance, false));
    }
}

// Screenshots: the whole back buffer, top row first, in RGBA byte order.
TEST_F(RenderGLTest, ReadPixelsReturnsTheBackBufferTopRowFirst)
{
    ScreenFrame([](Graphics& g) {
        g.SetColor(1, 0, 0, 1);
        g.FillRect(0, 0, 4, 2);
    });
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_EQ(QR_OK, render->ReadPixels(width, height, rgba));
    ASSERT_EQ(width, uint32_t(SDLSurface::kWidth));
    ASSERT_EQ(height, uint32_t(SDLSurface::kHeight));
    ASSERT_EQ(rgba.size(), size_t(width) * height * 4);
    auto at = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return Argb(p[3], p[0], p[1], p[2]);
    };
    EXPECT_TRUE(PixelNear(kRed, at(0, 0)));
    EXPECT_TRUE(PixelNear(kRed, at(3, 1)));
    EXPECT_TRUE(PixelNear(kBlack, at(0, 2), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlack, at(0, height - 1), kChannelTolerance, false));
}

// The application's path for large screens: a target drawn onto the screen,
// centred and scaled. Its top-left quarter stays top-left.
TEST_F(RenderGLTest, RenderTargetDrawnScaledOntoScreen)
{
    Image& quad = MakeImage(MakeTexture(2, 2, {kRed, kGreen, kBlue, kWhite}));
    auto target = render->CreateRenderTarget(2, 2, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(quad);
    });
    ScreenFrame([&](Graphics& g) {
        auto d = g.DrawImage(*target).Transformed(4, 4).Translate(100, 60);
        d->alignX = d->alignY = 2;
    });
    // 8 x 8 pixels from (96, 56); linear filtering blends the middle rows.
    EXPECT_TRUE(PixelNear(kRed, ReadScreen(96, 56), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kRed, ReadScreen(97, 57), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kGreen, ReadScreen(103, 56), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlue, ReadScreen(96, 63), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kWhite, ReadScreen(103, 63), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(95, 56), kChannelTolerance, false));
    EXPECT_TRUE(PixelNear(kBlack, ReadScreen(104, 64), kChannelTolerance, false));
}

// A picture that is the top-right quarter of an atlas shows that quarter only.
TEST_F(RenderGLTest, AtlasRegion)
{
    std::vector<uint32_t> atlas(64);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            atlas[y * 8 + x] = x < 4 ? (y < 4 ? kRed : kBlue) : (y < 4 ? kGreen : kWhite);
    TextureGL* texture = MakeTexture(8, 8, atlas);
    Image region(texture, 4, 4);
    region.SetAtlasRegion(0.5f, 0.0f, 0.5f, 0.5f);
    auto target = render->CreateRenderTarget(8, 8, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(region).Translated(2, 2);
    });
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            EXPECT_TRUE(PixelNear(kGreen, ReadTarget(*target, x, y))) << x << ", " << y;
    EXPECT_TRUE(PixelNear(kBlack, ReadTarget(*target, 6, 2)));
}

// Lines and filled rectangles of the untextured program, in the draw order.
TEST_F(RenderGLTest, UntexturedGeometry)
{
    auto target = render->CreateRenderTarget(16, 16, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetColor(0, 0, 1, 1);
        g.FillRect(2, 2, 10, 10);
        g.SetColor(0, 1, 0, 1);
        // On a pixel's centre row: a line on a row boundary may take either row.
        g.DrawLine({0, 7.5f}, {16, 7.5f});
    });
    EXPECT_TRUE(PixelNear(kBlue, ReadTarget(*target, 2, 2)));
    EXPECT_TRUE(PixelNear(kBlue, ReadTarget(*target, 11, 11)));
    EXPECT_TRUE(PixelNear(kBlack, ReadTarget(*target, 12, 12)));
    EXPECT_TRUE(PixelNear(kGreen, ReadTarget(*target, 5, 7)));
    EXPECT_TRUE(PixelNear(kGreen, ReadTarget(*target, 14, 7)));
}

// Texture changes between draws, and programs that take turns, each keep
// their own texture: the second textured draw after a tinted one samples the
// textured program's last texture, not the tinted one's.
TEST_F(RenderGLTest, TexturesFollowDrawOrderAcrossPrograms)
{
    Image& red = MakeImage(MakeSolid(1, 1, kRed));
    Image& green = MakeImage(MakeSolid(1, 1, kGreen));
    Image& blue = MakeImage(MakeSolid(1, 1, kBlue));
    auto target = render->CreateRenderTarget(6, 1, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(red);
        g.DrawImage(green).Translated(1, 0);
        g.DrawImage(red).Translated(2, 0);
        g.SetShaderMode(ShaderMode::Tinted);
        g.DrawImage(blue).Translated(3, 0);
        g.SetShaderMode(ShaderMode::Textured);
        g.DrawImage(red).Translated(4, 0);
        g.SetShaderMode(ShaderMode::Tinted);
        g.DrawImage(blue).Translated(5, 0);
    });
    const uint32_t expected[] = {kRed, kGreen, kRed, kBlue, kRed, kBlue};
    for (int x = 0; x < 6; ++x)
        EXPECT_TRUE(PixelNear(expected[x], ReadTarget(*target, x, 0))) << x;
}

// Thousands of images from one texture become one draw and all arrive.
TEST_F(RenderGLTest, ManyImagesInOneDraw)
{
    Image& dot = MakeImage(MakeSolid(1, 1, kWhite));
    auto target = render->CreateRenderTarget(100, 100, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        for (int i = 0; i < 10000; ++i)
            g.DrawImage(dot).Translated(static_cast<float>(i % 100), static_cast<float>(i / 100));
    });
    for (int i = 0; i < 10000; i += 371)
        EXPECT_TRUE(PixelNear(kWhite, ReadTarget(*target, i % 100, i / 100))) << i;
}

// A dynamic texture shows what was written between Lock and Unlock.
TEST_F(RenderGLTest, DynamicTextureLockUnlock)
{
    auto dynamic = std::make_unique<TextureGL>(*render);
    ASSERT_EQ(QR_OK, dynamic->CreateDynamic(2, 1));
    uint32_t pitch = 0, rowLength = 0;
    uint8_t* data = nullptr;
    ASSERT_EQ(QR_OK, dynamic->Lock(pitch, data, rowLength));
    EXPECT_EQ(8u, pitch);
    EXPECT_EQ(QR_ERROR, dynamic->Lock(pitch, data, rowLength));
    reinterpret_cast<uint32_t*>(data)[0] = kRed;
    reinterpret_cast<uint32_t*>(data)[1] = kGreen;
    ASSERT_EQ(QR_OK, dynamic->Unlock());
    EXPECT_EQ(QR_ERROR, dynamic->Unlock());

    Image image(dynamic.get(), 2, 1);
    auto target = render->CreateRenderTarget(4, 4, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(image);
    });
    EXPECT_TRUE(PixelNear(kRed, ReadTarget(*target, 0, 0)));
    EXPECT_TRUE(PixelNear(kGreen, ReadTarget(*target, 1, 0)));

    // A picture texture cannot be locked.
    uint8_t* none = nullptr;
    EXPECT_EQ(QR_ERROR, MakeSolid(1, 1, kRed)->Lock(pitch, none, rowLength));
}

TEST_F(RenderGLTest, BadTextureRequestsFail)
{
    auto t = std::make_unique<TextureGL>(*render);
    const uint32_t pixel = kRed;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&pixel);
    EXPECT_EQ(QR_ERROR, t->CreateFromData(0, 1, PixelFormat::ARGB8888, bytes, 4));
    EXPECT_EQ(QR_ERROR, t->CreateFromData(1, 1, PixelFormat::ARGB8888, nullptr, 4));
    EXPECT_EQ(QR_ERROR, t->CreateFromData(2, 1, PixelFormat::ARGB8888, bytes, 4));
    EXPECT_EQ(QR_ERROR, t->CreateRenderTargetTexture(0, 4));
    // Larger than the device allows: refused, not crashed.
    const uint32_t huge = render->GetCaps().mMaxTextureWidth * 2;
    EXPECT_EQ(QR_ERROR, t->CreateRenderTargetTexture(huge, 1));
    EXPECT_EQ(QR_OK, t->CreateFromData(1, 1, PixelFormat::ARGB8888, bytes, 4));
}

// A mode switch rebuilds render targets and sends every shader value again;
// drawing goes on at the new size.
TEST_F(RenderGLTest, SwitchScreenModeRecreatesTargets)
{
    Image& image = MakeImage(MakeSolid(2, 2, kGreen));
    auto target = render->CreateRenderTarget(8, 8, true);
    TargetFrame(*target, kBlack, [&](Graphics& g) { g.DrawImage(image); });
    const GLuint before = static_cast<TextureGL*>(target->GetTexture())->GetName();

    ASSERT_EQ(QR_OK, render->PrepareSwitchScreenMode());
    EXPECT_EQ(0u, static_cast<TextureGL*>(target->GetTexture())->GetName());
    RenderInitParam param;
    param.mWidth = 128;
    param.mHeight = 96;
    ASSERT_EQ(QR_OK, render->SwitchScreenMode(param));
    EXPECT_EQ(128u, render->GetBackBufferWidth());
    EXPECT_NE(0u, static_cast<TextureGL*>(target->GetTexture())->GetName());
    EXPECT_TRUE(render->GetTexturedShader()->GetProgram()->HasChanges());
    (void)before;

    TargetFrame(*target, kBlack, [&](Graphics& g) { g.DrawImage(image).Translated(4, 4); });
    EXPECT_TRUE(PixelNear(kGreen, ReadTarget(*target, 5, 5)));
    EXPECT_TRUE(PixelNear(kBlack, ReadTarget(*target, 1, 1)));
    // The screen is 128 x 96 now: its bottom-right pixel is at (127, 95).
    ScreenFrame([&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.DrawImage(image).Translated(126, 94);
    });
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    uint32_t p = 0;
    glReadPixels(127, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &p);
    EXPECT_TRUE(PixelNear(kGreen, p, kChannelTolerance, false));
}

// A hidden window draws nothing and leaves the processor alone for a while.
TEST_F(RenderGLTest, HiddenWindowIsNotReady)
{
    EXPECT_TRUE(render->IsDeviceReady());
    SDLSurface::Get().mHidden = true;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(render->IsDeviceReady());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    SDLSurface::Get().mHidden = false;
    EXPECT_TRUE(render->IsDeviceReady());
}

// A surface without a context: start-up fails with the message box and a log line.
TEST(RenderGLStart, WithoutContextFailsWithMessage)
{
    struct NoContext : GLSurface
    {
        bool MakeCurrent() override { return false; }
        void SwapBuffers() override {}
        void GetDrawableSize(int& w, int& h) override { w = h = 0; }
        bool IsVisible() override { return true; }
        void ShowErrorMessage(const char* title, const char* text) override
        {
            this->title = title;
            this->text = text;
        }
        std::string title, text;
    } surface;
    RenderGL render(surface);
    RenderInitParam param;
    param.mWidth = 64;
    param.mHeight = 64;
    EXPECT_EQ(QR_ERROR, render.InitRender(nullptr, param));
    EXPECT_EQ("Error", surface.title);
    EXPECT_NE(std::string::npos, surface.text.find("OpenGL 3.3"));
}
} // namespace
} // namespace render::test
