// Log file output: a new file each run, written as UTF-8 and flushed after every
// message so that it is complete on disk even after a crash. A file that cannot
// be created leaves an output whose writes do nothing.
#pragma once

#include "Quorrel/Core/Base/LogOutput.h"

#include <cstdio>
#include <string_view>

namespace base
{
class LogUtf8File : public LogOutput
{
public:
    explicit LogUtf8File(std::u16string_view path);
    ~LogUtf8File() override;

    void Write(std::u16string_view text) override;
    bool IsOpen() const { return mFile != nullptr; }

private:
    std::FILE* mFile = nullptr;
};
} // namespace base
