// Headless tools of the game binary: designers' and modders' commands that run
// without a window, "kv [--data_path FOLDER] --TOOL ARGUMENTS...". Each tool is
// one row of the table in GameTools.cpp and one function in a file of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tdtools
{
// What a tool receives: the data folder (the program's folder unless
// "--data_path FOLDER" came first) and the arguments after the tool's option.
struct ToolRequest
{
    std::u16string mDataFolder;
    std::vector<std::u16string> mArguments;
};

using ToolFunction = int (*)(const ToolRequest& request);

struct ToolEntry
{
    const char16_t* mOption;  // "--write-path-cache"
    ToolFunction mRun;        // returns the process exit code
    const char* mHelp;        // one line for --help
};

// Runs the tool the command line names and returns its exit code; nothing when
// the command line names no tool (the game then starts as usual).
// `programFolder` is the default data folder.
std::optional<int> RunGameTool(const std::vector<std::u16string>& arguments, const std::u16string& programFolder);

// The tools' lines for --help.
std::string GameToolsHelpText();

// Enters the data folder for a tool; false (with a message on standard error)
// when it cannot be entered.
bool EnterDataFolder(const std::u16string& folder);
} // namespace tdtools
