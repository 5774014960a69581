// Every text the player reads, looked up by key in "td/strings.csv" (key;text per
// line, UTF-8). A missing key shows as "???" and is added once per run to the
// file on disk the table was read from, so that translators find it; a table
// from a pack, and a file that cannot be written, are left alone.
#pragma once

#include "Quorrel/Core/Base/Singletone.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class LocalStrings : public base::Singletone<LocalStrings>
{
public:
    using Table = std::map<std::u16string, std::u16string, std::less<>>;

    static constexpr std::u16string_view kFileName = u"td/strings.csv";
    static constexpr std::u16string_view kMissingText = u"???";

    // Reads the table through the file manager.
    LocalStrings();

    // The text for key with "\n" escapes turned into line breaks; "???" for an
    // unknown key, which is then appended to the strings file.
    std::u16string Get(std::u16string_view key);

    // Reads the file again (after the data folder changed), in the current language.
    void Reload();
    // Switches the language: "en" (or empty) is "td/strings.csv" alone; any other
    // code lays "td/strings_<code>.csv" over it, so a key the translation lacks
    // still shows its English text. An unknown or unsafe code falls back to English.
    void SetLanguage(const std::u16string& code);
    const std::u16string& GetLanguage() const { return mLanguage; }
    // "td/strings_<code>.csv"; empty for English and for codes that are not 2-3 letters.
    static std::u16string LanguageFileName(const std::u16string& code);
    // Replaces the table with the entries of text; missing keys are appended to
    // appendPath (a disk path; empty: nowhere).
    void SetTable(std::string_view text, std::u16string appendPath);

    const Table& GetTable() const { return mStrings; }
    const std::u16string& GetAppendPath() const { return mAppendPath; }

    // The entries of one strings file (UTF-8 text without its byte-order mark).
    static Table Parse(std::string_view text);
    // "\" followed by "n" becomes a line break; any other "\" stays.
    static std::u16string ExpandEscapes(std::u16string_view text);
    // Appends the line key + ";???\r\n" to an existing file at path; false when the
    // file cannot be opened for writing or the key cannot be stored as one entry.
    static bool AppendMissingKey(const std::u16string& path, std::u16string_view key);

private:
    Table mStrings;
    std::u16string mAppendPath;
    std::u16string mLanguage = u"en";
};
