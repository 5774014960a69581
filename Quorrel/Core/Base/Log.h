// Registry of log outputs. HTML outputs get each message wrapped in its
// decoration and are framed by the HTML head and "</body></html>"; text outputs
// get the bare text framed by "log initialized\n" and "log terminated\n".
// Logging never fails a caller.
#pragma once

#include "Quorrel/Core/Base/LogDecoration.h"
#include "Quorrel/Core/Base/LogOutput.h"

#include <memory>
#include <string_view>
#include <vector>

namespace base
{
class Log
{
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    // Removes the HTML outputs, then the text outputs, each writing its closing frame.
    virtual ~Log();

    // Takes ownership and writes the opening frame at once. A null output is ignored.
    void AddHtmlOutput(std::unique_ptr<LogOutput> output);
    void AddTextOutput(std::unique_ptr<LogOutput> output);
    void RemoveAllOutputs();

    // One finished message: every HTML output (decorated) and then every text
    // output receives it in a single Write call, each list in registration order.
    void Write(const LogDecoration& decoration, std::u16string_view text);

    bool HasOutputs() const { return !mHtmlOutputs.empty() || !mTextOutputs.empty(); }

    // The head written to every HTML output when it is registered.
    static const std::u16string_view kHtmlHead;

private:
    std::vector<std::unique_ptr<LogOutput>> mHtmlOutputs;
    std::vector<std::unique_ptr<LogOutput>> mTextOutputs;
};
} // namespace base
