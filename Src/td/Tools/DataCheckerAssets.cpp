// The data checker's part for the files that are not balance data: layouts,
// fonts, the string table, particle effects, the sound sheet and its files,
// dialog animations, the logo list and game.xml.
#include "td/Tools/DataChecker.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/LayersXml.h"
#include "Quorrel/Core/Render/Particles/PtcReader.h"
#include "Quorrel/Core/UI/Animation/AnimData.h"
#include "td/Data/LocalStrings.h"
#include "td/Data/SheetText.h"
#include "td/Tools/RequiredNames.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace tdtools
{
namespace
{
// Files under folder (relative to root) whose name ends in suffix, sorted.
std::vector<std::string> FilesUnder(const fs::path& root, const std::string& folder, const std::string& suffix,
                                    bool recursive)
{
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(root / folder, error))
        return names;
    auto visit = [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            entry.is_regular_file(error))
            names.push_back(fs::relative(entry.path(), root, error).generic_string());
    };
    if (recursive)
    {
        for (fs::recursive_directory_iterator it(root / folder, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            visit(*it);
    }
    else
    {
        for (fs::directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error))
            visit(*it);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Parent(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// Sprite sets mark points with layers that have no picture of their own: the
// pivot, the muzzles ("fire", "fire2", ...), the spell point and the base point.
bool IsPointLayer(const std::string& name)
{
    const size_t slash = name.rfind('/');
    const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const char* marker : {"pivot", "fire", "s_point", "base_point"})
        if (last.compare(0, std::char_traits<char>::length(marker), marker) == 0)
            return true;
    return false;
}

// Line of the first occurrence of needle in text (1-based), 0 when absent.
int LineOf(const std::string& text, const std::string& needle)
{
    const size_t at = text.find(needle);
    if (at == std::string::npos)
        return 0;
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}
} // namespace

void DataChecker::checkLayouts()
{
    for (const std::string& file : FilesUnder(mFolder, "", "layers.xml", true))
    {
        if (fs::path(file).filename() != "layers.xml")
            continue;
        std::string text;
        if (!read(file, text))
            continue;
        std::vector<file::LayersXmlRecord> records;
        std::string error;
        if (file::LayersXml::Parse(text, records, &error) != QR_OK)
        {
            mReport.error(file, 0, "layout does not parse: " + error);
            continue;
        }
        tinyxml2::XMLDocument document;
        document.Parse(text.data(), text.size());
        std::vector<int> lines;
        if (const tinyxml2::XMLElement* root = document.RootElement())
            for (const tinyxml2::XMLElement* e = root->FirstChildElement("Layer"); e; e = e->NextSiblingElement("Layer"))
                lines.push_back(e->GetLineNum());
        const std::string folder = Parent(file);
        std::set<std::u16string> seen;
        for (size_t i = 0; i < records.size(); ++i)
        {
            const file::LayersXmlRecord& record = records[i];
            const int line = i < lines.size() ? lines[i] : 0;
            const std::string layer = base::ToUtf8(record.name);
            if (!seen.insert(record.name).second)
                mReport.warning(file, line, "layer '" + layer + "' appears twice; the first is found by name");
            if (record.atlas)
            {
                if (!exists(folder + "/" + base::ToUtf8(record.atlasFile)))
                    mReport.error(file, line, "layer '" + layer + "' lies on atlas '" + base::ToUtf8(record.atlasFile) +
                                                  "', which does not exist");
            }
            // A layer without a picture of its own is a place (a text box, a muzzle,
            // a pivot); the pictures the code draws are checked by name below.
        }
    }
}

void DataChecker::checkFonts()
{
    for (const std::string& file : FilesUnder(mFolder, "td/data/fonts", ".fnt", false))
    {
        std::string text;
        if (!read(file, text))
            continue;
        tinyxml2::XMLDocument document;
        if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS || !document.FirstChildElement("font"))
        {
            mReport.error(file, document.ErrorLineNum(), "not a bitmap font description");
            continue;
        }
        const tinyxml2::XMLElement* font = document.FirstChildElement("font");
        const std::string folder = Parent(file);
        int pages = 0;
        if (const tinyxml2::XMLElement* list = font->FirstChildElement("pages"))
            for (const tinyxml2::XMLElement* page = list->FirstChildElement("page"); page;
                 page = page->NextSiblingElement("page"))
            {
                pages += 1;
                const char* name = page->Attribute("file");
                if (!name || !exists(folder + "/" + name))
                    mReport.error(file, page->GetLineNum(),
                                  std::string("page picture '") + (name ? name : "") + "' does not exist");
            }
        if (pages == 0)
            mReport.error(file, font->GetLineNum(), "font without pages");
        std::set<char32_t>& glyphs = mFontGlyphs[file.substr(0, file.size() - 4)];
        if (const tinyxml2::XMLElement* list = font->FirstChildElement("chars"))
            for (const tinyxml2::XMLElement* c = list->FirstChildElement("char"); c; c = c->NextSiblingElement("char"))
                glyphs.insert(static_cast<char32_t>(c->UnsignedAttribute("id")));
        if (glyphs.empty())
            mReport.error(file, font->GetLineNum(), "font without characters");
    }
    if (mFontGlyphs.empty())
        mReport.error("td/data/fonts", 0, "no fonts");
}

void DataChecker::checkStrings()
{
    const std::string file(base::ToUtf8(LocalStrings::kFileName));
    std::string text;
    if (!read(file, text))
        return;
    const LocalStrings::Table table = LocalStrings::Parse(text);
    mStrings.insert(table.begin(), table.end());
    // Lines the table cannot use, and keys defined twice.
    std::map<std::string, int> seen;
    int number = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        number += 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (SheetText::Trim(line).empty() || line[0] == '#')
            continue;
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos)
        {
            mReport.error(file, number, "line without ';' between key and text");
            continue;
        }
        const std::string key = line.substr(0, semicolon);
        if (const auto found = seen.find(key); found != seen.end())
            mReport.warning(file, number, "key '" + key + "' already defined on line " + std::to_string(found->second));
        else
            seen.emplace(key, number);
        if (base::ToUtf8(base::ToWide(line)) != line)
            mReport.error(file, number, "text is not valid UTF-8");
    }
}

void DataChecker::checkParticles()
{
    const std::vector<std::string> files = FilesUnder(mFolder, "td/fx", ".ptc", false);
    if (files.empty())
        mReport.error("td/fx/fx2.ptc", 0, "missing file (the game's particle effects)");
    for (const std::string& file : files)
    {
        std::string text;
        if (!read(file, text))
            continue;
        render::PtcFile parsed;
        if (render::PtcReader::Read(text.data(), text.size(), base::ToWide(file), parsed) != QR_OK)
        {
            mReport.error(file, 0, "not a particle file");
            continue;
        }
        mEffectsLoaded = true;
        for (const render::PtcAtlas& atlas : parsed.atlases)
            if (!exists("td/fx/" + base::ToUtf8(atlas.file)))
                mReport.error(file, LineOf(text, base::ToUtf8(atlas.file)),
                              "atlas picture '" + base::ToUtf8(atlas.file) + "' does not exist");
        for (const auto& emitter : parsed.emitters)
            if (emitter)
                mEffects.insert(base::ToUtf8(emitter->name));
    }
}

void DataChecker::checkSounds()
{
    const std::string file = "td/sounds_sheet.csv";
    std::string text;
    if (!read(file, text))
        return;
    int number = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        number += 1;
        // The sheet's rule: every space goes first.
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                   line.end());
        if (line.empty() || line[0] == '#')
            continue;
        const auto fields = SheetText::Fields(line);
        if (fields.size() < 2 || fields[0].empty())
        {
            mReport.error(file, number, "a sound row is tag;file;volume;id;unused");
            continue;
        }
        const std::string tag(fields[0]);
        mSoundTags.insert(tag);
        float volume = 1.0f;
        if (fields.size() >= 3 && !fields[2].empty() && !SheetText::ScanFloat(fields[2], volume))
            mReport.error(file, number, "volume '" + std::string(fields[2]) + "' of '" + tag + "' is not a number");
        const std::string name(fields[1]);
        if (name.empty())
            continue;
        const std::string base = "td/data/sound/" + name;
        std::string found;
        for (const char* extension : {"", ".ogg", ".wav"})
            if (exists(base + extension))
            {
                found = base + extension;
                break;
            }
        if (found.empty())
        {
            mReport.error(file, number, "sound '" + tag + "': file " + base + " does not exist");
            continue;
        }
        // The header is enough to tell a sound from anything else.
        char header[12] = {};
        std::ifstream in(mFolder / found, std::ios::binary);
        in.read(header, sizeof header);
        const bool ogg = in.gcount() >= 4 && std::string(header, 4) == "OggS";
        const bool wav = in.gcount() >= 12 && std::string(header, 4) == "RIFF" && std::string(header + 8, 4) == "WAVE";
        if (!ogg && !wav)
            mReport.error(file, number, "sound '" + tag + "': " + found + " is not an Ogg or WAV file");
    }
    for (const std::string& music : FilesUnder(mFolder, "td/data/music", ".ogg", false))
    {
        char header[4] = {};
        std::ifstream in(mFolder / music, std::ios::binary);
        in.read(header, sizeof header);
        if (in.gcount() < 4 || std::string(header, 4) != "OggS")
            mReport.error(music, 0, "not an Ogg file");
    }
}

void DataChecker::checkAnimations()
{
    for (const std::string& file : FilesUnder(mFolder, "td/data/anim", ".anim", false))
    {
        std::string bytes;
        if (!read(file, bytes))
            continue;
        animation::AnimData data;
        std::string error;
        if (data.Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error) != QR_OK)
            mReport.error(file, 0, "animation does not load: " + error);
    }
}

void DataChecker::checkLogo()
{
    const std::string file = "logo/logo.ini";
    std::string text;
    if (!read(file, text))
        return;
    int number = 0;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        number += 1;
        const std::string_view trimmed = SheetText::Trim(SheetText::DropCarriageReturn(line));
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        const auto fields = SheetText::Fields(trimmed);
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty())
            mReport.error(file, number, "a logo line is name;picture");
    }
}

void DataChecker::checkGameXml()
{
    const std::string file = "data/game.xml";
    std::string text;
    if (!read(file, text))
        return;
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        mReport.error(file, document.ErrorLineNum(),
                      std::string("does not parse (") + document.ErrorName() + ")");
        return;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("Game");
    if (!root)
    {
        mReport.error(file, 1, "no \"Game\" root");
        return;
    }
    // Every dialog animation the effects name must exist.
    std::vector<const tinyxml2::XMLElement*> stack = {root};
    while (!stack.empty())
    {
        const tinyxml2::XMLElement* element = stack.back();
        stack.pop_back();
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
        {
            const std::string name = a->Name();
            if (name.size() > 10 && name.compare(name.size() - 10, 10, "_anim_data") == 0 && !exists(a->Value()))
                mReport.error(file, element->GetLineNum(),
                              "animation '" + std::string(a->Value()) + "' (" + name + ") does not exist");
        }
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            stack.push_back(child);
    }
}

void DataChecker::useRequiredNames(const RequiredName* rows, size_t count, std::string source)
{
    mRequiredNames = rows;
    mRequiredCount = count;
    mRequiredSource = std::move(source);
}

void DataChecker::checkRequiredNames()
{
    const RequiredName* rows = mRequiredNames;
    const size_t count = mRequiredCount;
    const std::string& source = mRequiredSource;
    // A missing layout is one line, however many of its layers are asked for.
    std::set<std::string> missingLayouts;
    auto missingLayout = [&](const std::string& layout) {
        if (missingLayouts.insert(layout).second)
            mReport.error(layout + "/layers.xml", 0, "missing layout (asked for by " + source + ")");
    };
    // Layouts are read once each, whatever number of layers is asked of them.
    std::map<std::string, std::optional<std::set<std::u16string>>> layouts;
    std::set<std::pair<std::string, std::u16string>> atlasLayers;
    auto atlasLayer = [&](const std::string& folder, const std::string& layer) {
        return atlasLayers.count({folder, base::ToWide(layer)}) > 0;
    };
    auto layersOf = [&](const std::string& folder) -> const std::set<std::u16string>* {
        auto found = layouts.find(folder);
        if (found == layouts.end())
        {
            std::optional<std::set<std::u16string>> names;
            std::string text;
            std::vector<file::LayersXmlRecord> records;
            if (read(folder + "/layers.xml", text, false) && file::LayersXml::Parse(text, records) == QR_OK)
            {
                names.emplace();
                for (const auto& record : records)
                {
                    names->insert(record.name);
                    if (record.atlas)
                        atlasLayers.insert({folder, record.name});
                }
            }
            found = layouts.emplace(folder, std::move(names)).first;
        }
        return found->second ? &*found->second : nullptr;
    };
    for (size_t i = 0; i < count; ++i)
    {
        const RequiredName& row = rows[i];
        const std::string name = row.wide ? base::ToUtf8(row.wide) : std::string(row.narrow ? row.narrow : "");
        if (name.empty())
            continue; // the empty table's placeholder row
        switch (row.kind)
        {
        case NameKind::Font:
            if (!exists(name + ".fnt"))
                mReport.error(name + ".fnt", 0, "missing font (asked for by " + source + ")");
            break;
        case NameKind::Layout:
            if (!layersOf(name))
                missingLayout(name);
            break;
        case NameKind::Layer:
        {
            const std::string layout = row.where ? base::ToUtf8(row.where) : std::string();
            const std::set<std::u16string>* layers = layersOf(layout);
            if (!layers)
                missingLayout(layout);
            else if (!layers->count(base::ToWide(name)))
                mReport.error(layout + "/layers.xml", 0, "missing layer '" + name + "' (asked for by " + source + ")");
            else if (!IsPointLayer(name) && !pictureExists(layout + "/" + name) && !atlasLayer(layout, name))
                mReport.error(layout + "/layers.xml", 0, "layer '" + name + "' has no picture file (asked for by " + source + ")");
            break;
        }
        case NameKind::String:
        {
            const std::string file(base::ToUtf8(LocalStrings::kFileName));
            const auto found = mStrings.find(base::ToWide(name));
            if (found == mStrings.end())
                mReport.error(file, 0, "missing string key '" + name + "' (asked for by " + source + ")");
            else
                for (const auto& [fontName, glyphs] : mFontGlyphs)
                    for (char16_t c : found->second)
                        if (c >= 0x20 && c != u'\\' && !glyphs.count(c) && !(c >= 0xD800 && c < 0xE000))
                        {
                            char code[16];
                            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
                            mReport.warning(file, 0, "string '" + name + "' uses " + code + ", which font " + fontName +
                                                         " lacks");
                            break;
                        }
            break;
        }
        case NameKind::Sound:
            if (!mSoundTags.count(name))
                mReport.error("td/sounds_sheet.csv", 0, "missing sound tag '" + name + "' (asked for by " + source + ")");
            break;
        case NameKind::Effect:
            if (mEffectsLoaded && !mEffects.count(name))
                mReport.error("td/fx", 0, "missing effect '" + name + "' (asked for by " + source + ")");
            break;
        }
    }
}
} // namespace tdtools
