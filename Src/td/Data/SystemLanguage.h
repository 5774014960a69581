// The language a first start shows its texts in: the first of the desktop's
// preferred locales whose language the game has, else English.
#pragma once

#include <span>
#include <string>
#include <vector>

// `locales` as the desktop names them ("de_DE.UTF-8", "ru-RU", "fr", "C");
// `available` the game's language codes ("en", "de", "ru"). Only the language
// part counts ("deu" is not "de"), in any case.
std::u16string LanguageForLocales(const std::vector<std::string>& locales, std::span<const char16_t* const> available);
