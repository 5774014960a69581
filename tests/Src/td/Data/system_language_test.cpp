#include "td/Data/SystemLanguage.h"

#include <gtest/gtest.h>

TEST(SystemLanguage, FirstLocaleTheGameSpeaksElseEnglish)
{
    static constexpr const char16_t* kAvailable[] = {u"en", u"de", u"ru"};
    const std::pair<std::vector<std::string>, std::u16string> cases[] = {
        {{"de_DE.UTF-8"}, u"de"},
        {{"de"}, u"de"},
        {{"de-AT"}, u"de"},
        {{"DE_CH"}, u"de"},
        {{"de_DE@euro"}, u"de"},
        {{"ru_RU.UTF-8"}, u"ru"},
        {{"ru"}, u"ru"},
        {{"fr_FR"}, u"en"},
        {{"C.UTF-8"}, u"en"},
        {{"POSIX"}, u"en"},
        {{""}, u"en"},
        {{}, u"en"},
        // Only the language part counts: a longer code that starts the same is another language.
        {{"deu"}, u"en"},
        {{"rus_RU"}, u"en"},
        // The first preferred language the game has wins, English included.
        {{"fr_FR", "de_DE"}, u"de"},
        {{"en_GB", "ru_RU"}, u"en"},
        {{"C", "ru"}, u"ru"},
    };
    for (const auto& [locales, expected] : cases)
    {
        std::string shown;
        for (const std::string& locale : locales)
            shown += "'" + locale + "' ";
        EXPECT_EQ(LanguageForLocales(locales, kAvailable), expected) << shown;
    }
}
