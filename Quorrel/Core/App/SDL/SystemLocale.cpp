#include "Quorrel/Core/App/SDL/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>

namespace app
{
std::vector<std::string> PreferredLocales()
{
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales())
    {
        for (const SDL_Locale* locale = list; locale->language; ++locale)
            locales.push_back(locale->country ? std::string(locale->language) + "_" + locale->country
                                              : std::string(locale->language));
        SDL_free(list);
    }
    // SDL reads the same variables on Linux; it answers nothing when it cannot.
    if (locales.empty())
        if (const char* lang = std::getenv("LANG"); lang && *lang)
            locales.emplace_back(lang);
    return locales;
}
} // namespace app
