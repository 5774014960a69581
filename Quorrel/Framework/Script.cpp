/*
 * Parses an automation script line by line into ScriptActions, then hands them out by game time.
 * Parse tokenizes each line with Trim and NextWord, reads numbers with ParseNumber and action
 * names through Kinds, and keeps the actions in non-decreasing time order. TakeDue relies on that
 * order and advances mNext, so each action is handed out once until the next Parse resets it.
 */
#include "Quorrel/Framework/Script.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

namespace framework
{
namespace
{
// A trailing '\r' also goes, so CR LF lines parse like LF lines.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Splits off the next word; text keeps the rest.
std::string_view NextWord(std::string_view& text)
{
    text = Trim(text);
    size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    text = Trim(text);
    return word;
}

// std::from_chars rejects a leading '+', so it is dropped first; the whole word must be consumed,
// so "1.5s" fails.
template <class T>
bool ParseNumber(std::string_view word, T& value)
{
    if (word.empty())
        return false;
    if (word.front() == '+')
        word.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && ptr == word.data() + word.size();
}

const std::map<std::string_view, ScriptAction::Kind>& Kinds()
{
    using K = ScriptAction::Kind;
    // Built once; the keys view string literals, so they never dangle.
    static const std::map<std::string_view, K> kinds = {
        {"move", K::Move},       {"down", K::Down},       {"up", K::Up},
        {"click", K::Click},     {"doubleclick", K::DoubleClick}, {"wheel", K::Wheel},
        {"key", K::Key},         {"keydown", K::KeyDown}, {"keyup", K::KeyUp},
        {"text", K::Text},       {"screenshot", K::Screenshot}, {"quit", K::Quit},
        {"pad", K::Pad},         {"stick", K::Stick},
    };
    return kinds;
}

// The buttons a pad action may press, as SDL's game controller API names them.
bool IsPadButton(std::string_view name)
{
    static constexpr std::string_view kButtons[] = {"a",    "b",          "x",           "y",
                                                    "start", "back",      "leftshoulder", "rightshoulder",
                                                    "dpup", "dpdown",     "dpleft",      "dpright"};
    for (std::string_view button : kButtons)
        if (name == button)
            return true;
    return false;
}
} // namespace

bool Script::Parse(std::string_view text, std::string& error)
{
    using K = ScriptAction::Kind;
    // Reset first, so a failed parse leaves an empty script rather than the previous one.
    mActions.clear();
    mNext = 0;
    double previous = 0.0;
    int lineNumber = 0;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines are counted too, so errors name the line as it stands in the
        // file.
        ++lineNumber;
        line = Trim(line);
        // A '#' starts a comment only at the start of a line; after an action it is reported as
        // unexpected.
        if (line.empty() || line.front() == '#')
            continue;

        // Clears the actions again so nothing half-parsed survives the error.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            mActions.clear();
            return false;
        };

        ScriptAction action;
        action.line = lineNumber;
        const std::string_view timeWord = NextWord(line);
        double time = 0.0;
        // A negative time fails even in relative form: ParseNumber drops the '+', so "+-1" reads
        // -1.
        if (!ParseNumber(timeWord, time) || !std::isfinite(time) || time < 0.0)
            return fail("expected a time in seconds, got '" + std::string(timeWord) + "'");
        // "+0.5" is half a second after the previous action.
        action.time = timeWord.front() == '+' ? previous + time : time;
        // A relative time can overflow when added, e.g. "+1e308" twice.
        if (!std::isfinite(action.time))
            return fail("time out of range");
        // Equal times are allowed; e.g. "1 click" then "+0.5 move" gives 1.5, and a following "1.2
        // key a" fails here.
        if (action.time < previous)
            return fail("time goes backwards");
        previous = action.time;

        const std::string_view name = NextWord(line);
        auto kind = Kinds().find(name);
        if (kind == Kinds().end())
            return fail("unknown action '" + std::string(name) + "'");
        action.kind = kind->second;

        switch (action.kind)
        {
        case K::Move:
        case K::Down:
        case K::Up:
        case K::Click:
        case K::DoubleClick:
        case K::Wheel:
        {
            // The finiteness check rejects "inf" and "nan", which from_chars accepts.
            if (!ParseNumber(NextWord(line), action.x) || !ParseNumber(NextWord(line), action.y) ||
                !std::isfinite(action.x) || !std::isfinite(action.y))
                return fail("expected logical x and y");
            if (action.kind == K::Wheel)
            {
                if (!ParseNumber(NextWord(line), action.notches) || action.notches == 0)
                    return fail("expected a non-zero number of wheel notches");
            }
            else if (action.kind != K::Move && !line.empty())
            {
                // Only down, up, click and doubleclick get here with words left; "left" keeps the
                // default button 1.
                const std::string_view button = NextWord(line);
                if (button == "right")
                    action.button = 3;
                else if (button != "left")
                    return fail("button must be left or right");
            }
            break;
        }
        case K::Key:
        case K::KeyDown:
        case K::KeyUp:
        {
            std::string_view combo = NextWord(line);
            if (combo.empty())
                return fail("expected a key name");
            while (!combo.empty())
            {
                // Searching from index 1 lets a name start with '+': "ctrl++" gives "ctrl" and
                // "+", "alt+return" gives "alt" and "return", and a trailing '+' adds nothing.
                const size_t plus = combo.find('+', 1);
                action.keys.emplace_back(combo.substr(0, plus));
                combo.remove_prefix(plus == std::string_view::npos ? combo.size() : plus + 1);
            }
            break;
        }
        case K::Text:
            // The rest of the line with its inner spaces; clearing line lets the leftover-word
            // check pass.
            action.text = std::string(line);
            line = {};
            if (action.text.empty())
                return fail("expected the text to type");
            break;
        case K::Screenshot:
            action.text = std::string(line);
            line = {};
            if (action.text.empty())
                return fail("expected a file path");
            break;
        case K::Pad:
            action.text = std::string(NextWord(line));
            if (!IsPadButton(action.text))
                return fail("unknown pad button '" + action.text +
                            "' (a b x y start back leftshoulder rightshoulder dpup dpdown dpleft dpright)");
            break;
        case K::Stick:
            // Written as negated ranges so that NaN fails too.
            if (!ParseNumber(NextWord(line), action.x) || !ParseNumber(NextWord(line), action.y) ||
                !(action.x >= -1.0f && action.x <= 1.0f) || !(action.y >= -1.0f && action.y <= 1.0f))
                return fail("expected the stick's x and y, each from -1 to 1");
            break;
        case K::Quit:
            break;
        }
        // Any word left over fails the line, so a move with a button or "key a b" is an error.
        if (!line.empty())
            return fail("unexpected '" + std::string(line) + "'");
        mActions.push_back(std::move(action));
    }
    return true;
}

void Script::TakeDue(double time, std::vector<ScriptAction>& out)
{
    // Stopping at the first future action is correct only because Parse keeps times
    // non-decreasing. Actions are copied out, so GetActions still lists all of them.
    while (mNext < mActions.size() && mActions[mNext].time <= time)
        out.push_back(mActions[mNext++]);
}

const char* Script::FormatSummary()
{
    return "Script format (--script FILE): one action per line, '#' starts a comment.\n"
           "  TIME ACTION [ARGUMENTS]     TIME in seconds of game time, '+T' = T after the previous line\n"
           "  move X Y                    pointer to logical X Y (1024 x 768 design area)\n"
           "  down X Y [left|right]       button press; up X Y [left|right] releases\n"
           "  click X Y [left|right]      press and release; doubleclick X Y [left|right]\n"
           "  wheel X Y N                 N wheel notches (negative: towards the user)\n"
           "  key NAME[+NAME...]          press and release (e.g. a, return, escape, f1, alt+return)\n"
           "  keydown NAME / keyup NAME   hold or release a key\n"
           "  text TEXT                   type the rest of the line\n"
           "  screenshot PATH             write this frame as a PNG picture\n"
           "  pad BUTTON                  press and release a game controller button: a b x y start back\n"
           "                              leftshoulder rightshoulder dpup dpdown dpleft dpright\n"
           "  stick X Y                   hold the left stick at X Y (each -1..1, Y down) until changed\n"
           "  quit                        close the game\n";
}
} // namespace framework
