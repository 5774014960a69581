#include "td/Tools/GameTools.h"

#include "td/Tools/WritePathCache.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"

#include <cstdio>
#include <iterator>

namespace tdtools
{
namespace
{
// One row per tool; the functions live in their own files.
constexpr ToolEntry kTools[] = {
    {u"--write-path-cache", WritePathCache, "LEVEL  sample the level's links and write LEVEL's .cache beside it"},
};

const ToolEntry* FindTool(const std::u16string& option)
{
    for (const ToolEntry& tool : kTools)
        if (tool.mOption && option == tool.mOption)
            return &tool;
    return nullptr;
}
} // namespace

std::optional<int> RunGameTool(const std::vector<std::u16string>& arguments, const std::u16string& programFolder)
{
    ToolRequest request;
    request.mDataFolder = programFolder;
    size_t next = 0;
    if (arguments.size() >= 2 && arguments[0] == u"--data_path")
    {
        request.mDataFolder = arguments[1];
        next = 2;
    }
    if (next >= arguments.size())
        return std::nullopt;
    const ToolEntry* tool = FindTool(arguments[next]);
    if (!tool)
        return std::nullopt;
    request.mArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(next) + 1, arguments.end());
    return tool->mRun(request);
}

std::string GameToolsHelpText()
{
    std::string text;
    for (const ToolEntry& tool : kTools)
        if (tool.mOption)
            text += "  " + base::ToUtf8(tool.mOption) + "  " + tool.mHelp + "\n";
    return text;
}

bool EnterDataFolder(const std::u16string& folder)
{
    if (file::FileManager::Instance().SetWorkingFolder(folder) == QR_OK)
        return true;
    std::fprintf(stderr, "kv: cannot enter the data folder '%s'\n", base::ToUtf8(folder).c_str());
    return false;
}
} // namespace tdtools
