// What an HTML output wraps around a message: an opening and a closing text.
// Text outputs get the bare message.
#pragma once

#include <string>
#include <string_view>

namespace base
{
class LogDecoration
{
public:
    LogDecoration() = default;
    LogDecoration(std::u16string opening, std::u16string closing)
        : mOpening(std::move(opening)), mClosing(std::move(closing))
    {
    }

    // <div class="name">...</div>; the program's ordinary messages use the empty name.
    static LogDecoration Class(std::u16string_view className = u"");
    // <div class="block">...</div>, a framed box in the HTML file.
    static LogDecoration Block();

    const std::u16string& GetOpening() const { return mOpening; }
    const std::u16string& GetClosing() const { return mClosing; }

private:
    std::u16string mOpening;
    std::u16string mClosing;
};
} // namespace base
