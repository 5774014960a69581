/*
 * Converts the path to UTF-8 for fopen and opens it in binary mode, so bytes land untranslated;
 * every write converts, writes and flushes.
 */
#include "Quorrel/Core/Base/LogUtf8File.h"

#include "Quorrel/Core/Base/Utf.h"

#include <string>

namespace base
{
LogUtf8File::LogUtf8File(std::u16string_view path)
{
    std::string utf8Path = ToUtf8(path);
    mFile = std::fopen(utf8Path.c_str(), "wb");
}

LogUtf8File::~LogUtf8File()
{
    if (mFile)
        std::fclose(mFile);
}

void LogUtf8File::Write(std::u16string_view text)
{
    if (!mFile)
        return;
    std::string utf8 = ToUtf8(text);
    std::fwrite(utf8.data(), 1, utf8.size(), mFile);
    std::fflush(mFile);
}
} // namespace base
