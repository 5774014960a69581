// One logging statement. The message is formatted with the TextFormat rules and
// written to every output of the log when the statement ends:
//     base::LogMessage(base::LogDecoration::Block(), u"Loaded '%s'.\n") % name;
//     base::LogClassF(u"Layers count: %d\n", count);
// Formats may be wide (u"...") or UTF-8 ("..."); string arguments of either width work.
#pragma once

#include "Quorrel/Core/Base/LogDecoration.h"
#include "Quorrel/Core/Base/MainLog.h"
#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/TextFormat.h"

#include <string_view>
#include <utility>

namespace base
{
class LogMessage : public NoCopy
{
public:
    LogMessage(LogDecoration decoration, std::u16string_view format, Log& log = MainLog::Instance());
    LogMessage(LogDecoration decoration, std::string_view format, Log& log = MainLog::Instance());
    LogMessage(LogDecoration decoration, const char16_t* format, Log& log = MainLog::Instance())
        : LogMessage(std::move(decoration), std::u16string_view(format ? format : u""), log)
    {
    }
    LogMessage(LogDecoration decoration, const char* format, Log& log = MainLog::Instance())
        : LogMessage(std::move(decoration), std::string_view(format ? format : ""), log)
    {
    }
    // Writes the message.
    ~LogMessage();

    template <class T>
    LogMessage& operator%(T&& value)
    {
        mFormat % std::forward<T>(value);
        return *this;
    }

private:
    LogDecoration mDecoration;
    TextFormat mFormat;
    Log& mLog;
};

template <class Format, class... Args>
void LogF(LogDecoration decoration, Format&& format, Args&&... args)
{
    LogMessage message(std::move(decoration), std::forward<Format>(format));
    (void)(message % ... % std::forward<Args>(args));
}

// The ordinary message: class decoration with the empty class name.
template <class Format, class... Args>
void LogClassF(Format&& format, Args&&... args)
{
    LogF(LogDecoration::Class(), std::forward<Format>(format), std::forward<Args>(args)...);
}

// A framed block in the HTML file (resource warnings, compiler messages).
template <class Format, class... Args>
void LogBlockF(Format&& format, Args&&... args)
{
    LogF(LogDecoration::Block(), std::forward<Format>(format), std::forward<Args>(args)...);
}
} // namespace base
