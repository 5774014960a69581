// Reading the line-based texts of replays and saves: lines that name themselves in
// every complaint, and the words of a line with strict numbers.
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

namespace play_text
{
// The words of a line, split at single spaces.
class Words
{
public:
    explicit Words(std::string_view line) : mRest(line) {}

    bool next(std::string_view& word)
    {
        if (mRest.empty())
            return false;
        const size_t space = mRest.find(' ');
        word = mRest.substr(0, space);
        mRest = space == std::string_view::npos ? std::string_view() : mRest.substr(space + 1);
        return !word.empty();
    }
    template <class T>
    bool number(T& value)
    {
        std::string_view word;
        if (!next(word))
            return false;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || ptr != word.data() + word.size())
            return false;
        if constexpr (std::is_floating_point_v<T>)
            return std::isfinite(value);
        return true;
    }
    bool done() const { return mRest.empty(); }

private:
    std::string_view mRest;
};

// A line of these files is text: no control characters (a stray carriage return
// would not survive being written and read again).
inline bool PlainLine(std::string_view line)
{
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Reads the text line by line and names the line of every complaint.
class LineReader
{
public:
    explicit LineReader(std::string_view text) : mRest(text) {}

    bool next(std::string_view& line)
    {
        if (mRest.empty())
            return false;
        const size_t end = mRest.find('\n');
        line = mRest.substr(0, end);
        mRest = end == std::string_view::npos ? std::string_view() : mRest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++mNumber;
        return true;
    }
    int number() const { return mNumber; }
    // Bytes not read yet.
    size_t left() const { return mRest.size(); }
    bool fail(std::string& error, const std::string& what) const
    {
        error = "line " + std::to_string(mNumber) + ": " + what;
        return false;
    }

private:
    std::string_view mRest;
    int mNumber = 0;
};

// "key value...": the key and the rest.
inline std::pair<std::string_view, std::string_view> SplitKey(std::string_view line)
{
    const size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return {line, std::string_view()};
    return {line.substr(0, space), line.substr(space + 1)};
}

// The first line, "MAGIC VERSION": false with the reason for another file or version.
inline bool ReadVersionLine(LineReader& lines, std::string_view magic, int version, std::string_view what,
                            std::string& error)
{
    std::string_view line;
    if (!lines.next(line) || SplitKey(line).first != magic)
        return lines.fail(error, "not a " + std::string(what) + " file (it does not start with \"" +
                                     std::string(magic) + "\")");
    Words words(SplitKey(line).second);
    int read = 0;
    if (!words.number(read) || !words.done())
        return lines.fail(error, "the format version is not a number");
    if (read != version)
        return lines.fail(error, std::string(what) + " format version " + std::to_string(read) +
                                     " is not supported (this game reads version " + std::to_string(version) + ")");
    return true;
}
} // namespace play_text
