// Headless tools of the game binary: designers' and modders' commands that run
// without a window, "kv --TOOL VALUES [OPTIONS]" with the general options
// (--data_path, --user-dir, ...) anywhere around them. Each tool is one row of
// the table in GameTools.cpp and one function in a file of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tdtools
{
// What a tool receives: the data folder (the program's folder unless the line
// names one with --data_path), its values and then its own options with theirs.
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
    unsigned mMinValues;      // values right after the option
    unsigned mMaxValues;
    const char* mValueHelp;   // "LEVEL", "[FOLDER]"
    // The tool's own options, each with one value, space-separated; they may
    // stand anywhere on the line ("--mode --seed" are also general options).
    const char* mOwnOptions;
    const char* mHelp;        // lines for --help
    // Those of the own options that take two values ("--save-at SECONDS FILE").
    const char* mPairOptions = "";
};

// Every tool, in the order --help lists them.
const std::vector<ToolEntry>& GameTools();

// Runs the tool arguments[0] names with the rest as its values and options and
// returns its exit code; nothing when arguments[0] is no tool.
std::optional<int> RunGameTool(const std::vector<std::u16string>& arguments, const std::u16string& dataFolder);

// Enters the data folder for a tool; false (with a message on standard error)
// when it cannot be entered.
bool EnterDataFolder(const std::u16string& folder);
} // namespace tdtools
