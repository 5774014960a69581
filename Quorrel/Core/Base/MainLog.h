// The process-wide log every part of the program writes to. Created on first use;
// destroyed at exit, closing the HTML outputs first and then the text outputs.
#pragma once

#include "Quorrel/Core/Base/Log.h"
#include "Quorrel/Core/Base/Singletone.h"

#include <string>
#include <string_view>

namespace base
{
class MainLog : public Log, public Singletone<MainLog>
{
public:
    MainLog() = default;
    ~MainLog() override = default;
};

// Sets up the HTML log file "log.html" in folder: announces the path to the
// outputs registered so far (as "path(0): Html log file", a line a debugger can
// follow) and then registers the file. Returns the file's path.
std::u16string InitLogFile(std::u16string_view folder, Log& log = MainLog::Instance());
} // namespace base
