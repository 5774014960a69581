// Feeds arbitrary bytes as "td/tutorial.xml" (and as "logo/logo.ini"), then walks every
// event the game sends through the steps: no crash, states stay 0..2, and a lock is never
// left with no step that could lift it.
#include "td/Progress/SplashTiming.h"
#include "td/Progress/TDTutorial.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

struct CountingHost : TutorialHost
{
    float speed = 1.0f;
    int shown = 0;
    void setGameSpeed(float s) override { speed = s; }
    float gameSpeed() const override { return speed; }
    void showStep(const TutorialStep&) override { ++shown; }
    void hideStep() override { shown = 0; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // On the heap: the singleton registry deletes it at exit.
    static TDTutorial& tutorial = *new TDTutorial();
    static CountingHost host;
    tutorial.setHost(&host);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::u16string& logo : splash::ParseLogoList(text))
        Check(logo.rfind(u"logo/", 0) == 0 && logo.size() > 5);

    tutorial.parse(text);
    tutorial.enabled = true;
    tutorial.resetLevelState();
    static constexpr std::array<const char16_t*, 12> kEvents = {
        u"level_1_1_start", u"tower_select", u"tower_select_3", u"tower_built", u"wave_1_spawned_0",
        u"wave_1_spawned_2", u"wave_forced", u"gem_dropped", u"gem_collected", u"spell_casted",
        u"tower_upgraded", u"shop_open"};
    for (int round = 0; round < 3; ++round)
        for (const char16_t* event : kEvents)
        {
            tutorial.onEvent(std::u16string(event));
            for (const auto& step : tutorial.steps())
                Check(step->state >= 0 && step->state <= 2);
        }
    // After every step is done nothing may stay locked.
    bool open = false;
    for (const auto& step : tutorial.steps())
        open = open || step->state != 2;
    if (!open)
        Check(tutorial.blockUI == 0 && tutorial.blockShop == 0 && tutorial.tutorialSpot == -1);
    tutorial.skipClicked();
    tutorial.skipAnswered(true);
    Check(!tutorial.enabled && tutorial.blockUI == 0 && tutorial.blockShop == 0 && tutorial.tutorialSpot == -1);
    Check(host.speed != 0.0f);
    return 0;
}
