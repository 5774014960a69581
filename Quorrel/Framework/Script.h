// An automation script: timed input actions read from a text file and handed
// out as game time passes. Parsing is strict: the first bad line is an error
// naming the line, so that a mistyped script never runs half-way.
#pragma once

#include "Quorrel/Framework/ScriptAction.h"

#include <string>
#include <string_view>
#include <vector>

namespace framework
{
class Script
{
public:
    // Replaces the actions with those of text; false with a reason on a bad line.
    bool Parse(std::string_view text, std::string& error);
    // Appends the actions due at time (in file order) that were not handed out yet.
    void TakeDue(double time, std::vector<ScriptAction>& out);

    const std::vector<ScriptAction>& GetActions() const { return mActions; }
    bool IsFinished() const { return mNext >= mActions.size(); }

    // The format summary printed by --help.
    static const char* FormatSummary();

private:
    std::vector<ScriptAction> mActions;
    size_t mNext = 0;
};
} // namespace framework
