/*
 * Plays the start-up logos in order. build loads each listed picture once. update advances only
 * the current logo's timer and moves on once its phase reaches 3. render draws that logo under a
 * black cover whose alpha the timer gives. A click skips to the next logo; running past the last
 * one clears alive and makes the click answer "done", and onClose opens the main menu.
 */
#include "td/Screens/TDSplashScreens.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "Quorrel/Core/Render/DrawCustomParam.h"
#include "Quorrel/Core/Render/Graphics.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "td/Screens/TDMap.h"

TDSplashScreens::TDSplashScreens(TDMap& map) : map(map)
{
    build(file::ReadTextFile(kLogoList));
}

TDSplashScreens::TDSplashScreens(TDMap& map, std::string_view logoList) : map(map)
{
    build(logoList);
}

TDSplashScreens::~TDSplashScreens() = default;

void TDSplashScreens::build(std::string_view logoList)
{
    for (const std::u16string& path : splash::ParseLogoList(logoList))
    {
        SplashLogo logo;
        if (render::Render* renderer = getRender())
        {
            // An unloadable logo keeps its time on a black screen, so the sequence's
            // length does not depend on which pictures exist.
            if (renderer->LoadImage(path, nullptr, logo.image) != QR_OK)
            {
                base::LogClassF(u"%s: the logo picture cannot be loaded\n", path);
                logo.image.reset();
            }
        }
        logos.push_back(std::move(logo));
    }
    // With no logos, the first update finds logoIndex 0 not below a count of 0 and clears alive at
    // once.
    if (logos.empty())
        base::LogClassF(u"%s: no logo to show\n", std::u16string(kLogoList));
    logoIndex = 0;
    map.playMusic(kMusic);
}

void TDSplashScreens::update(float dt)
{
    const int count = static_cast<int>(logos.size());
    if (alive && logoIndex < count)
    {
        splash::LogoTimer& timing = logos[static_cast<size_t>(logoIndex)].timing;
        timing.advance(dt);
        if (timing.phase >= 3)
            ++logoIndex;
    }
    if (logoIndex >= count)
        alive = false;
}

void TDSplashScreens::render(render::Graphics& graphics)
{
    if (logoIndex < 0 || logoIndex >= static_cast<int>(logos.size()))
        return;
    const SplashLogo& logo = logos[static_cast<size_t>(logoIndex)];
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    if (logo.image)
    {
        auto d = graphics.DrawImage(*logo.image).Transformed(1.0f, 1.0f).Translate(512.0f, 384.0f);
        d->alignX = 2;
        d->alignY = 2;
    }
    const float cover = logo.timing.coverAlpha();
    if (cover > 0.0f)
    {
        graphics.SetColor(0.0f, 0.0f, 0.0f, cover);
        graphics.FillRect(0.0f, 0.0f, 1024.0f, 768.0f);
    }
    // White again, so later drawing is not tinted by the black cover.
    graphics.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
}

std::u16string TDSplashScreens::clickedName(float, float)
{
    ++logoIndex;
    // Each click skips one logo: with 3 logos, a click while the third shows raises logoIndex to 3
    // and returns "done", while earlier clicks return an empty name.
    return logoIndex >= static_cast<int>(logos.size()) ? u"done" : u"";
}

void TDSplashScreens::onClose()
{
    map.hud->openMainMenu();
}
