// The profile's met enemy kinds: <met><unit id="3"/>...</met> under the profile.
#include "td/Data/ProfileData.h"

#include "Quorrel/Core/Base/LogMessage.h"

#include <tinyxml2.h>

#include <algorithm>

// Reads the kinds afresh from the XML on every call, each valid id once and in the order of its
// first entry, so <unit id="3"/><unit id="5"/><unit id="3"/> gives {3, 5}.
std::vector<int> ProfileData::metEnemies() const
{
    std::vector<int> kinds;
    // Without a profile element or a met element the list is empty.
    const tinyxml2::XMLElement* met = mElement ? mElement->FirstChildElement("met") : nullptr;
    if (!met)
        return kinds;
    for (const tinyxml2::XMLElement* unit = met->FirstChildElement("unit"); unit;
         unit = unit->NextSiblingElement("unit"))
    {
        int kind = -1;
        // A hand-edited or damaged entry only costs its card being shown again.
        if (unit->QueryIntAttribute("id", &kind) != tinyxml2::XML_SUCCESS || kind < 0)
        {
            const char* text = unit->Attribute("id");
            base::LogClassF("Profile: met enemy \"%s\" is no kind id; ignored\n", text ? text : "");
            continue;
        }
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(kind);
    }
    return kinds;
}

bool ProfileData::hasMetEnemy(int kind) const
{
    // Re-reads the whole met element from the XML on each query.
    const std::vector<int> kinds = metEnemies();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

void ProfileData::addMetEnemy(int kind)
{
    // Negative kinds and kinds already listed add nothing, so no second entry for a kind is
    // written and no save happens.
    if (kind < 0 || hasMetEnemy(kind))
        return;
    child("met", true)->InsertNewChildElement("unit")->SetAttribute("id", kind);
    save();
}
