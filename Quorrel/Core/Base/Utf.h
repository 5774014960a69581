// Conversion between wide text (UTF-16 code units) and UTF-8 byte strings.
// Data files come from outside, so malformed input never throws: every bad
// sequence becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace base
{
std::u16string ToWide(std::string_view utf8);
std::string ToUtf8(std::u16string_view wide);
} // namespace base
