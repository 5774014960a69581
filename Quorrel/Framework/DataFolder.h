// Where the game reads its data when the command line names no folder
// (--data_path). The places, in order:
//   1. the program's own folder: a build tree links data/ next to bin/kv, and
//      a game unpacked into one folder keeps it there;
//   2. ../share/<program name>/ from the program's folder: an installed game,
//      PREFIX/bin/kv reading PREFIX/share/kv/. The path is relative to where
//      the program really is, so an installed tree still works when moved.
// A folder holds the data when it has the marker file (data/game.xml, the
// file every data folder starts with). When no place has it, the program's
// folder is used as before and the log names every place searched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace framework
{
inline constexpr std::u16string_view kDataFolderMarker = u"data/game.xml";

// The places searched, in order, each ending in "/". programFolder ends in "/".
std::vector<std::u16string> DataFolderCandidates(const std::u16string& programFolder,
                                                 const std::u16string& programName);

// The first candidate that holds `marker`, else programFolder. Logs the choice.
std::u16string FindDataFolder(const std::u16string& programFolder, const std::u16string& programName,
                              std::u16string_view marker = kDataFolderMarker);

// The same for the running program, named by its own file (/proc/self/exe).
std::u16string FindDataFolder(const std::u16string& programFolder);
} // namespace framework
