/*
 * Keeps the table of headless tools and passes a command line to one of them. RunGameTool looks up
 * the first argument by exact match against each row's option. It then builds a ToolRequest from
 * the data folder and the remaining arguments, and returns the tool's exit code. EnterDataFolder
 * lets a tool switch the file manager's working folder before it reads data.
 */
#include "td/Tools/GameTools.h"

#include "td/Tools/DataChecker.h"
#include "td/Tools/SimulateLevel.h"
#include "td/Tools/WritePathCache.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"

#include <cstdio>
#include <iterator>

namespace tdtools
{
namespace
{
// Linear search over the table: the first row whose option equals the word wins, and nullptr comes
// back when none does.
const ToolEntry* FindTool(const std::u16string& option)
{
    for (const ToolEntry& tool : GameTools())
        if (option == tool.mOption)
            return &tool;
    return nullptr;
}
} // namespace

// The static table is built once, on the first call, and lives for the whole program, so FindTool
// can hand out pointers into it.
const std::vector<ToolEntry>& GameTools()
{
    // One row per tool; the functions live in their own files.
    static const std::vector<ToolEntry> tools = {
        {u"--write-path-cache", WritePathCache, 1, 1, "LEVEL", "",
         "sample the links of LEVEL (a data name such as\n"
         "td/levels_normal/level_01_01.xml) and write its .cache beside it"},
        {u"--check-data", CheckData, 0, 1, "[FOLDER]", "",
         "check every file of a data folder (default: the game's)\n"
         "and list the problems"},
        {u"--simulate", SimulateLevel, 0, 1, "LEVEL",
         "--mode --strategy --seed --speed --trace --script --budget --variants --variant --record --replay --save-at "
         "--resume",
         "play LEVEL (a data name, or E-L) headless with a bot and print\n"
         "the result; takes --mode, --seed, --script (a build order) and\n"
         "  --strategy none|greedy|best|script   how the bot plays\n"
         "  --speed X        game speed\n"
         "  --trace FILE     lives, gold and units per wave as CSV\n"
         "  --budget SECONDS CPU time the best strategy may search\n"
         "  --variants N     variants the best strategy tries\n"
         "  --variant N      play one variant of greedy\n"
         "  --record FILE    write the play as a replay\n"
         "  --replay FILE    (instead of LEVEL) play a replay again\n"
         "  --save-at T FILE save the play at world time T (seconds)\n"
         "  --resume FILE    (instead of LEVEL) go on with a save",
         "--save-at"},
    };
    return tools;
}

std::optional<int> RunGameTool(const std::vector<std::u16string>& arguments, const std::u16string& dataFolder)
{
    // An empty argument list is handled like an unknown option: nullopt comes back and
    // arguments[0] is never read.
    const ToolEntry* tool = arguments.empty() ? nullptr : FindTool(arguments[0]);
    if (!tool)
        return std::nullopt;
    ToolRequest request;
    request.mDataFolder = dataFolder;
    // Drops the option itself, so for "--check-data data/" the tool receives just {"data/"}.
    request.mArguments.assign(arguments.begin() + 1, arguments.end());
    return tool->mRun(request);
}

bool EnterDataFolder(const std::u16string& folder)
{
    if (file::FileManager::Instance().SetWorkingFolder(folder) == QR_OK)
        return true;
    std::fprintf(stderr, "kv: cannot enter the data folder '%s'\n", base::ToUtf8(folder).c_str());
    return false;
}
} // namespace tdtools
