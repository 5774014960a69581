/*
 * Owns two lists of outputs and fans each message out to them, writing an opening frame as each
 * output is added and a closing frame as all are removed. The decorated HTML text is built once
 * per message and shared by every HTML output.
 */
#include "Quorrel/Core/Base/Log.h"

#include <string>

namespace base
{
const std::u16string_view Log::kHtmlHead =
    u"<html><head><meta http-equiv=Content-Type content=\"text/html; charset=windows-1251\">"
    u"<meta http-equiv=Content-Language content=ru><style>\n"
    u"body {font-family:verdana;}\n"
    u"hr { size:1px;color:000000 }\n"
    u"div.error { border-width:0 0 0 0px;border-style:solid;border-color:FF0000;color:AA0000;background:#CCCCCC;"
    u"font-weight:bold;padding-bottom:0px; }\n"
    u"span.info { color:000000; }\n"
    u"div.block { border-width:1px;border-style:solid;border-color:000000;padding:3px;margin-bottom:5px; }\n"
    u"div.blockhead { border-width:0px;padding:3px; font-weight:bold ;color:000000;background:#DDDDDD;}\n"
    u"</style></head>\n"
    u"<body>\n";

Log::~Log()
{
    // Closing frames are written here, while every output still exists.
    RemoveAllOutputs();
}

void Log::AddHtmlOutput(std::unique_ptr<LogOutput> output)
{
    if (!output)
        return;
    output->Write(kHtmlHead);
    mHtmlOutputs.push_back(std::move(output));
}

void Log::AddTextOutput(std::unique_ptr<LogOutput> output)
{
    if (!output)
        return;
    output->Write(u"log initialized\n");
    mTextOutputs.push_back(std::move(output));
}

void Log::RemoveAllOutputs()
{
    // Taken out of the lists first, so that a message logged while an output
    // closes does not reach an output that is half gone.
    std::vector<std::unique_ptr<LogOutput>> html = std::move(mHtmlOutputs);
    std::vector<std::unique_ptr<LogOutput>> text = std::move(mTextOutputs);
    // A moved-from vector is only valid but unspecified; clearing makes both lists certainly
    // empty.
    mHtmlOutputs.clear();
    mTextOutputs.clear();
    for (auto& output : html)
    {
        output->Write(u"</body></html>");
        // Each output is destroyed right after its closing frame, HTML ones first, each list in
        // registration order.
        output.reset();
    }
    for (auto& output : text)
    {
        output->Write(u"log terminated\n");
        output.reset();
    }
}

void Log::Write(const LogDecoration& decoration, std::u16string_view text)
{
    // The decorated copy is only built when some HTML output will read it.
    if (!mHtmlOutputs.empty())
    {
        std::u16string decorated;
        // The exact length is reserved so the three appends allocate once.
        decorated.reserve(decoration.GetOpening().size() + text.size() + decoration.GetClosing().size());
        decorated += decoration.GetOpening();
        decorated += text;
        decorated += decoration.GetClosing();
        for (auto& output : mHtmlOutputs)
            output->Write(decorated);
    }
    for (auto& output : mTextOutputs)
        output->Write(text);
}
} // namespace base
