// Process entry: reads the command line and starts the game.
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/PackBuilder.h"
#include "Quorrel/Framework/LaunchOptions.h"

#include <cstdio>
#include <filesystem>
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

// The folder of the running executable with a trailing "/".
std::u16string ExecutableFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return u"./";
    return base::ToWide(exe.parent_path().generic_string() + "/");
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(base::ToWide(argv[i]));

    framework::LaunchOptions options;
    std::string error;
    if (!framework::ParseLaunchOptions(arguments, options, error))
        return UsageError(error);
    if (options.mHelp)
    {
        std::fputs(framework::LaunchHelpText(), stdout);
        return 0;
    }

    const std::vector<std::u16string>& rest = options.mArguments;
    const bool dataPathMode = !rest.empty() && rest.front() == u"--data_path";
    const bool packMode = !rest.empty() && rest.front() == u"--pack";
    if ((dataPathMode || packMode) && rest.size() != 2)
        return UsageError(base::ToUtf8(rest.front()) + " takes exactly one folder");

    file::FileManager& files = file::FileManager::Instance();
    // Pack files named on the command line are relative to where the user started us,
    // not to the data folder we are about to enter.
    for (const auto& [prefix, pack] : options.mMounts)
    {
        const std::filesystem::path packPath = std::filesystem::absolute(base::ToUtf8(pack));
        files.AddMount(prefix, base::ToWide(packPath.generic_string()));
    }

    const std::u16string dataFolder = dataPathMode ? rest[1] : ExecutableFolder();
    if (files.SetWorkingFolder(dataFolder) != QR_OK)
        std::fprintf(stderr, "kv: cannot enter the data folder '%s'\n", base::ToUtf8(dataFolder).c_str());

    if (packMode)
    {
        if (file::BuildPacksForMounts() != QR_OK)
        {
            std::fputs("kv: building the pack archives failed\n", stderr);
            return 1;
        }
        return 0;
    }
    return 0;
}
