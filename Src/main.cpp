// Process entry: takes the automation options out of the command line, then
// runs the game application.
#include "Quorrel/Core/App/Application.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Framework/GameApplication.h"
#include "Quorrel/Framework/DataFolder.h"
#include "Quorrel/Framework/LaunchOptions.h"
#include "Quorrel/Framework/RendererReport.h"
#include "td/Tools/GameTools.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace
{
int UsageError(const std::string& message)
{
    std::fprintf(stderr, "kv: %s\n\n%s", message.c_str(), framework::LaunchHelpText());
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

    // A headless tool runs instead of the game.
    if (std::optional<int> toolExit = tdtools::RunGameTool(arguments, framework::FindDataFolder(ProgramFolder())))
        return *toolExit;

    framework::LaunchOptions options;
    std::string error;
    if (!framework::ParseLaunchOptions(arguments, options, error))
        return UsageError(error);
    if (options.mHelp)
    {
        std::fputs(framework::LaunchHelpText(), stdout);
        const std::string tools = tdtools::GameToolsHelpText();
        if (!tools.empty())
            std::printf("\nHeadless tools (kv [--data_path FOLDER] TOOL ...):\n%s", tools.c_str());
        return 0;
    }
    if (options.mVersion)
    {
        std::printf("kv %s\n%s", KV_VERSION, framework::DescribeRenderer().c_str());
        return 0;
    }
    // The game's own rule (the option, then exactly one folder) is checked
    // here too, so that a wrong command line explains itself instead of
    // ending silently.
    if (!framework::CheckDataArguments(options.mArguments, error))
        return UsageError(error);

    // Pack files named on the command line are relative to where the user
    // started us, not to the data folder the game is about to enter.
    file::FileManager& files = file::FileManager::Instance();
    for (const auto& [prefix, pack] : options.mMounts)
    {
        std::error_code ignored;
        const std::filesystem::path packPath = std::filesystem::absolute(base::ToUtf8(pack), ignored);
        files.AddMount(prefix, base::ToWide(packPath.generic_string()));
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
