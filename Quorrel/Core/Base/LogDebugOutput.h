// Text output of the log for the developer's console: UTF-8 to standard error
// (or another stream the caller keeps open).
#pragma once

#include "Quorrel/Core/Base/LogOutput.h"

#include <cstdio>

namespace base
{
class LogDebugOutput : public LogOutput
{
public:
    explicit LogDebugOutput(std::FILE* stream = stderr) : mStream(stream) {}
    void Write(std::u16string_view text) override;

private:
    std::FILE* mStream;
};
} // namespace base
