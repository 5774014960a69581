// Every prototype of the three header-based sheets in one list: the top-level rows of
// the units sheet, then the towers sheet, then the ammunition sheet, each in file
// order. Owned by the level controller and rebuilt whenever the sheets are read.
#pragma once

#include "td/Data/TDProto.h"

#include <functional>
#include <memory>
#include <vector>

namespace tinyxml2
{
class XMLDocument;
class XMLElement;
}

class TDProtoList
{
public:
    // The sprite set of a sheet row (its "psd" and "img" columns) and the frame
    // facts read from it; the sprite resources provide it. Without a resolver every
    // record has no sprite and no frames.
    struct Sprite
    {
        TDSpriteSet* set = nullptr;
        SpriteFrames frames;
    };
    using SpriteResolver = std::function<Sprite(const tinyxml2::XMLElement& unit)>;

    // Reads the sheets in the order the level controller uses (towers, units, ammo),
    // each into its own root "towers", "units", "ammo" under a new root "data" of the
    // document, which is cleared first. Returns the "data" element.
    static tinyxml2::XMLElement* LoadSheets(tinyxml2::XMLDocument& document);

    // Builds the list from a "data" element holding "units", "towers" and "ammo".
    static TDProtoList BuildProtoList(const tinyxml2::XMLElement& sheets, const SpriteResolver& resolveSprite = {});

    size_t size() const { return mRecords.size(); }
    bool empty() const { return mRecords.empty(); }
    const TDProto& operator[](size_t index) const { return *mRecords[index]; }

    auto begin() const { return mRecords.begin(); }
    auto end() const { return mRecords.end(); }

private:
    // Held through pointers so that records keep their addresses while the
    // simulation refers to them.
    std::vector<std::unique_ptr<TDProto>> mRecords;
};
