/*
 * Cuts each locale to its lower-cased language part and returns the first one the game offers, so
 * "pt-BR" matches "pt"; locales are tried in the caller's order, and "en" is returned as the
 * fallback even when available lacks it.
 */
#include "td/Data/SystemLanguage.h"

#include <cctype>

std::u16string LanguageForLocales(const std::vector<std::string>& locales, std::span<const char16_t* const> available)
{
    for (const std::string& locale : locales)
    {
        // "de_DE.UTF-8@euro": the language ends at the first separator.
        std::u16string language;
        for (char c : locale)
        {
            if (c == '_' || c == '-' || c == '.' || c == '@')
                break;
            language += static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (const char16_t* code : available)
            if (language == code)
                return language;
    }
    return u"en";
}
