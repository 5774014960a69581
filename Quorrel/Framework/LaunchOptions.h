// The game's command line: options in any order, each a word followed by its
// values in separate arguments. "--data_path FOLDER" and "--pack FOLDER" are
// kept in mArguments as the pair the application reads; a headless tool
// (described by the caller with ToolSyntax) gets its values and its own
// options in mToolArguments, whatever their place on the line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace framework
{
// How the command line sees a headless tool.
struct ToolSyntax
{
    std::u16string mOption;                  // "--simulate"
    unsigned mMinValues = 0;                 // values right after the option
    unsigned mMaxValues = 0;
    std::string mValueHelp;                  // "LEVEL", "[FOLDER]"
    // Options that belong to the tool, each with one value. When the tool runs
    // they are its own even where a general option has the same name (--seed).
    std::vector<std::u16string> mOwnOptions;
    std::string mHelp;                       // one or more lines for --help
    // Those of the own options that take two values instead of one.
    std::vector<std::u16string> mPairOptions = {};
};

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
    std::u16string mReplay;                                     // --replay FILE (watched in the window)
    std::optional<unsigned> mFrames;                            // --frames N
    std::u16string mScreenshot;                                 // --screenshot PATH
    std::u16string mViewLayout;                                 // --view-layout PATH (a tool screen)
    std::u16string mViewFont;                                   // --view-font PATH (a tool screen)
    std::u16string mViewParticles;                              // --view-particles FILE [EMITTER]
    std::u16string mViewEmitter;                                //   (a tool screen)
    bool mOpenOptions = false;                                  // --open-options (designers and tests)
    bool mEpisodes = false;                                     // --episodes (designers and tests)
    // --level EPISODE LEVEL [--mode easy|normal|hard|hardcore]: the game opens that
    // level directly (one-based numbers; mode as the profile stores it, 3 hardcore).
    std::optional<std::pair<unsigned, unsigned>> mLevel;
    int mLevelMode = 1;
    // Empty, or {"--data_path", FOLDER} or {"--pack", FOLDER}.
    std::vector<std::u16string> mArguments;
    // The headless tool named on the line (empty: none) and what it receives:
    // its values first, then its own options with their values, in line order.
    std::u16string mTool;
    std::vector<std::u16string> mToolArguments;
    // The folder the program was started in, once ResolveStartPaths ran; script
    // screenshots with a relative path are written there.
    std::u16string mStartFolder;
};

// Fills `options` from `arguments` (without the program name); `tools` are the
// headless tools the line may name. On a bad line returns false with a
// one-line reason in `error`.
bool ParseLaunchOptions(const std::vector<std::u16string>& arguments, LaunchOptions& options, std::string& error,
                        const std::vector<ToolSyntax>& tools = {});

// Makes the paths the user typed (data folder, pack folder, user folder,
// script, screenshot, pack files) absolute against `startFolder`, the folder
// the program was started in: the game enters its data folder before it reads
// or writes them.
void ResolveStartPaths(LaunchOptions& options, const std::filesystem::path& startFolder);

// The game's own rule for mArguments: nothing, or "--data_path FOLDER" or
// "--pack FOLDER" with exactly one folder. False, with the reason in error.
bool CheckDataArguments(const std::vector<std::u16string>& rest, std::string& error);
// Whether mArguments names a data folder or a pack folder.
bool IsDataPathMode(const std::vector<std::u16string>& rest);
bool IsPackMode(const std::vector<std::u16string>& rest);

// The text printed by --help and after a usage error: every option once, the
// tools with their own options, then the script format.
std::string LaunchHelpText(const std::vector<ToolSyntax>& tools = {});
} // namespace framework
