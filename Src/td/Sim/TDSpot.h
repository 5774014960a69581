// A build spot of the level: position, prices, the closed look and the per-spot
// multipliers for a tower built on it. The view draws its clickable frame, named
// "#" + index, from imageName centred on (x, y) and the marker icons below it.
#pragma once

#include "td/Sim/ParamSet.h"
#include "td/Sim/SimNumbers.h"

#include <cstdint>
#include <string>
#include <vector>

class TDTower;

class TDSpot
{
public:
    float x = 0.0f;
    float y = 0.0f;
    ParamSet params;
    int32_t costGold = 0;
    int32_t costGems = 0;
    int32_t type = 0;
    bool open = false;
    // The tower standing on the spot; none at load.
    TDTower* tower = nullptr;

    // "#" followed by the spot's zero-based index in file order; also the key of a
    // bought spot in the profile.
    std::string frameName;
    // "spots/s" when open, else the closed image of `type` (sprite set "td/ui").
    std::string imageName;
    // Icons shown in a row of 33-pixel cells under the spot: "ui/radius_boost" and
    // "ui/power_boost" (set "td/ui") for multipliers other than 1, the income icon
    // where "income_mult" is above 0 (income is paid only there).
    std::vector<std::string> markerIcons;

    float radiusMult() const { return params.get("radius_mult"); }
    float damageMult() const { return params.get("damage_mult"); }
    float incomeMult() const { return params.get("income_mult"); }
    int32_t towerId() const { return TruncToInt(params.get("tower_id")); }

    // The frame of an image of this size centred on the spot, truncated to pixels.
    void frameRect(float width, float height, int& left, int& top) const
    {
        left = TruncToInt(x - width / 2.0f);
        top = TruncToInt(y - height / 2.0f);
    }
    // Centre of marker icon `index` in the row of 33-pixel cells centred under a
    // frame whose centre is (centerX, centerY).
    void markerIconCenter(size_t index, float centerX, float centerY, float& iconX, float& iconY) const
    {
        const float row = 33.0f * static_cast<float>(markerIcons.size());
        iconX = centerX - row / 2.0f + 33.0f * static_cast<float>(index) + 16.5f;
        iconY = centerY + 25.0f;
    }

    // The closed images by type; an unknown type shows the first.
    static const char* closedImage(int32_t type);
    static constexpr const char* kOpenImage = "spots/s";
    static constexpr const char* kIncomeIcon = "td/data/context/small_icons/income";
};
