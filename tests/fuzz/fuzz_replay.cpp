// Feeds arbitrary bytes to the replay reader: a replay is a file players pass around.
// A text it accepts holds only sane values and is written back to a text that reads
// to the same replay.
#include "td/Sim/Replay.h"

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
    Replay replay;
    std::string error;
    if (!ReadReplay(text, replay, error))
    {
        Check(!error.empty());
        return 0;
    }
    Check(replay.commands.size() <= Replay::kMaxCommands);
    Check(replay.mode >= 0 && replay.mode <= 3 && replay.endTick <= Replay::kMaxTick);
    int64_t last = 0;
    for (const auto& logged : replay.commands)
    {
        Check(logged.tick >= last && logged.tick <= replay.endTick);
        last = logged.tick;
    }
    const std::string written = WriteReplay(replay);
    Replay again;
    Check(ReadReplay(written, again, error));
    Check(WriteReplay(again) == written);
    return 0;
}
