// Command-line options that make the game testable and scriptable. They are
// taken out of the argument list first; what remains follows the game's own
// rules ("--data_path FOLDER" or "--pack FOLDER").
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework
{
struct LaunchOptions
{
    bool mHelp = false;
    bool mVersion = false;                                      // --version
    std::u16string mUserDir;                                    // --user-dir DIR
    std::optional<bool> mWindowed;                              // --windowed / --fullscreen
    std::vector<std::pair<std::u16string, std::u16string>> mMounts; // --mount PREFIX=PACKFILE
    std::optional<float> mFixedDt;                              // --fixed-dt SECONDS
    std::optional<unsigned> mSeed;                              // --seed N
    std::u16string mScript;                                     // --script FILE
    std::optional<unsigned> mFrames;                            // --frames N
    std::u16string mScreenshot;                                 // --screenshot PATH
    std::u16string mViewLayout;                                 // --view-layout PATH (a tool screen)
    std::u16string mViewFont;                                   // --view-font PATH (a tool screen)
    std::u16string mViewParticles;                              // --view-particles FILE [EMITTER]
    std::u16string mViewEmitter;                                //   (a tool screen)
    bool mOpenOptions = false;                                  // --open-options (designers and tests)
    // --level EPISODE LEVEL [--mode easy|normal|hard|hardcore]: the game opens that
    // level directly (one-based numbers; mode as the profile stores it, 3 hardcore).
    std::optional<std::pair<unsigned, unsigned>> mLevel;
    int mLevelMode = 1;
    std::vector<std::u16string> mArguments;                     // what remains, in order
};

// Fills `options` from `arguments` (without the program name). On a bad
// option returns false with a one-line reason in `error`.
bool ParseLaunchOptions(const std::vector<std::u16string>& arguments, LaunchOptions& options, std::string& error);

// The text printed by --help and after a usage error.
const char* LaunchHelpText();
} // namespace framework
