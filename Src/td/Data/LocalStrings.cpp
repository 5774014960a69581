#include "td/Data/LocalStrings.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileInfo.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ReadTextFile.h"
#include "td/Data/SheetText.h"

#include <cstdio>
#include <memory>

LocalStrings::LocalStrings()
{
    Reload();
}

void LocalStrings::Reload()
{
    const std::u16string name(kFileName);
    // Missing keys go to the file the table came from, and only when that is a
    // file on disk: a table read from a pack, or none at all, is never "fixed"
    // by writing into a disk file that the game did not read.
    std::u16string appendPath;
    const std::unique_ptr<file::FileInfo> info = file::FileManager::Instance().FindFile(name);
    if (info && !info->mInArchive && info->mContainer)
        appendPath = info->mContainer->GetPath() + info->mPath;
    SetTable(file::ReadTextFile(name), std::move(appendPath));
    const std::u16string translation = LanguageFileName(mLanguage);
    if (translation.empty())
        return;
    if (!file::FileManager::Instance().Exists(translation))
    {
        base::LogClassF(u"The strings of language %s (%s) are missing; the texts stay English\n", mLanguage, translation);
        return;
    }
    for (auto& [key, text] : Parse(file::ReadTextFile(translation)))
        if (!text.empty())
            mStrings.insert_or_assign(key, text);
}

std::u16string LocalStrings::LanguageFileName(const std::u16string& code)
{
    if (code.size() < 2 || code.size() > 3 || code == u"en")
        return {};
    for (char16_t c : code)
        if (c < u'a' || c > u'z')
            return {};
    return u"td/strings_" + code + u".csv";
}

void LocalStrings::SetLanguage(const std::u16string& code)
{
    mLanguage = LanguageFileName(code).empty() ? std::u16string(u"en") : code;
    Reload();
}

void LocalStrings::SetTable(std::string_view text, std::u16string appendPath)
{
    mStrings = Parse(text);
    mAppendPath = std::move(appendPath);
}

LocalStrings::Table LocalStrings::Parse(std::string_view text)
{
    Table table;
    // The file manager drops the byte-order mark; text from elsewhere may still carry it.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    for (std::string_view line : SheetText::Lines(text))
    {
        // The "\r" of CR LF files goes before the split, so that neither a key
        // alone on its line nor a text keeps it.
        line = SheetText::Trim(SheetText::DropCarriageReturn(line));
        if (line.empty())
            continue;
        const size_t separator = line.find(';');
        std::string_view key = line.substr(0, separator);
        std::string_view value;
        if (separator != std::string_view::npos)
        {
            value = line.substr(separator + 1);
            value = value.substr(0, value.find(';'));
        }
        table.insert_or_assign(base::ToWide(SheetText::Trim(key)), base::ToWide(SheetText::Trim(value)));
    }
    return table;
}

std::u16string LocalStrings::ExpandEscapes(std::u16string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n')
        {
            result.push_back(u'\n');
            ++i;
        }
        else
            result.push_back(text[i]);
    }
    return result;
}

bool LocalStrings::AppendMissingKey(const std::u16string& path, std::u16string_view key)
{
    // Such a key could never be read back as one entry; writing it would only
    // add a broken line to the translators' file.
    if (path.empty() || key.find_first_of(u";\r\n") != std::u16string_view::npos)
        return false;
    // "r+" never creates the file: a missing or read-only file is not written.
    std::FILE* file = std::fopen(base::ToUtf8(path).c_str(), "r+b");
    if (!file)
        return false;
    std::string line;
    // A last line without its line break would otherwise swallow the new key.
    if (std::fseek(file, -1, SEEK_END) == 0)
    {
        int last = std::fgetc(file);
        if (last != EOF && last != '\n')
            line = "\r\n";
    }
    line += base::ToUtf8(key);
    line += ";???\r\n";
    bool written = std::fseek(file, 0, SEEK_END) == 0 && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    written = std::fclose(file) == 0 && written;
    return written;
}

std::u16string LocalStrings::Get(std::u16string_view key)
{
    auto found = mStrings.find(key);
    if (found == mStrings.end())
    {
        AppendMissingKey(mAppendPath, key);
        found = mStrings.emplace(std::u16string(key), std::u16string(kMissingText)).first;
    }
    const std::u16string& text = found->second;
    if (text.size() > 1 && text.find(u'\\') != std::u16string::npos)
        return ExpandEscapes(text);
    return text;
}
