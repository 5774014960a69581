// The start-up logo sequence: the pictures listed in "logo/logo.ini", each fading in
// from black, staying and fading out; a click skips to the next logo, and after the
// last one the main menu opens.
#pragma once

#include "td/Progress/SplashTiming.h"
#include "td/Screens/HUDWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace render
{
class Image;
}
class TDMap;

struct SplashLogo
{
    std::unique_ptr<render::Image> image;  // null when the picture cannot be loaded
    splash::LogoTimer timing;
};

class TDSplashScreens : public HUDWindow
{
public:
    static constexpr const char16_t* kLogoList = u"logo/logo.ini";
    static constexpr const char* kMusic = "td/data/music/main_menu.ogg";

    explicit TDSplashScreens(TDMap& map);
    // Builds the sequence from the text of a logo list (tests use it without files).
    TDSplashScreens(TDMap& map, std::string_view logoList);
    ~TDSplashScreens() override;

    void render(render::Graphics& graphics) override;
    void update(float dt) override;
    void onClose() override;
    std::u16string clickedName(float x, float y) override;
    void mouseUp(float, float) override {}
    void mouseDown(float, float) override {}

    TDMap& map;
    std::vector<SplashLogo> logos;
    int logoIndex = 0;

private:
    void build(std::string_view logoList);
};
