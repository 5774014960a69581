/*
 * Joins folder and "log.html", adding '/' only when the folder is non-empty and ends in neither
 * slash, so "logs" gives "logs/log.html". The path is announced before the file is registered, so
 * the file itself never receives that line.
 */
#include "Quorrel/Core/Base/MainLog.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/LogUtf8File.h"

#include <memory>

namespace base
{
std::u16string InitLogFile(std::u16string_view folder, Log& log)
{
    std::u16string path(folder);
    if (!path.empty() && path.back() != u'/' && path.back() != u'\\')
        path.push_back(u'/');
    path += u"log.html";
    LogMessage(LogDecoration::Class(), u"%s(0): Html log file\n", log) % path;
    log.AddHtmlOutput(std::make_unique<LogUtf8File>(path));
    return path;
}
} // namespace base
