#include "Quorrel/Framework/LaunchOptions.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Framework/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace framework
{
namespace
{
template <class T>
bool ParseNumber(const std::u16string& text, T& value)
{
    const std::string narrow = base::ToUtf8(text);
    const char* end = narrow.data() + narrow.size();
    auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
    return ec == std::errc() && ptr == end && !narrow.empty();
}

bool IsGameOption(const std::u16string& argument)
{
    return argument == u"--data_path" || argument == u"--pack";
}
} // namespace

bool ParseLaunchOptions(const std::vector<std::u16string>& arguments, LaunchOptions& options, std::string& error)
{
    options = LaunchOptions();
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::u16string& option = arguments[i];
        const std::string name = base::ToUtf8(option);

        if (option == u"--help" || option == u"-h")
        {
            options.mHelp = true;
            continue;
        }
        if (option == u"--version")
        {
            options.mVersion = true;
            continue;
        }
        if (option == u"--open-options")
        {
            options.mOpenOptions = true;
            continue;
        }
        if (option == u"--windowed" || option == u"--fullscreen")
        {
            options.mWindowed = option == u"--windowed";
            continue;
        }

        if (option == u"--level")
        {
            unsigned episode = 0, level = 0;
            if (i + 2 >= arguments.size() || !ParseNumber(arguments[i + 1], episode) ||
                !ParseNumber(arguments[i + 2], level) || episode == 0 || level == 0)
            {
                error = "option '--level' needs two numbers from 1 (EPISODE LEVEL)";
                return false;
            }
            options.mLevel = std::make_pair(episode, level);
            i += 2;
            continue;
        }
        if (option == u"--mode")
        {
            static const char16_t* const kModes[] = {u"easy", u"normal", u"hard", u"hardcore"};
            const std::u16string value = i + 1 < arguments.size() ? arguments[i + 1] : std::u16string();
            int mode = -1;
            for (int m = 0; m < 4; ++m)
                if (value == kModes[m])
                    mode = m;
            if (mode < 0)
            {
                error = "option '--mode' needs easy, normal, hard or hardcore";
                return false;
            }
            options.mLevelMode = mode;
            ++i;
            continue;
        }

        const bool takesValue = option == u"--user-dir" || option == u"--mount" || option == u"--fixed-dt" ||
                                option == u"--seed" || option == u"--script" || option == u"--frames" ||
                                option == u"--screenshot" || option == u"--view-layout" ||
                                option == u"--view-font" || option == u"--view-particles";
        if (!takesValue)
        {
            // The value after "--data_path" or "--pack" may itself look like an option.
            const bool isGameValue = !options.mArguments.empty() && IsGameOption(options.mArguments.back());
            if (option.starts_with(u"--") && !IsGameOption(option) && !isGameValue)
            {
                error = "unknown option '" + name + "'";
                return false;
            }
            options.mArguments.push_back(option);
            continue;
        }

        if (i + 1 >= arguments.size())
        {
            error = "option '" + name + "' needs a value";
            return false;
        }
        const std::u16string& value = arguments[++i];
        const std::string bad = "bad value '" + base::ToUtf8(value) + "' for option '" + name + "'";

        if (option == u"--user-dir")
            options.mUserDir = value;
        else if (option == u"--script")
            options.mScript = value;
        else if (option == u"--screenshot")
            options.mScreenshot = value;
        else if (option == u"--view-layout" || option == u"--view-font" || option == u"--view-particles")
        {
            // A path that exists where the user started us is taken from there;
            // anything else is a data name inside the data folder.
            std::u16string path = value;
            std::error_code ec;
            const std::filesystem::path given(base::ToUtf8(value));
            const bool exists = std::filesystem::exists(given, ec) ||
                                std::filesystem::exists(std::filesystem::path(given).concat(".psd"), ec) ||
                                std::filesystem::exists(std::filesystem::path(given).concat(".fnt"), ec) ||
                                std::filesystem::exists(std::filesystem::path(given).concat(".ptc"), ec);
            if (exists && given.is_relative())
                path = base::ToWide(std::filesystem::absolute(given, ec).lexically_normal().generic_string());
            if (option == u"--view-particles")
            {
                options.mViewParticles = path;
                // An emitter name may follow the file.
                if (i + 1 < arguments.size() && !arguments[i + 1].starts_with(u"--"))
                    options.mViewEmitter = arguments[++i];
            }
            else
                (option == u"--view-layout" ? options.mViewLayout : options.mViewFont) = path;
        }
        else if (option == u"--mount")
        {
            const size_t equals = value.find(u'=');
            if (equals == std::u16string::npos || equals == 0 || equals + 1 == value.size())
            {
                error = bad + " (expected PREFIX=PACKFILE)";
                return false;
            }
            options.mMounts.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
        else if (option == u"--fixed-dt")
        {
            float seconds = 0;
            if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0)
            {
                error = bad + " (expected a positive number of seconds)";
                return false;
            }
            options.mFixedDt = seconds;
        }
        else
        {
            unsigned number = 0;
            if (!ParseNumber(value, number))
            {
                error = bad + " (expected a whole number)";
                return false;
            }
            if (option == u"--seed")
                options.mSeed = number;
            else
                options.mFrames = number;
        }
    }
    return true;
}

const char* LaunchHelpText()
{
    static const std::string text =
        std::string("Usage: kv [OPTIONS] [--data_path FOLDER | --pack FOLDER]\n"
                    "\n"
                    "  --data_path FOLDER      read the game data from FOLDER (default: the program's folder\n"
                    "                          if it holds the data, else ../share/kv/ beside it)\n"
                    "  --pack FOLDER           build one pack archive per --mount instead of playing\n"
                    "\n"
                    "Options:\n"
                    "  --user-dir DIR          keep profiles and log.html in DIR\n"
                    "                          (default: $XDG_DATA_HOME or ~/.local/share, then Brookmoor/KV/)\n"
                    "  --windowed              start in a window\n"
                    "  --fullscreen            start full screen\n"
                    "  --mount PREFIX=PACKFILE serve data names starting with PREFIX from the pack PACKFILE\n"
                    "                          (may be repeated; a missing pack falls back to the folder)\n"
                    "  --fixed-dt SECONDS      advance every frame by this step (deterministic runs)\n"
                    "  --seed N                seed the random generator\n"
                    "  --script FILE           play the timed input actions of FILE (see docs/automation.md)\n"
                    "  --frames N              quit after N frames\n"
                    "  --screenshot PATH       write the last frame as a PNG picture at exit\n"
                    "  --view-layout PATH      show a layout (folder with layers.xml, or .psd) with its layers\n"
                    "                          at their positions; hover a layer for its name, rectangle, hit mask\n"
                    "  --view-font PATH        show a bitmap font (.fnt): its glyphs and a paragraph per alignment\n"
                    "  --view-particles FILE [EMITTER]\n"
                    "                          play the emitters of a particle file (.ptc), all in a grid or one;\n"
                    "                          click restarts, Tab/Left/Right cycle, Space interrupts, G grid\n"
                    "  --level EPISODE LEVEL   open that level directly (numbers from 1), for designers\n"
                    "  --mode MODE             the mode of --level: easy, normal (default), hard or hardcore\n"
                    "  --version               print the version and the renderer the game would use\n"
                    "  --open-options          open the options dialog at start (designers and tests)\n"
                    "  --help                  show this text\n"
                    "\n") +
        Script::FormatSummary();
    return text.c_str();
}
} // namespace framework
