// Feeds arbitrary bytes as the strings file and looks every entry up the way
// the game does.
#include "td/Data/LocalStrings.h"

#include <cstdint>
#include <string_view>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// True when the text begins or ends with a space or tab; empty text counts as having none.
bool HasOuterSpace(const std::u16string& text)
{
    auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t'; };
    return !text.empty() && (isSpace(text.front()) || isSpace(text.back()));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LocalStrings::Table table = LocalStrings::Parse(text);
    for (const auto& [key, value] : table)
    {
        // Parsed keys and values may not contain ';' or a newline, and both must be trimmed of
        // spaces and tabs.
        Check(key.find_first_of(u";\n") == std::u16string::npos);
        Check(value.find_first_of(u";\n") == std::u16string::npos);
        Check(!HasOuterSpace(key) && !HasOuterSpace(value));
        const std::u16string expanded = LocalStrings::ExpandEscapes(value);
        // Expanding escapes may never make a value longer than its raw form.
        Check(expanded.size() <= value.size());
    }
    return 0;
}
