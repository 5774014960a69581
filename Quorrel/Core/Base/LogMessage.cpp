/*
 * Collects one message's decoration and format until the statement ends, then hands the finished
 * text to the log from the destructor.
 */
#include "Quorrel/Core/Base/LogMessage.h"

#include "Quorrel/Core/Base/Utf.h"

namespace base
{
LogMessage::LogMessage(LogDecoration decoration, std::u16string_view format, Log& log)
    : mDecoration(std::move(decoration)), mFormat(format), mLog(log)
{
}

LogMessage::LogMessage(LogDecoration decoration, std::string_view format, Log& log)
    : mDecoration(std::move(decoration)), mFormat(ToWide(format)), mLog(log)
{
}

LogMessage::~LogMessage()
{
    mLog.Write(mDecoration, mFormat.Result());
}
} // namespace base
