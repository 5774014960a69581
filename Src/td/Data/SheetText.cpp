/*
 * Splits hand-edited sheet text into trimmed lines, semicolon fields and separator lists, and
 * converts fields to numbers the way scanf, atoi and atof would, without ever failing. All
 * splitting goes through one helper that hands out views into the caller's text, so the results
 * hold only while that text lives. The scans report whether anything converted and otherwise leave
 * the caller's value alone; Atoi and Atof wrap them with a zero default.
 */
#include "td/Data/SheetText.h"

#include "Quorrel/Core/File/ReadTextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace
{
bool IsSpaceOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// What scanf and strtol skip before a number.
bool IsCWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Each piece between separators is trimmed; a trailing separator still yields a last, empty piece,
// which only dropEmpty removes: "a;b;" gives a, b and an empty field.
std::vector<std::string_view> Split(std::string_view text, char separator, bool dropEmpty)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true)
    {
        const size_t end = text.find(separator, start);
        const std::string_view piece =
            SheetText::Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!dropEmpty || !piece.empty())
            pieces.push_back(piece);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return pieces;
}
} // namespace

std::string_view SheetText::Trim(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpaceOrTab(text[begin]))
        ++begin;
    while (end > begin && IsSpaceOrTab(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string_view SheetText::DropCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::vector<std::string_view> SheetText::Lines(std::string_view text)
{
    return Split(Trim(text), '\n', true);
}

std::vector<std::string_view> SheetText::Fields(std::string_view line)
{
    return Split(line, ';', false);
}

std::vector<std::string_view> SheetText::List(std::string_view text, char separator)
{
    return Split(text, separator, true);
}

bool SheetText::ScanInt(std::string_view text, int& value)
{
    size_t i = 0;
    while (i < text.size() && IsCWhiteSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return false;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        // Digits stop counting once the magnitude passes INT_MAX + 1, which keeps the long long
        // from overflowing on long runs; that bound lets "-2147483648" come out exact as INT_MIN,
        // while "99999999999" saturates to INT_MAX.
        if (magnitude <= static_cast<long long>(INT_MAX) + 1)
            magnitude = magnitude * 10 + (text[i] - '0');
    }
    long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX)
        signedValue = INT_MAX;
    if (signedValue < INT_MIN)
        signedValue = INT_MIN;
    value = static_cast<int>(signedValue);
    return true;
}

bool SheetText::ScanFloat(std::string_view text, float& value)
{
    // strtof needs a terminated string; sheet fields are short.
    const std::string copy(text);
    const char* begin = copy.c_str();
    char* end = nullptr;
    errno = 0;
    // strtof skips leading white space itself; end equal to begin means no character converted.
    const float parsed = std::strtof(begin, &end);
    if (end == begin)
        return false;
    value = parsed;
    return true;
}

int SheetText::Atoi(std::string_view text)
{
    int value = 0;
    ScanInt(text, value);
    return value;
}

float SheetText::Atof(std::string_view text)
{
    float value = 0.0f;
    ScanFloat(text, value);
    return value;
}

uint32_t SheetText::HexColor(std::string_view text)
{
    uint32_t color = 0;
    for (char c : text)
    {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        // Every character shifts the value four bits, a non-hex one with a zero digit: "#FF8800"
        // gives 0xFF8800, but "FF 88" gives 0xFF088; bits shifted past 32 are lost.
        color = (color << 4) + digit;
    }
    return color;
}

std::string SheetText::ReadDataFile(const std::u16string& path)
{
    return file::ReadTextFile(path);
}
