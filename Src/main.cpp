// Process entry: reads the command line and starts the game.
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Framework/LaunchOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(base::ToWide(argv[i]));

    framework::LaunchOptions options;
    std::string error;
    if (!framework::ParseLaunchOptions(arguments, options, error))
    {
        std::fprintf(stderr, "kv: %s\n\n%s", error.c_str(), framework::LaunchHelpText());
        return 2;
    }
    if (options.mHelp)
    {
        std::fputs(framework::LaunchHelpText(), stdout);
        return 0;
    }

    const std::vector<std::u16string>& rest = options.mArguments;
    for (const char16_t* mode : {u"--data_path", u"--pack"})
    {
        if (!rest.empty() && rest.front() == mode && rest.size() != 2)
        {
            std::fprintf(stderr, "kv: %s takes exactly one folder\n\n%s", base::ToUtf8(mode).c_str(),
                         framework::LaunchHelpText());
            return 2;
        }
    }
    return 0;
}
