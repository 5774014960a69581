/*
 * Writes each message as UTF-8 and flushes at once; a null stream writes nothing.
 */
#include "Quorrel/Core/Base/LogDebugOutput.h"

#include "Quorrel/Core/Base/Utf.h"

namespace base
{
void LogDebugOutput::Write(std::u16string_view text)
{
    if (!mStream)
        return;
    std::string utf8 = ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), mStream);
    std::fflush(mStream);
}
} // namespace base
