/*
 * Turns the logo list text into picture paths and steps one logo's fade timer through its phases;
 * the two parts share no state. ParseLogoList splits the text into lines, keeps only each line's
 * second semicolon field and splits that field at commas. LogoTimer counts time within the current
 * phase and derives the black cover's opacity from it.
 */
#include "td/Progress/SplashTiming.h"

#include "Quorrel/Core/Base/Utf.h"

#include <algorithm>

namespace splash
{
namespace
{
std::string_view Trim(std::string_view s, std::string_view chars)
{
    const size_t first = s.find_first_not_of(chars);
    if (first == std::string_view::npos)
        return {};
    const size_t last = s.find_last_not_of(chars);
    return s.substr(first, last - first + 1);
}
} // namespace

std::vector<std::u16string> ParseLogoList(std::string_view text)
{
    std::vector<std::u16string> logos;
    text = Trim(text, " \t");
    size_t start = 0;
    // The <= lets a last line without a trailing newline be read: for "a;b" the first pass takes
    // end = size and the next start, size + 1, ends the loop.
    while (start <= text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string line(text.substr(start, end - start));
        start = end + 1;
        // Every space is removed, not only the outer ones, so "a; x , y" yields the names "x" and
        // "y"; the trim after this only drops tabs.
        line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
        const std::string trimmed(Trim(line, " \t"));
        if (trimmed.empty())
            continue;
        const size_t semicolon = trimmed.find(';');
        if (semicolon == std::string::npos)
            continue;
        std::string_view second(trimmed);
        second = second.substr(semicolon + 1);
        const size_t next = second.find(';');
        if (next != std::string_view::npos)
            second = second.substr(0, next);
        size_t at = 0;
        while (at <= second.size())
        {
            size_t comma = second.find(',', at);
            if (comma == std::string_view::npos)
                comma = second.size();
            std::string name(second.substr(at, comma - at));
            at = comma + 1;
            // A CRLF line keeps its '\r' on the last name of the second field when that field ends
            // the line, so it is dropped here.
            if (!name.empty() && name.back() == '\r')
                name.pop_back();
            if (!name.empty())
                logos.push_back(u"logo/" + base::ToWide(name));
        }
    }
    return logos;
}

void LogoTimer::advance(float dt)
{
    if (phase >= 3)
        return;
    timer += dt;
    const float limit = phase == 0 ? kFadeIn : phase == 1 ? kShow : kFadeOut;
    // The excess is discarded: from timer 0 in phase 0, a 0.6-second frame passes kFadeIn (0.5),
    // so phase 1 starts at 0, not at 0.1.
    if (timer > limit)
    {
        ++phase;
        timer = 0.0f;
    }
}

float LogoTimer::coverAlpha() const
{
    // The cover changes at rate 2 per second: at timer 0.25 it is 0.5 in both fade phases; phases
    // 1 and 3 have no cover.
    if (phase == 0)
        return std::clamp(1.0f - 2.0f * timer, 0.0f, 1.0f);
    if (phase == 2)
        return std::clamp(2.0f * timer, 0.0f, 1.0f);
    return 0.0f;
}
} // namespace splash
