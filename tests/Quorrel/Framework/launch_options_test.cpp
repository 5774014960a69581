#include "Quorrel/Framework/LaunchOptions.h"

#include <gtest/gtest.h>

using framework::LaunchOptions;
using framework::ParseLaunchOptions;

TEST(LaunchOptions, AutomationOptionsAreTakenOutFirst)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions({u"--user-dir", u"/tmp/u", u"--data_path", u"data", u"--windowed", u"--frames", u"3",
                                    u"--mount", u"td/=td.pack", u"--fixed-dt", u"0.02", u"--seed", u"7"},
                                   options, error))
        << error;
    EXPECT_EQ(options.mUserDir, u"/tmp/u");
    EXPECT_EQ(options.mArguments, (std::vector<std::u16string>{u"--data_path", u"data"}));
    EXPECT_EQ(options.mWindowed, true);
    EXPECT_EQ(options.mFrames, 3u);
    EXPECT_EQ(options.mSeed, 7u);
    EXPECT_FLOAT_EQ(*options.mFixedDt, 0.02f);
    ASSERT_EQ(options.mMounts.size(), 1u);
    EXPECT_EQ(options.mMounts[0].first, u"td/");
    EXPECT_EQ(options.mMounts[0].second, u"td.pack");
}

TEST(LaunchOptions, ValueOfDataPathMayLookLikeAnOption)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions({u"--data_path", u"--odd-folder"}, options, error)) << error;
    EXPECT_EQ(options.mArguments.size(), 2u);
}

TEST(LaunchOptions, BadOptionsAreRejectedWithAReason)
{
    const std::vector<std::vector<std::u16string>> cases = {
        {u"--bogus"},
        {u"--frames"},
        {u"--frames", u"x"},
        {u"--frames", u"-1"},
        {u"--fixed-dt", u"0"},
        {u"--fixed-dt", u"nan"},
        {u"--mount", u"nopack"},
        {u"--mount", u"=a.pack"},
        {u"--mount", u"td/="},
    };
    for (const auto& arguments : cases)
    {
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(ParseLaunchOptions(arguments, options, error)) << "accepted: " << std::string(arguments[0].begin(), arguments[0].end());
        EXPECT_FALSE(error.empty());
    }
}

TEST(LaunchOptions, ViewParticlesTakesAFileAndAnOptionalEmitter)
{
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(ParseLaunchOptions({u"--view-particles", u"td/fx/fx2", u"build", u"--data_path", u"data"}, options,
                                   error))
        << error;
    EXPECT_EQ(options.mViewParticles, u"td/fx/fx2");
    EXPECT_EQ(options.mViewEmitter, u"build");
    EXPECT_EQ(options.mArguments, (std::vector<std::u16string>{u"--data_path", u"data"}));

    ASSERT_TRUE(ParseLaunchOptions({u"--view-particles", u"fx.ptc", u"--frames", u"2"}, options, error)) << error;
    EXPECT_EQ(options.mViewParticles, u"fx.ptc");
    EXPECT_TRUE(options.mViewEmitter.empty());
    EXPECT_EQ(options.mFrames, 2u);
    EXPECT_FALSE(ParseLaunchOptions({u"--view-particles"}, options, error));
}
