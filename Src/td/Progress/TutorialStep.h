// One step of the scripted tutorial as read from "td/tutorial.xml": the events that
// activate and complete it, where it may advance, the layer group it shows with the
// texts of that group's placeholders, and the commands run at both ends.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct TutorialCommand
{
    std::u16string name;
    int value = 0;
};

struct TutorialStep
{
    int id = 0;
    // 0 waiting, 1 active, 2 complete (mirrors the profile's stored state).
    int state = 0;
    std::u16string activateEvent;
    std::u16string completeEvent;
    int condLevel = 0;
    int condEpisode = 0;
    int condShop = 0;
    // Absent when the step has no "cmds" / "onComplete" element.
    std::optional<std::vector<TutorialCommand>> commands;
    std::optional<std::vector<TutorialCommand>> completeCommands;
    std::u16string folder;
    // Full layer name -> localized text; a later "text" for the same place wins.
    std::map<std::u16string, std::u16string> texts;
    // Full layer name -> string key, to localize the texts again in another language.
    std::map<std::u16string, std::u16string> textKeys;

    // The condition: anywhere unless "shop" is -1, which ties the step to one level.
    bool conditionHolds(int episode, int level) const
    {
        return condShop != -1 || (episode == condEpisode && level == condLevel);
    }
    // The lower-case group prefix ("a\B/" -> "a/b/") its layers are listed by.
    std::u16string layerPrefix() const;
};
