/*
 * Tests the splash helpers: ParseLogoList turns semicolon lines into logo resource paths, and
 * LogoTimer advances through three timed phases, one advance per frame, and reports the cover
 * alpha.
 */
#include "td/Progress/SplashTiming.h"

#include <gtest/gtest.h>

namespace
{
TEST(SplashTiming, LogoListLinesAndFields)
{
    using V = std::vector<std::u16string>;
    // Only the second field counts. It is split on commas, trimmed and prefixed with logo/. A line
    // with no semicolon adds nothing.
    EXPECT_EQ(splash::ParseLogoList("\xEF\xBB\xBF  x;a, b\r\n\n y ; c \r\nnofield\n"),
              (V{u"logo/a", u"logo/b", u"logo/c"}));
    EXPECT_EQ(splash::ParseLogoList("x;a;ignored\n"), (V{u"logo/a"}));
    EXPECT_TRUE(splash::ParseLogoList("").empty());
    EXPECT_TRUE(splash::ParseLogoList("only\nlines\n").empty());
}

TEST(SplashTiming, EachPhaseEndsOnTheFirstFramePastItsLimit)
{
    splash::LogoTimer logo;
    const float dt = 0.125f;
    int frames = 0;
    while (logo.phase < 3)
    {
        logo.advance(dt);
        ++frames;
    }
    // 0.5 s -> 5 frames, 1.5 s -> 13 frames, 0.5 s -> 5 frames (the excess is dropped).
    EXPECT_EQ(frames, 5 + 13 + 5);
    splash::LogoTimer fresh;
    EXPECT_FLOAT_EQ(fresh.coverAlpha(), 1.0f);
    fresh.advance(0.25f);
    // 0.25 s into the first 0.5 s phase, the cover is at half alpha.
    EXPECT_FLOAT_EQ(fresh.coverAlpha(), 0.5f);
}
} // namespace
