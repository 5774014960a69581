/*
 * Builds the path cache of one level file and writes it beside that level. BuildPathCacheBytes
 * checks the name and the text, loads the level with records that have no sprites and with the
 * cache file turned off, and returns the level's path cache as bytes. WritePathCache checks the
 * one argument, enters the data folder, calls BuildPathCacheBytes, then writes the bytes to a
 * ".part" file that is renamed onto the ".cache" file only after the write has succeeded.
 */
#include "td/Tools/WritePathCache.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"

#include <tinyxml2.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace tdtools
{
bool BuildPathCacheBytes(const std::string& levelName, std::string& bytes, std::string& reason)
{
    constexpr std::string_view kSuffix = ".xml";
    // The name must be longer than ".xml" and end in it: a bare ".xml" has no stem, and
    // WritePathCache later cuts exactly these four characters to form the cache name.
    if (levelName.size() <= kSuffix.size() || levelName.compare(levelName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
    {
        reason = "the level file name must end in .xml";
        return false;
    }
    const std::string text = file::ReadTextFile(base::ToWide(levelName));
    if (text.empty())
    {
        reason = "cannot read the level file";
        return false;
    }
    tinyxml2::XMLDocument check;
    // Parsed only to turn away, with a clear reason, a file that is not XML or has no map element,
    // before the level loader sees it.
    if (check.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !check.FirstChildElement("map"))
    {
        reason = "the level file is not a level document";
        return false;
    }

    // The records tell which wave entries name real units; sprites are not needed.
    tinyxml2::XMLDocument sheets;
    const TDProtoList records = TDProtoList::BuildProtoList(*TDProtoList::LoadSheets(sheets));
    TDLevel level(records);
    // Turned off before loading, so the bytes come from this load and not from a cache file that
    // may already sit beside the level.
    level.usePathCacheFile = false;
    level.levelPath = base::ToWide(levelName);
    level.loadLevel();
    bytes = level.pathCache.write();
    return true;
}

int WritePathCache(const ToolRequest& request)
{
    // Exit code 2 means a usage error, 1 means any failure after that, and 0 means success.
    if (request.mArguments.size() != 1)
    {
        std::fprintf(stderr, "kv: --write-path-cache takes one level file, e.g. td/levels_normal/level_01_01.xml\n");
        return 2;
    }
    if (!EnterDataFolder(request.mDataFolder))
        return 1;
    const std::string levelName = base::ToUtf8(request.mArguments[0]);
    std::string bytes, reason;
    if (!BuildPathCacheBytes(levelName, bytes, reason))
    {
        std::fprintf(stderr, "kv: %s: %s\n", levelName.c_str(), reason.c_str());
        return 1;
    }
    // Drops the ".xml" that BuildPathCacheBytes has already checked: level_01_01.xml becomes
    // level_01_01.cache.
    const std::string cacheName = levelName.substr(0, levelName.size() - 4) + ".cache";
    // Written aside and renamed, so that a failed write never leaves half a cache
    // that the game would then reject.
    const std::string partName = cacheName + ".part";
    {
        std::ofstream out(partName, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good())
        {
            std::fprintf(stderr, "kv: cannot write %s\n", partName.c_str());
            std::error_code ignored;
            // The part file is removed quietly, because the failed write is what gets reported.
            std::filesystem::remove(partName, ignored);
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(partName, cacheName, error);
    if (error)
    {
        std::fprintf(stderr, "kv: cannot write %s: %s\n", cacheName.c_str(), error.message().c_str());
        // Reusing `error` here is harmless, because the rename's message has already been printed.
        std::filesystem::remove(partName, error);
        return 1;
    }
    std::printf("%s: %zu bytes\n", cacheName.c_str(), bytes.size());
    return 0;
}
} // namespace tdtools
