// The application's frame on the real OpenGL backend: the logical screen lands
// on the pixels the screen setup promises, in both window modes.
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/UI/BaseBoard.h"
#include "Quorrel/Framework/GameApplication.h"
#include "Quorrel/Framework/GameWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{
// Fills the design area red and a strip left of it (inside the wide area) green.
struct ColourBoard : widget::BaseBoard
{
    void Draw(render::Graphics& g) override
    {
        g.SetColor(1.0f, 0.0f, 0.0f, 1.0f);
        g.FillRect(0.0f, 0.0f, 1024.0f, 768.0f);
        g.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
        g.FillRect(-100.0f, 0.0f, 100.0f, 768.0f);
    }
};

struct TestApplication : framework::GameApplication
{
    QRResultEnum InitGame() override { return SetRootFrame(&board); }
    QRResultEnum UpdateGame(float) override { return QR_OK; }
    ColourBoard board;
};

struct Pixel
{
    uint8_t r, g, b, a;
};

Pixel At(const std::vector<uint8_t>& rgba, uint32_t width, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// The back-buffer column of a logical x on the middle row.
float PixelX(const framework::ScreenSetup& s, float logicalX)
{
    if (s.useRenderTarget)
        return s.targetCenterX + (logicalX - s.viewLeft - s.visibleLogicalWidth * 0.5f) * s.targetScaleX;
    return s.transform.Transform({logicalX, 384.0f, 0.0f, 1.0f}).x;
}

void CheckFrame(TestApplication& app, const char* mode)
{
    ASSERT_EQ(app.Frame(0.01f), QR_OK) << mode;
    uint32_t width = 0, height = 0;
    const std::vector<uint8_t>& pixels = app.GetLastFramePixels(width, height);
    const framework::ScreenSetup& s = app.GetScreenSetup();
    ASSERT_EQ(width, s.clientWidth) << mode;
    ASSERT_EQ(height, s.clientHeight) << mode;
    ASSERT_EQ(pixels.size(), size_t(width) * height * 4);

    const int y = static_cast<int>(height / 2);
    const int left = static_cast<int>(std::lround(PixelX(s, 0.0f)));
    const int right = static_cast<int>(std::lround(PixelX(s, 1024.0f)));
    SCOPED_TRACE(std::string(mode) + ": design area from pixel " + std::to_string(left) + " to " +
                 std::to_string(right));
    const Pixel inside = At(pixels, width, (left + right) / 2, y);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_EQ(inside.a, 255);
    EXPECT_EQ(At(pixels, width, left + 2, y).r, 255);
    EXPECT_EQ(At(pixels, width, right - 3, y).r, 255);
    // Right of the design area: the cleared black of the wide area.
    EXPECT_EQ(At(pixels, width, right + 2, y).r, 0);
    // Left of it: the green strip.
    const Pixel strip = At(pixels, width, left - 3, y);
    EXPECT_EQ(strip.g, 255);
    EXPECT_EQ(strip.r, 0);
    // The top and bottom rows of the view belong to the picture.
    EXPECT_EQ(At(pixels, width, (left + right) / 2, 0).r, 255);
    EXPECT_EQ(At(pixels, width, (left + right) / 2, static_cast<int>(height) - 1).r, 255);
}
} // namespace

TEST(GameApplicationGL, LogicalScreenLandsWhereTheSetupSays)
{
    const auto folder = std::filesystem::temp_directory_path() / "kv_game_application_gl";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");

    // The registry owns and deletes the application at exit, as it does the game's.
    auto* app = new TestApplication();
    framework::LaunchOptions options;
    options.mUserDir = (folder / "user").u16string();
    options.mWindowed = true;
    options.mScreenshot = (folder / "unused.png").u16string();
    options.mFrames = 1;
    app->SetLaunchOptions(options);
    app->SetArguments({u"--data_path", (folder / "data").u16string()});
    ASSERT_EQ(app->PlatformInit(), QR_OK);
    ASSERT_EQ(app->Init(), QR_OK);

    CheckFrame(*app, app->GetScreenSetup().windowed ? "windowed" : "fullscreen");
    const bool wasWindowed = app->GetScreenSetup().windowed;
    ASSERT_EQ(app->SwitchScreenMode(), QR_OK);
    if (app->GetScreenSetup().windowed != wasWindowed)
        CheckFrame(*app, app->GetScreenSetup().windowed ? "windowed" : "fullscreen");
}
