// The data checker's part for what the player reads: the string tables of every
// language the game offers, the characters the fonts must hold for them, and the
// tutorial script.
#include "td/Tools/DataChecker.h"

#include "Quorrel/Core/Base/Utf.h"
#include "td/Data/LocalStrings.h"
#include "td/Progress/TDTutorial.h"
#include "td/Progress/TutorialEvents.h"
#include "td/Tools/RequiredNames.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>

namespace tdtools
{
namespace
{
// Builds the list of fonts that have glyph sets and the language files named in the required
// names, always including English. It reads each string table, compares its keys with English,
// stores it in mLanguageTexts for the text-fit check, and reports the first character of each text
// that any of those fonts lacks. checkTutorial parses the tutorial XML, checking step ids, events,
// commands and show blocks. Text places are checked against the tutorial layout and string keys
// against mStrings.
std::string CodePoint(char32_t c)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    return code;
}
} // namespace

void DataChecker::checkLanguages()
{
    const std::string english(base::ToUtf8(LocalStrings::kFileName));
    std::vector<std::string> fonts;
    std::vector<std::string> files;
    // Fonts are kept only when mFontGlyphs knows them, each once. A language with an empty file
    // name maps to the English file.
    for (size_t i = 0; i < mRequiredCount; ++i)
    {
        const RequiredName& row = mRequiredNames[i];
        if (!row.wide)
            continue;
        if (row.kind == NameKind::Font && mFontGlyphs.count(base::ToUtf8(row.wide)) &&
            std::find(fonts.begin(), fonts.end(), base::ToUtf8(row.wide)) == fonts.end())
            fonts.push_back(base::ToUtf8(row.wide));
        if (row.kind == NameKind::Language)
        {
            const std::u16string name = LocalStrings::LanguageFileName(row.wide);
            const std::string file = name.empty() ? english : base::ToUtf8(name);
            if (std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    }
    // English goes to the front only when no language named it. Translations are compared with
    // englishLines as filled so far, so only files read after English are checked against its
    // keys.
    if (std::find(files.begin(), files.end(), english) == files.end())
        files.insert(files.begin(), english);

    StringLines englishLines;
    for (const std::string& file : files)
    {
        std::string text;
        // English and the translations are read with different read arguments.
        if (file == english ? !read(file, text, false) : !read(file, text))
            continue;
        // English was checked line by line already; only its lines are needed here.
        const StringLines lines = scanStrings(file, text, file != english);
        if (file == english)
            englishLines = lines;
        else
        {
            // Every key of English in the translation: a key it lacks shows English text
            // in the middle of the language.
            for (const auto& [key, entry] : englishLines)
                if (!lines.count(key))
                    mReport.error(file, 0, "missing key '" + key + "' of " + english + ":" + std::to_string(entry.first));
            // Keys only the translation has are warnings at their own line.
            for (const auto& [key, entry] : lines)
                if (!englishLines.count(key))
                    mReport.warning(file, entry.first,
                                    "key '" + key + "' is not in " + english + " (the game never asks for it)");
        }
        // Stored for checkTextFit, which measures these texts in their places.
        mLanguageTexts.emplace_back(file, lines);
        // Every character the texts show must be in each font that may draw them; one
        // line a text, for its first character some font lacks.
        for (const auto& [key, entry] : lines)
        {
            const std::u16string wide = LocalStrings::ExpandEscapes(base::ToWide(entry.second));
            for (size_t k = 0; k < wide.size(); ++k)
            {
                char32_t c = wide[k];
                // A surrogate pair is joined, e.g. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
                // = 0x1F600. A high surrogate at the very end stays as it is.
                if (c >= 0xD800 && c < 0xDC00 && k + 1 < wide.size())
                    c = 0x10000 + ((c - 0xD800) << 10) + (wide[++k] - 0xDC00);
                // Control characters such as newline and tab are not drawn from a font, so they
                // are skipped.
                if (c < 0x20)
                    continue;
                std::string lacking;
                int count = 0;
                for (const std::string& font : fonts)
                    if (!mFontGlyphs[font].count(c))
                    {
                        lacking += (count++ ? ", " : "") + font;
                    }
                if (count == 0)
                    continue;
                mReport.error(file, entry.first,
                              "text of '" + key + "' uses " + CodePoint(c) + ", which " +
                                  (count == 1 ? "font " + lacking + " lacks" : "fonts " + lacking + " lack"));
                // Only the first lacking character of each text is reported.
                break;
            }
        }
    }
}

void DataChecker::checkTutorial()
{
    const std::string file(base::ToUtf8(TDTutorial::kFileName));
    std::string text;
    if (!read(file, text))
        return;
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        mReport.error(file, document.ErrorLineNum(), std::string("does not parse (") + document.ErrorName() + ")");
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("tutorial");
    if (!root)
    {
        mReport.error(file, 1, "no \"tutorial\" root");
        return;
    }
    const std::string layoutFolder(base::ToUtf8(TDTutorial::kLayoutPath));
    const LayoutNames* layout = layoutOf(layoutFolder);
    // A missing layout is reported once, and then place checks are skipped for every step.
    if (!layout)
        mReport.error(layoutFolder + "/layers.xml", 0, "missing layout (the tutorial's hints)");
    std::map<int, int> ids; // id -> line
    for (const tinyxml2::XMLElement* step = root->FirstChildElement("step"); step; step = step->NextSiblingElement("step"))
    {
        const int line = step->GetLineNum();
        // A step without an id reads as -1, so two such steps clash.
        const int id = step->IntAttribute("id", -1);
        // The first step keeps the id. Each later duplicate is reported against the first line.
        if (const auto found = ids.find(id); found != ids.end())
            mReport.error(file, line, "step id " + std::to_string(id) + " already used on line " +
                                          std::to_string(found->second) + " (the game skips this step)");
        else
            ids.emplace(id, line);
        for (const char* attribute : {"activate", "complete"})
        {
            const char* event = step->Attribute(attribute);
            // A missing attribute is checked as the empty event name.
            if (!tutorial_events::IsSent(std::string_view(event ? event : "")))
                mReport.error(file, line, "step " + std::to_string(id) + " " + attribute + "s on event '" +
                                              (event ? event : "") + "', which the game never sends");
        }
        for (const char* list : {"cmds", "onComplete"})
            if (const tinyxml2::XMLElement* cmds = step->FirstChildElement(list))
                for (const tinyxml2::XMLElement* cmd = cmds->FirstChildElement("cmd"); cmd;
                     cmd = cmd->NextSiblingElement("cmd"))
                {
                    const char* name = cmd->Attribute("param");
                    // Commands are read from both lists, and a command with no param is checked as
                    // an empty name.
                    if (!TDTutorial::isKnownCommand(base::ToWide(name ? name : "")))
                        mReport.error(file, cmd->GetLineNum(),
                                      std::string("unknown command '") + (name ? name : "") + "' (the game ignores it)");
                }
        const tinyxml2::XMLElement* show = step->FirstChildElement("show");
        if (!show)
        {
            mReport.error(file, line, "step " + std::to_string(id) + " has no \"show\" (the game skips it)");
            // Without a show block there are no text places to check, so the rest of the step is
            // skipped.
            continue;
        }
        if (!step->FirstChildElement("condition"))
            mReport.warning(file, line, "step " + std::to_string(id) + " has no \"condition\" (it advances anywhere)");
        // The view shows the layers under the step's folder: a place is one of them
        // that has no picture of its own.
        TutorialStep parsed;
        // Only the folder is set, enough for layerPrefix to give the prefix that the step's places
        // must start with.
        parsed.folder = base::ToWide(show->Attribute("folder") ? show->Attribute("folder") : "");
        const std::u16string prefix = parsed.layerPrefix();
        for (const tinyxml2::XMLElement* t = show->FirstChildElement("text"); t; t = t->NextSiblingElement("text"))
        {
            const char* placeText = t->Attribute("place");
            const char* key = t->Attribute("string");
            const std::u16string place = base::ToWide(placeText ? placeText : "");
            // A place must start with the prefix, be a layer of the tutorial layout, and have no
            // picture.
            if (layout && (place.rfind(prefix, 0) != 0 || !layout->names.count(place) ||
                           layerHasPicture(layoutFolder, place)))
                mReport.error(file, t->GetLineNum(),
                              "place '" + base::ToUtf8(place) + "' is no text layer of " + layoutFolder + " under '" +
                                  base::ToUtf8(prefix) + "'");
            // A missing string attribute is reported as an empty key.
            if (!key || !mStrings.count(base::ToWide(key)))
                mReport.error(file, t->GetLineNum(),
                              std::string("string key '") + (key ? key : "") + "' is not in " +
                                  base::ToUtf8(LocalStrings::kFileName));
        }
    }
}
} // namespace tdtools
