// Automation scripts (--script FILE): any text either parses into actions whose
// times never go backwards, or is refused with a line number.
#include "Quorrel/Framework/Script.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    framework::Script script;
    std::string error;
    if (!script.Parse(text, error))
    {
        if (error.rfind("line ", 0) != 0 || !script.GetActions().empty())
            std::abort();
        return 0;
    }
    double previous = 0.0;
    for (const framework::ScriptAction& action : script.GetActions())
    {
        if (!std::isfinite(action.time) || action.time < previous || !std::isfinite(action.x) ||
            !std::isfinite(action.y))
            std::abort();
        previous = action.time;
    }
    std::vector<framework::ScriptAction> due;
    script.TakeDue(previous, due);
    if (due.size() != script.GetActions().size() || !script.IsFinished())
        std::abort();
    return 0;
}
