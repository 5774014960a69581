// A sink of the log. Each call carries the whole text of one message (or of one
// frame piece such as the HTML head), so an output never sees half a message.
#pragma once

#include <string_view>

namespace base
{
class LogOutput
{
public:
    virtual ~LogOutput() = default;
    virtual void Write(std::u16string_view text) = 0;
};
} // namespace base
