// Process entry: reads the command line, then runs a headless tool or the game
// application.
#include "Quorrel/Core/App/Application.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Framework/GameApplication.h"
#include "Quorrel/Framework/DataFolder.h"
#include "Quorrel/Framework/LaunchOptions.h"
#include "Quorrel/Framework/RendererReport.h"
#include "td/Sim/Replay.h"
#include "td/Tools/GameTools.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{
// The headless tools as the command line sees them.
std::vector<framework::ToolSyntax> ToolSyntaxes()
{
    std::vector<framework::ToolSyntax> syntaxes;
    for (const tdtools::ToolEntry& tool : tdtools::GameTools())
    {
        framework::ToolSyntax syntax{tool.mOption, tool.mMinValues, tool.mMaxValues, tool.mValueHelp, {}, tool.mHelp};
        auto words = [](const std::string& list, std::vector<std::u16string>& out) {
            for (size_t from = 0; from < list.size();)
            {
                const size_t end = std::min(list.find(' ', from), list.size());
                if (end > from)
                    out.push_back(base::ToWide(list.substr(from, end - from)));
                from = end + 1;
            }
        };
        words(tool.mOwnOptions, syntax.mOwnOptions);
        words(tool.mPairOptions, syntax.mPairOptions);
        syntaxes.push_back(std::move(syntax));
    }
    return syntaxes;
}

int UsageError(const std::string& message, const std::vector<framework::ToolSyntax>& tools)
{
    std::fprintf(stderr, "kv: %s\n\n%s", message.c_str(), framework::LaunchHelpText(tools).c_str());
    return 2;
}

// The folder of the program, the default data folder of the headless tools.
std::u16string ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? u"./" : base::ToWide(exe.parent_path().generic_string() + "/");
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(base::ToWide(argv[i]));

    const std::vector<framework::ToolSyntax> tools = ToolSyntaxes();
    framework::LaunchOptions options;
    std::string error;
    if (!framework::ParseLaunchOptions(arguments, options, error, tools))
        return UsageError(error, tools);
    if (options.mHelp)
    {
        std::fputs(framework::LaunchHelpText(tools).c_str(), stdout);
        return 0;
    }
    if (options.mVersion)
    {
        std::printf("kv %s\n%s", KV_VERSION, framework::DescribeRenderer().c_str());
        return 0;
    }
    if (!framework::CheckDataArguments(options.mArguments, error))
        return UsageError(error, tools);

    // Paths on the command line are the user's, taken from where we were
    // started; the game and the tools enter the data folder before using them.
    std::error_code cwdError;
    const std::filesystem::path startFolder = std::filesystem::current_path(cwdError);
    if (!cwdError)
        framework::ResolveStartPaths(options, startFolder);

    file::FileManager& files = file::FileManager::Instance();
    for (const auto& [prefix, pack] : options.mMounts)
        files.AddMount(prefix, pack);

    // A headless tool runs instead of the game.
    if (!options.mTool.empty())
    {
        std::vector<std::u16string> line{options.mTool};
        line.insert(line.end(), options.mToolArguments.begin(), options.mToolArguments.end());
        const std::u16string dataFolder =
            framework::IsDataPathMode(options.mArguments) ? options.mArguments[1] : framework::FindDataFolder(ProgramFolder());
        return tdtools::RunGameTool(line, dataFolder).value_or(2);
    }

    // A replay to watch that cannot be read stops here, with the reason.
    if (!options.mReplay.empty())
    {
        Replay replay;
        if (!LoadReplayFile(base::ToUtf8(options.mReplay), replay, error))
        {
            std::fprintf(stderr, "kv: %s\n", error.c_str());
            return 1;
        }
    }

    auto& application = static_cast<framework::GameApplication&>(app::Application::Instance());
    application.SetArguments(options.mArguments);
    application.SetLaunchOptions(options);
    if (application.PlatformInit() != QR_OK)
    {
        std::fputs("kv: cannot find the program's folder or the user's data folder (is HOME set?)\n", stderr);
        return 1;
    }
    // The exit code tells how the run ended, failures included.
    QRIgnore(application.Execute());
    return application.GetExitCode();
}
