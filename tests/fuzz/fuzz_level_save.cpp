// Feeds arbitrary bytes to the save reader: a save lies in the user folder, where a
// crash, a full disk or a hand edit may leave anything. A text it accepts holds only
// sane values and is written back to a text that reads to the same save.
#include "td/Sim/LevelSave.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelSave save;
    std::string error;
    if (!ReadLevelSave(text, save, error))
    {
        Check(!error.empty());
        return 0;
    }
    Check(save.play.commands.size() <= Replay::kMaxCommands);
    Check(save.tick >= 0 && save.tick <= Replay::kMaxTick && save.speed >= 0.0f && save.speed <= 3.0f);
    int64_t last = 0;
    for (const auto& logged : save.play.commands)
    {
        Check(logged.tick >= last && logged.tick <= save.tick);
        last = logged.tick;
    }
    const std::string written = WriteLevelSave(save);
    LevelSave again;
    Check(ReadLevelSave(written, again, error));
    Check(WriteLevelSave(again) == written);
    return 0;
}
