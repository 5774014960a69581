// The sample lists of every (link, lane) a level needs, filled once per level load,
// either from the level's cache file or by sampling the links at run time. Lists
// keep their addresses while the cache lives, so units hold pointers to them.
#pragma once

#include "td/Sim/LinkSample.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PathCache
{
public:
    void clear();
    bool empty() const { return mLanes.empty(); }

    // The samples of a link (by its file index) for a lane, or null when absent.
    const std::vector<LinkSample>* lookup(int32_t linkIndex, int32_t lane) const;
    const std::vector<LinkSample>* store(int32_t linkIndex, int32_t lane, std::vector<LinkSample> samples);

    // Reads the cache file format. Records of links at or beyond linkCount and lanes
    // with fewer than two samples are skipped with a log line; a file that is
    // truncated, whose counts exceed its size or that goes on after its last record is rejected as a whole (false, with
    // the reason), leaving the cache empty.
    bool read(std::string_view bytes, int32_t linkCount, std::string& reason);
    // The whole cache in the file format, records by link index, lanes by offset,
    // with empty pair tables.
    std::string write() const;

    size_t laneCount() const { return mLanes.size(); }
    const std::map<std::pair<int32_t, int32_t>, std::vector<LinkSample>>& lanes() const { return mLanes; }

private:
    std::map<std::pair<int32_t, int32_t>, std::vector<LinkSample>> mLanes;
};
