/*
 * Turns the command line into LaunchOptions and builds the --help text. ParseLaunchOptions first
 * finds the headless tool the line names, if any, and then reads the arguments in one pass. Each
 * word is taken as that tool's word with its values, as one of the tool's own options, or as a
 * general option through ParseGeneral; any other word stops parsing with an error naming it. The
 * tool values and tool options are joined into mToolArguments, and CheckOneMode rejects a line
 * with more than one mode that replaces the game. ResolveStartPaths makes the relative file
 * options absolute against a given start folder.
 */
#include "Quorrel/Framework/LaunchOptions.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Framework/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace framework
{
namespace
{
// Succeeds only when the whole text is one number and fits T: "12x" stops at 'x', " 5" fails
// because from_chars skips no spaces, "-1" fails for an unsigned T, and a value past T's range
// gives result_out_of_range.
template <class T>
bool ParseNumber(const std::u16string& text, T& value)
{
    const std::string narrow = base::ToUtf8(text);
    const char* end = narrow.data() + narrow.size();
    auto [ptr, ec] = std::from_chars(narrow.data(), end, value);
    return ec == std::errc() && ptr == end && !narrow.empty();
}

// The general options as --help lists them; ParseGeneral below reads them.
struct OptionHelp
{
    const char* mName;
    const char* mHelp; // continuation lines start with '\n'
};

// The rows are printed in this order, each through AppendHelpRow.
constexpr OptionHelp kGeneralHelp[] = {
    {"--data_path FOLDER", "read the game data from FOLDER (default: the program's folder\n"
                           "if it holds the data, else ../share/kv/ beside it)"},
    {"--pack FOLDER", "build one pack archive per --mount instead of playing"},
    {"--user-dir DIR", "keep profiles and log.html in DIR\n"
                       "(default: $XDG_DATA_HOME or ~/.local/share, then Brookmoor/KV/)"},
    {"--windowed", "start in a window"},
    {"--fullscreen", "start full screen"},
    {"--mount PREFIX=PACKFILE", "serve data names starting with PREFIX from the pack PACKFILE\n"
                                "(may be repeated; a missing pack falls back to the folder)"},
    {"--fixed-dt SECONDS", "advance every frame by this step (deterministic runs)"},
    {"--seed N", "seed the random generator (with --simulate: the bot's seed)"},
    {"--script FILE", "play the timed input actions of FILE (see docs/automation.md);\n"
                      "with --simulate: the bot's build order"},
    {"--frames N", "quit after N frames"},
    {"--screenshot PATH", "write the last frame as a PNG picture at exit"},
    {"--view-layout PATH", "show a layout (folder with layers.xml, or .psd) with its layers\n"
                           "at their positions; hover a layer for its name, rectangle, hit mask"},
    {"--view-font PATH", "show a bitmap font (.fnt): its glyphs and a paragraph per alignment"},
    {"--view-particles FILE [EMITTER]", "play the emitters of a particle file (.ptc), all in a grid or one;\n"
                                        "click restarts, Tab/Left/Right cycle, Space interrupts, G grid"},
    {"--level EPISODE LEVEL", "open that level directly (numbers from 1), for designers"},
    {"--replay FILE", "watch a replay (.kvreplay) in the window; with --simulate:\n"
                      "play it headless and print its result line"},
    {"--mode MODE", "easy, normal (default), hard or hardcore: the mode of --level\n"
                    "or of --simulate"},
    {"--version", "print the version and the renderer the game would use"},
    {"--open-options", "open the options dialog at start (designers and tests)"},
    {"--episodes", "start on the episode list (designers and tests)"},
    {"--help", "show this text"},
};

// Puts the name in a left column 26 characters wide and the help lines to its right. For example,
// "  --fixed-dt SECONDS" is 20 characters, so it is padded to 26 and the first help line follows
// on the same row. "  --view-particles FILE [EMITTER]" is 33 characters, so it gets a row of its
// own and every help line starts at column 26.
void AppendHelpRow(std::string& text, const std::string& name, const std::string& help)
{
    constexpr size_t kColumn = 26;
    std::string lead = "  " + name;
    // The +1 keeps at least one space between a name and its help.
    if (lead.size() + 1 > kColumn)
    {
        text += lead + "\n";
        lead.clear();
    }
    size_t from = 0;
    // The "<=" gives an empty help text one row. Each '\n' ends one row, and the last segment ends
    // at help.size(), after which from passes the end and the loop stops.
    while (from <= help.size())
    {
        const size_t end = std::min(help.find('\n', from), help.size());
        // After the first row lead is empty, so continuation rows are all spaces up to the column.
        lead.resize(kColumn, ' ');
        text += lead + help.substr(from, end - from) + "\n";
        lead.clear();
        from = end + 1;
    }
}

// Only "--" words and "-h" count, so a word such as "-5" or an emitter name is read as a value.
bool IsOptionWord(const std::u16string& argument)
{
    return argument.starts_with(u"--") || argument == u"-h";
}

// Reads the general option at arguments[i] (advancing i past its values).
// Returns false with `error` set for a bad value; sets `known` to false for a
// word that is no general option.
bool ParseGeneral(const std::vector<std::u16string>& arguments, size_t& i, LaunchOptions& options, std::string& error,
                  bool& known)
{
    // Only the fallback branch below sets this to false, for a word that takes no value and
    // matched no flag.
    known = true;
    const std::u16string& option = arguments[i];
    const std::string name = base::ToUtf8(option);

    if (option == u"--help" || option == u"-h")
        options.mHelp = true;
    else if (option == u"--version")
        options.mVersion = true;
    else if (option == u"--open-options")
        options.mOpenOptions = true;
    else if (option == u"--episodes")
        options.mEpisodes = true;
    else if (option == u"--windowed" || option == u"--fullscreen")
        options.mWindowed = option == u"--windowed";
    else if (option == u"--level")
    {
        unsigned episode = 0, level = 0;
        // Both following words must exist: with arguments {"--level","2","3"} and i = 0, 2 < 3
        // passes. Zero is refused because numbering starts at 1.
        if (i + 2 >= arguments.size() || !ParseNumber(arguments[i + 1], episode) ||
            !ParseNumber(arguments[i + 2], level) || episode == 0 || level == 0)
        {
            error = "option '--level' needs two numbers from 1 (EPISODE LEVEL)";
            return false;
        }
        options.mLevel = std::make_pair(episode, level);
        // Skips the two numbers; the caller's loop then steps past the last one.
        i += 2;
    }
    else if (option == u"--mode")
    {
        static const char16_t* const kModes[] = {u"easy", u"normal", u"hard", u"hardcore"};
        // A missing value becomes an empty string, which matches no mode and so reaches the error
        // below.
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
        // The stored number is the index in kModes: easy 0, normal 1, hard 2, hardcore 3.
        options.mLevelMode = mode;
        ++i;
    }
    else
    {
        // Every word in this list needs exactly one value; any other word is left to the caller as
        // unknown, with no error.
        const bool takesValue = option == u"--user-dir" || option == u"--mount" || option == u"--fixed-dt" ||
                                option == u"--seed" || option == u"--script" || option == u"--frames" ||
                                option == u"--screenshot" || option == u"--view-layout" ||
                                option == u"--view-font" || option == u"--view-particles" ||
                                option == u"--data_path" || option == u"--pack" || option == u"--replay";
        if (!takesValue)
        {
            known = false;
            return true;
        }
        if (i + 1 >= arguments.size())
        {
            error = "option '" + name + "' needs a value";
            return false;
        }
        // The value is taken as it stands, even when it looks like an option.
        const std::u16string& value = arguments[++i];
        // Built once for the value errors of the branches below.
        const std::string bad = "bad value '" + base::ToUtf8(value) + "' for option '" + name + "'";

        if (option == u"--data_path" || option == u"--pack")
        {
            // mArguments holds {option, folder}, so a second --data_path or --pack finds it
            // filled. For "--data_path a --pack b", the first word differs from "--pack" and the
            // combination message is chosen.
            if (!options.mArguments.empty())
            {
                error = options.mArguments[0] == option
                            ? "option '" + name + "' is given twice"
                            : "options '--data_path' and '--pack' cannot be combined";
                return false;
            }
            options.mArguments = {option, value};
        }
        else if (option == u"--user-dir")
            options.mUserDir = value;
        else if (option == u"--script")
            options.mScript = value;
        else if (option == u"--replay")
            options.mReplay = value;
        else if (option == u"--screenshot")
            options.mScreenshot = value;
        else if (option == u"--view-layout" || option == u"--view-font" || option == u"--view-particles")
        {
            // A path that exists where the user started us is taken from there;
            // anything else is a data name inside the data folder.
            std::u16string path = value;
            std::error_code ec;
            const std::filesystem::path given(base::ToUtf8(value));
            // The extension is added only for this check, so "maps/intro" counts when
            // "maps/intro.psd" exists, while the stored path keeps the name as given. The
            // error_code overloads throw nothing, and a failed check counts as not found.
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
                if (i + 1 < arguments.size() && !IsOptionWord(arguments[i + 1]))
                    options.mViewEmitter = arguments[++i];
            }
            else
                (option == u"--view-layout" ? options.mViewLayout : options.mViewFont) = path;
        }
        else if (option == u"--mount")
        {
            const size_t equals = value.find(u'=');
            // Both parts must be non-empty. The split is at the first '=', so "a=b=c" gives prefix
            // "a" and pack "b=c"; "=x", "x=" and "x" are refused.
            if (equals == std::u16string::npos || equals == 0 || equals + 1 == value.size())
            {
                error = bad + " (expected PREFIX=PACKFILE)";
                return false;
            }
            // Repeated --mount options are kept in the order given.
            options.mMounts.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        }
        else if (option == u"--fixed-dt")
        {
            float seconds = 0;
            // from_chars accepts "inf" and "nan", so the finiteness check is needed as well; "0"
            // and negative steps are refused, while "0.016" passes.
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
            // Only --seed and --frames are left among the value options when this branch is
            // reached.
            if (option == u"--seed")
                options.mSeed = number;
            else
                options.mFrames = number;
        }
    }
    return true;
}

// Exact match on the tool's word; the first tool in the list wins.
const ToolSyntax* FindTool(const std::vector<ToolSyntax>& tools, const std::u16string& option)
{
    for (const ToolSyntax& tool : tools)
        if (tool.mOption == option)
            return &tool;
    return nullptr;
}

// The tool whose own option this is, if any.
const ToolSyntax* FindOwner(const std::vector<ToolSyntax>& tools, const std::u16string& option)
{
    for (const ToolSyntax& tool : tools)
        if (std::find(tool.mOwnOptions.begin(), tool.mOwnOptions.end(), option) != tool.mOwnOptions.end())
            return &tool;
    return nullptr;
}

// The tool the line names; its own options may stand before it, so it is
// found before the line is read. Two different tools are an error.
bool FindNamedTool(const std::vector<std::u16string>& arguments, const std::vector<ToolSyntax>& tools,
                   const ToolSyntax*& named, std::string& error)
{
    // Every word is compared, wherever it stands. The same tool named twice passes here, and
    // ParseLaunchOptions reports that later.
    named = nullptr;
    for (const std::u16string& argument : arguments)
        if (const ToolSyntax* tool = FindTool(tools, argument))
        {
            if (named && named != tool)
            {
                error = "options '" + base::ToUtf8(named->mOption) + "' and '" + base::ToUtf8(tool->mOption) +
                        "' cannot be combined";
                return false;
            }
            named = tool;
        }
    return true;
}

// Screens and tools that replace the game: at most one per run.
bool CheckOneMode(const LaunchOptions& options, std::string& error)
{
    // Error messages name the first two modes in the order they are collected here. For example,
    // --view-font with --replay gives "options '--view-font' and '--replay' cannot be combined".
    std::vector<std::string> modes;
    if (!options.mTool.empty())
        modes.push_back(base::ToUtf8(options.mTool));
    // Only --pack counts; --data_path sits in the same slot but is no mode.
    if (IsPackMode(options.mArguments))
        modes.push_back("--pack");
    if (!options.mViewLayout.empty())
        modes.push_back("--view-layout");
    if (!options.mViewFont.empty())
        modes.push_back("--view-font");
    if (!options.mViewParticles.empty())
        modes.push_back("--view-particles");
    if (!options.mReplay.empty())
    {
        modes.push_back("--replay");
        // A replay names its own level.
        if (options.mLevel)
            modes.push_back("--level");
    }
    if (modes.size() < 2)
        return true;
    error = "options '" + modes[0] + "' and '" + modes[1] + "' cannot be combined";
    return false;
}

// An empty path is an option not given and stays empty, and an absolute path is kept. A relative
// one is joined and normalized with '/' separators: start "/home/u/kv" turns "../x" into
// "/home/u/x".
void MakeAbsolute(std::u16string& path, const std::filesystem::path& start)
{
    if (path.empty())
        return;
    const std::filesystem::path given(base::ToUtf8(path));
    if (given.is_relative())
        path = base::ToWide((start / given).lexically_normal().generic_string());
}
} // namespace

bool ParseLaunchOptions(const std::vector<std::u16string>& arguments, LaunchOptions& options, std::string& error,
                        const std::vector<ToolSyntax>& tools)
{
    // Resets every field, so nothing from an earlier parse survives, even when this call fails.
    options = LaunchOptions();
    const ToolSyntax* tool = nullptr;
    // The tool is found before the pass because its own options may stand before its word; without
    // it they would be reported as belonging to another tool.
    if (!FindNamedTool(arguments, tools, tool, error))
        return false;

    std::vector<std::u16string> toolValues, toolOptions;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::u16string& argument = arguments[i];
        const std::string name = base::ToUtf8(argument);

        if (tool && argument == tool->mOption)
        {
            if (!options.mTool.empty())
            {
                error = "option '" + name + "' is given twice";
                return false;
            }
            options.mTool = argument;
            // Required values are taken as they stand; optional ones only when
            // they are no option.
            while (toolValues.size() < tool->mMaxValues && i + 1 < arguments.size() &&
                   (toolValues.size() < tool->mMinValues || !IsOptionWord(arguments[i + 1])))
                toolValues.push_back(arguments[++i]);
            if (toolValues.size() < tool->mMinValues)
            {
                error = "option '" + name + "' needs " + tool->mValueHelp;
                return false;
            }
            continue;
        }
        if (tool && std::find(tool->mOwnOptions.begin(), tool->mOwnOptions.end(), argument) !=
                        tool->mOwnOptions.end())
        {
            const bool pair = std::find(tool->mPairOptions.begin(), tool->mPairOptions.end(), argument) !=
                              tool->mPairOptions.end();
            // Options in mPairOptions take two values and the others one, taken as they stand.
            const size_t values = pair ? 2 : 1;
            // i + values must still be an index: with i = 3, two values and five words, indices 4
            // and 5 would be needed, so this is an error.
            if (i + values >= arguments.size())
            {
                error = "option '" + name + (pair ? "' needs two values" : "' needs a value");
                return false;
            }
            toolOptions.push_back(argument);
            for (size_t v = 0; v < values; ++v)
                toolOptions.push_back(arguments[++i]);
            continue;
        }

        bool known = false;
        if (!ParseGeneral(arguments, i, options, error, known))
            return false;
        if (known)
            continue;

        // The word reaches here only when it is not an option of the named tool, so the owner is
        // another tool, or no tool is named.
        if (const ToolSyntax* owner = FindOwner(tools, argument))
        {
            error = "option '" + name + "' belongs to '" + base::ToUtf8(owner->mOption) + "'";
            if (tool)
                error += ", not to '" + base::ToUtf8(tool->mOption) + "'";
            return false;
        }
        if (IsOptionWord(argument))
            error = "unknown option '" + name + "'";
        else if (i >= 2 && (arguments[i - 2] == u"--data_path" || arguments[i - 2] == u"--pack"))
            error = base::ToUtf8(options.mArguments[0]) + " takes exactly one folder (unexpected '" + name + "')";
        else
            error = "unexpected argument '" + name + "'";
        return false;
    }
    // Tool values come first, then each tool option followed by its values, in the order they
    // appeared.
    options.mToolArguments = std::move(toolValues);
    options.mToolArguments.insert(options.mToolArguments.end(), toolOptions.begin(), toolOptions.end());
    return CheckOneMode(options, error);
}

// Only the --data_path or --pack folder, the file options and the pack files of --mount are
// resolved here; mount prefixes and the --view paths are left as they are.
void ResolveStartPaths(LaunchOptions& options, const std::filesystem::path& startFolder)
{
    options.mStartFolder = base::ToWide(startFolder.generic_string());
    if (options.mArguments.size() == 2)
        MakeAbsolute(options.mArguments[1], startFolder);
    MakeAbsolute(options.mUserDir, startFolder);
    MakeAbsolute(options.mScript, startFolder);
    MakeAbsolute(options.mReplay, startFolder);
    MakeAbsolute(options.mScreenshot, startFolder);
    for (auto& mount : options.mMounts)
        MakeAbsolute(mount.second, startFolder);
}

// Both tests look only at the first word, where ParseGeneral puts the option.
bool IsDataPathMode(const std::vector<std::u16string>& rest)
{
    return !rest.empty() && rest.front() == u"--data_path";
}

bool IsPackMode(const std::vector<std::u16string>& rest)
{
    return !rest.empty() && rest.front() == u"--pack";
}

// Other lists pass; a --data_path or --pack list must hold exactly the option and one folder.
bool CheckDataArguments(const std::vector<std::u16string>& rest, std::string& error)
{
    if ((IsDataPathMode(rest) || IsPackMode(rest)) && rest.size() != 2)
    {
        error = base::ToUtf8(rest.front()) + " takes exactly one folder";
        return false;
    }
    return true;
}

// The tool usage line and the tool table appear only when tools are given; the script summary
// always comes last.
std::string LaunchHelpText(const std::vector<ToolSyntax>& tools)
{
    std::string text = "Usage: kv [OPTIONS]            play (options in any order)\n";
    if (!tools.empty())
        text += "       kv TOOL [OPTIONS]       run a headless tool\n";
    text += "\nOptions:\n";
    for (const OptionHelp& row : kGeneralHelp)
        AppendHelpRow(text, row.mName, row.mHelp);
    if (!tools.empty())
    {
        text += "\nHeadless tools (no window; they take --data_path and ignore the options\n"
                "that concern the window):\n";
        for (const ToolSyntax& tool : tools)
            AppendHelpRow(text, base::ToUtf8(tool.mOption) + " " + tool.mValueHelp, tool.mHelp);
    }
    return text + "\n" + Script::FormatSummary();
}
} // namespace framework
