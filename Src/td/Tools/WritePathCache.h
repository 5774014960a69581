// "kv [--data_path FOLDER] --write-path-cache LEVEL": samples the links of a level
// file (a data name such as td/levels_normal/level_01_01.xml) for every lane its
// waves use and writes the path cache file beside it (level_01_01.cache).
#pragma once

#include "td/Tools/GameTools.h"

#include <string>

namespace tdtools
{
int WritePathCache(const ToolRequest& request);

// The cache file's bytes for the level at `levelName` under the working folder;
// false with the reason when the level cannot be used.
bool BuildPathCacheBytes(const std::string& levelName, std::string& bytes, std::string& reason);
} // namespace tdtools
