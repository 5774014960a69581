// A fault in the data (a missing record, an unusable rate) matters on every step it
// is met; it is logged the first time in a level and then only counted on. The list
// belongs to one level, so two levels in one process log and run independently.
#pragma once

#include "Quorrel/Core/Base/LogMessage.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

class DataWarnings
{
public:
    // Logs the line unless this format was already logged for this id in the level.
    // The format itself names the kind of fault.
    template <class... Args>
    void once(int32_t id, const char* format, Args... args)
    {
        const std::pair<const char*, int32_t> key{format, id};
        if (std::find(mLogged.begin(), mLogged.end(), key) != mLogged.end())
            return;
        mLogged.push_back(key);
        base::LogClassF(format, args...);
    }
    void clear() { mLogged.clear(); }

private:
    std::vector<std::pair<const char*, int32_t>> mLogged;
};
