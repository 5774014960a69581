/*
 * Converts between UTF-8 bytes and UTF-16 code units without ever failing: invalid UTF-8 is first
 * rewritten with U+FFFD, and unpaired surrogates become U+FFFD before encoding.
 */
#include "Quorrel/Core/Base/Utf.h"

#include <iterator>
#include <utf8.h>

namespace base
{
namespace
{
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
} // namespace

std::u16string ToWide(std::string_view utf8)
{
    std::u16string wide;
    // No UTF-8 sequence yields more UTF-16 units than it has bytes, so this reserve covers valid
    // input.
    wide.reserve(utf8.size());
    if (utf8::is_valid(utf8.begin(), utf8.end()))
    {
        utf8::unchecked::utf8to16(utf8.begin(), utf8.end(), std::back_inserter(wide));
        return wide;
    }
    std::string repaired;
    repaired.reserve(utf8.size() + 8);
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(repaired), kReplacement);
    utf8::unchecked::utf8to16(repaired.begin(), repaired.end(), std::back_inserter(wide));
    return wide;
}

std::string ToUtf8(std::u16string_view wide)
{
    std::string utf8;
    utf8.reserve(wide.size());
    auto out = std::back_inserter(utf8);
    for (size_t i = 0; i < wide.size(); ++i)
    {
        char16_t unit = wide[i];
        char32_t codePoint = unit;
        if (IsHighSurrogate(unit))
        {
            if (i + 1 < wide.size() && IsLowSurrogate(wide[i + 1]))
            {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low
                // unit is consumed here.
                codePoint = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(wide[i + 1]) - 0xDC00);
                ++i;
            }
            else
                codePoint = kReplacement;
        }
        else if (IsLowSurrogate(unit))
            codePoint = kReplacement;
        // Lone surrogates were already replaced, so the unchecked append only receives scalar
        // values.
        out = utf8::unchecked::append(codePoint, out);
    }
    return utf8;
}
} // namespace base
