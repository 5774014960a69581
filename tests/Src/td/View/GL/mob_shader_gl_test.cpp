// The game's unit shader on a real OpenGL context.
#include "tests/Quorrel/Core/Render/GL/GLFixture.h"

#include "Quorrel/Core/Base/Utf.h"
#include "td/View/TMobShader.h"

#include <string>

namespace render::test
{
namespace
{
using MobShaderGLTest = GLFixture;

std::u16string MobFolder()
{
    return base::ToWide(std::string(KV_SOURCE_DIR) + "/data/td/Shaders/MobShader/GL/");
}

// The shader from the shipped data: plain picture with color2 = 0, pulled fully
// to color2 with its alpha at 1, half-way at 0.5, alpha kept.
TEST_F(MobShaderGLTest, MobShaderFromDataBlendsTowardsColor2)
{
    resource::Handle<TMobShader> mob;
    ASSERT_EQ(QR_OK, LoadShader(*render, MobFolder(), mob));
    ASSERT_NE(nullptr, mob->GetColor2Variable());
    Image& image = MakeImage(MakeSolid(2, 2, Argb(255, 200, 100, 0)));
    auto target = render->CreateRenderTarget(6, 2, true);
    TargetFrame(*target, Argb(255, 0, 0, 0), [&](Graphics& g) {
        g.SetBlendMode(BlendMode::Opaque);
        g.SetShader(mob.Get());
        g.DrawImage(image);
        mob->SetColor2({0.0f, 0.0f, 1.0f, 1.0f});
        g.DrawImage(image).Translated(2, 0);
        mob->SetColor2({0.0f, 0.0f, 1.0f, 0.5f});
        g.DrawImage(image).Translated(4, 0);
    });
    EXPECT_TRUE(PixelNear(Argb(255, 200, 100, 0), ReadTarget(*target, 0, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 0, 0, 255), ReadTarget(*target, 2, 0)));
    EXPECT_TRUE(PixelNear(Argb(255, 100, 50, 128), ReadTarget(*target, 4, 0)));
}
} // namespace
} // namespace render::test
