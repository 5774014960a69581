// The profile's best endless runs: <endless episode="E" waves="W" kills="K" score="S"/>.
#include "td/Data/ProfileData.h"

#include <tinyxml2.h>

#include <algorithm>

namespace
{
// An entry without an episode attribute reads as -1. A null profile element finds nothing.
tinyxml2::XMLElement* EndlessElement(tinyxml2::XMLElement* profile, int episode)
{
    for (tinyxml2::XMLElement* run = profile ? profile->FirstChildElement("endless") : nullptr; run;
         run = run->NextSiblingElement("endless"))
        if (run->IntAttribute("episode", -1) == episode)
            return run;
    return nullptr;
}
} // namespace

// Negative stored values read as 0, and a missing entry gives all zeros. Nothing is created.
ProfileData::EndlessBest ProfileData::endlessBest(int episode) const
{
    EndlessBest best;
    if (const tinyxml2::XMLElement* run = EndlessElement(mElement, episode))
    {
        best.waves = std::max(run->IntAttribute("waves"), 0);
        best.kills = std::max(run->IntAttribute("kills"), 0);
        best.score = std::max(run->IntAttribute("score"), 0);
    }
    return best;
}

bool ProfileData::saveEndlessRun(int episode, const EndlessBest& run)
{
    // A run that only ties the stored best is not kept, and kills never decide. Example: stored 10
    // waves with score 500 against a run of 10 waves with score 480 returns false.
    if (!mElement || !run.betterThan(endlessBest(episode)))
        return false;
    tinyxml2::XMLElement* element = EndlessElement(mElement, episode);
    if (!element)
    {
        element = mElement->InsertNewChildElement("endless");
        element->SetAttribute("episode", episode);
    }
    element->SetAttribute("waves", run.waves);
    element->SetAttribute("kills", run.kills);
    element->SetAttribute("score", run.score);
    save();
    return true;
}
