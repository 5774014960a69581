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
    // Returns paths relative to root with '/' separators, so they can go straight into the report
    // and into exists and read. A missing folder gives an empty list, and a filesystem error ends
    // the walk early. The result is sorted so that reports come out in a fixed order whatever
    // order the directory yields.
    std::vector<std::string> names;
    std::error_code error;
    if (!fs::is_directory(root / folder, error))
        return names;
    auto visit = [&](const fs::directory_entry& entry) {
        const std::string name = entry.path().filename().string();
        // A plain suffix test: it also matches longer names such as "menu_layers.xml" for the
        // suffix "layers.xml", so callers that need an exact name must filter again.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            entry.is_regular_file(error))
            names.push_back(fs::relative(entry.path(), root, error).generic_string());
    };
    if (recursive)
    {
        // Folders that cannot be read are skipped rather than ending the walk; any other error
        // stops the loop through the error code instead of throwing.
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

// Everything before the last '/', or an empty string for a name with none; for example
// "td/ui/menu/layers.xml" gives "td/ui/menu".
std::string Parent(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// Sprite sets mark points with layers that have no picture of their own: the
// pivot, the muzzles ("fire", "fire2", ...), the spell point and the base point.
// Calls each(line, number) for every line of text, numbered from 1, without its '\n'.
template <typename Each>
void ForEachLine(const std::string& text, Each each)
{
    int number = 0;
    for (size_t start = 0; start < text.size();)
    {
        // A final line without '\n' is still passed on, while a trailing '\n' adds no empty line;
        // the text "a\nb" gives ("a",1) and ("b",2), and so does "a\nb\n".
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        each(text.substr(start, end - start), ++number);
        start = end + 1;
    }
}

// Only the part after the last '/' is tested, and as a prefix, so "gun/fire2" and "pivot_top" both
// count as point layers.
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
    // The walk covers the whole data folder, and only files named exactly layers.xml go on to be
    // checked.
    for (const std::string& file : FilesUnder(mFolder, "", "layers.xml", true))
    {
        if (fs::path(file).filename() != "layers.xml")
            continue;
        std::string text;
        if (!read(file, text))
            continue;
        std::vector<file::LayersXmlRecord> records;
        std::string error;
        // LayersXml::Parse decides whether the layout is usable; tinyxml2 below is used only to
        // find a line number for each layer.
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
            // Only the second and later uses of a name are reported; set insert keeps the first.
            if (!seen.insert(record.name).second)
                mReport.warning(file, line, "layer '" + layer + "' appears twice; the first is found by name");
            if (record.atlas)
            {
                // Atlas files are looked up beside the layout, in the same folder as its
                // layers.xml.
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
    // Only the top level of td/data/fonts is read, not its subfolders.
    for (const std::string& file : FilesUnder(mFolder, "td/data/fonts", ".fnt", false))
    {
        std::string text;
        if (!read(file, text))
            continue;
        tinyxml2::XMLDocument document;
        // A document that parses but has no "font" root is reported at ErrorLineNum, which is 0
        // when the parse itself succeeded.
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
                // Page pictures are resolved relative to the .fnt file's own folder; a page
                // without a file attribute is reported with an empty name.
                if (!name || !exists(folder + "/" + name))
                    mReport.error(file, page->GetLineNum(),
                                  std::string("page picture '") + (name ? name : "") + "' does not exist");
            }
        if (pages == 0)
            mReport.error(file, font->GetLineNum(), "font without pages");
        // The key drops ".fnt", so "td/data/fonts/main.fnt" is filed under "td/data/fonts/main";
        // the Font case of checkRequiredNames adds ".fnt" back to the name it is given. operator[]
        // creates the entry even for a font that ends up with no characters.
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

DataChecker::StringLines DataChecker::scanStrings(const std::string& file, const std::string& text, bool report)
{
    // The lines the table cannot use, and keys defined twice; the first wins here
    // as it does in LocalStrings::Parse.
    StringLines lines;
    ForEachLine(text, [&](std::string line, int number) {
        // CRLF files are handled by dropping a trailing '\r' before the blank and comment tests.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (SheetText::Trim(line).empty() || line[0] == '#')
            return;
        // The key is everything before the first ';' and the text everything after it, so later
        // ';' characters stay in the text: "a;b;c" gives key "a" and text "b;c".
        const size_t semicolon = line.find(';');
        if (semicolon == std::string::npos)
        {
            if (report)
                mReport.error(file, number, "line without ';' between key and text");
            return;
        }
        const std::string key = line.substr(0, semicolon);
        // A duplicate key keeps the first definition's line and text; with report off, duplicates
        // are still left out of the result.
        if (const auto found = lines.find(key); found != lines.end())
        {
            if (report)
                mReport.warning(file, number,
                            "key '" + key + "' already defined on line " + std::to_string(found->second.first));
        }
        else
            lines.emplace(key, std::make_pair(number, line.substr(semicolon + 1)));
        // A line is called invalid UTF-8 when a round trip through ToWide and ToUtf8 does not give
        // back the same bytes.
        if (report && base::ToUtf8(base::ToWide(line)) != line)
            mReport.error(file, number, "text is not valid UTF-8");
    });
    return lines;
}

void DataChecker::checkStrings()
{
    const std::string file(base::ToUtf8(LocalStrings::kFileName));
    std::string text;
    if (!read(file, text))
        return;
    // mStrings, which the name checks use, is filled from LocalStrings::Parse, so it holds the
    // same table the game reads; the map that scanStrings returns is discarded here.
    const LocalStrings::Table table = LocalStrings::Parse(text);
    mStrings.insert(table.begin(), table.end());
    scanStrings(file, text);
}

void DataChecker::checkParticles()
{
    // An error is raised only when td/fx holds no .ptc file at all; it is filed under the effects
    // file name the game uses.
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
        // Set as soon as any .ptc file parses; the Effect case of checkRequiredNames tests for
        // missing effects only when it is set, so a broken effects folder does not add one error
        // for every required name.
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
    ForEachLine(text, [&](std::string line, int number) {
        // The sheet's rule: every space goes first.
        line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                   line.end());
        if (line.empty() || line[0] == '#')
            return;
        const auto fields = SheetText::Fields(line);
        // Only the tag and the file name are required; the volume and later fields may be left
        // out.
        if (fields.size() < 2 || fields[0].empty())
        {
            mReport.error(file, number, "a sound row is tag;file;volume;id;unused");
            return;
        }
        const std::string tag(fields[0]);
        mSoundTags.insert(tag);
        float volume = 1.0f;
        // The volume is checked only when its field is present and not empty; otherwise it stays
        // at 1 and nothing is reported.
        if (fields.size() >= 3 && !fields[2].empty() && !SheetText::ScanFloat(fields[2], volume))
            mReport.error(file, number, "volume '" + std::string(fields[2]) + "' of '" + tag + "' is not a number");
        const std::string name(fields[1]);
        // A row with a tag but an empty file name still defines the tag and is not reported.
        if (name.empty())
            return;
        const std::string base = "td/data/sound/" + name;
        std::string found;
        // The name is tried as written, then with ".ogg", then with ".wav", and the first that
        // exists wins: "hit" is looked for as td/data/sound/hit, hit.ogg and hit.wav in that
        // order.
        for (const char* extension : {"", ".ogg", ".wav"})
            if (exists(base + extension))
            {
                found = base + extension;
                break;
            }
        if (found.empty())
        {
            mReport.error(file, number, "sound '" + tag + "': file " + base + " does not exist");
            return;
        }
        // The header is enough to tell a sound from anything else.
        char header[12] = {};
        std::ifstream in(mFolder / found, std::ios::binary);
        in.read(header, sizeof header);
        // Ogg data starts with "OggS"; a WAV file starts with "RIFF" and has "WAVE" at offset 8.
        // gcount keeps a short or unreadable file from being matched on the zeroed bytes of the
        // buffer.
        const bool ogg = in.gcount() >= 4 && std::string(header, 4) == "OggS";
        const bool wav = in.gcount() >= 12 && std::string(header, 4) == "RIFF" && std::string(header + 8, 4) == "WAVE";
        if (!ogg && !wav)
            mReport.error(file, number, "sound '" + tag + "': " + found + " is not an Ogg or WAV file");
    });
    // Music is checked for every .ogg file in td/data/music, whether or not the sound sheet names
    // it.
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
        // A file that cannot be read is skipped after read has dealt with it; only files that fail
        // to parse are reported here.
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
    ForEachLine(text, [&](std::string line, int number) {
        const std::string_view trimmed = SheetText::Trim(SheetText::DropCarriageReturn(line));
        if (trimmed.empty() || trimmed[0] == '#')
            return;
        const auto fields = SheetText::Fields(trimmed);
        // Each line that is neither blank nor a comment needs exactly two non-empty fields, so
        // "name;" and "a;b;c" are both errors.
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty())
            mReport.error(file, number, "a logo line is name;picture");
    });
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
    // A depth-first walk over every element below "Game", kept on an explicit stack; children are
    // pushed in order and so come off in reverse, which changes only the order of the reports.
    while (!stack.empty())
    {
        const tinyxml2::XMLElement* element = stack.back();
        stack.pop_back();
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
        {
            const std::string name = a->Name();
            // The length test demands at least one character before "_anim_data", so an attribute
            // named exactly "_anim_data" is not checked. The value is a path relative to the data
            // folder.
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
    // Only the pointer is kept, not a copy of the rows, so the array must stay valid until
    // checkRequiredNames has run.
    mRequiredNames = rows;
    mRequiredCount = count;
    mRequiredSource = std::move(source);
}

const DataChecker::LayoutNames* DataChecker::layoutOf(const std::string& folder)
{
    // Results are cached per folder, and so are failures: the layout is read and parsed once
    // however many names ask for it, and a missing or broken layout stays null.
    auto found = mLayouts.find(folder);
    if (found == mLayouts.end())
    {
        std::optional<LayoutNames> names;
        std::string text;
        std::vector<file::LayersXmlRecord> records;
        if (read(folder + "/layers.xml", text, false) && file::LayersXml::Parse(text, records) == QR_OK)
        {
            names.emplace();
            for (const auto& record : records)
            {
                names->order.push_back(record.name);
                names->names.insert(record.name);
                names->sizes[record.name] = {record.width, record.height};
                if (record.atlas)
                    names->atlas.insert(record.name);
            }
        }
        found = mLayouts.emplace(folder, std::move(names)).first;
    }
    return found->second ? &*found->second : nullptr;
}

bool DataChecker::layerHasPicture(const std::string& folder, const std::u16string& layer)
{
    const LayoutNames* layout = layoutOf(folder);
    // A layer counts as having a picture when it lies on an atlas, or when a picture file named
    // after the layer exists in the layout's folder; a missing layout means no picture.
    return layout && (layout->atlas.count(layer) > 0 || pictureExists(folder + "/" + base::ToUtf8(layer)));
}

void DataChecker::checkRequiredNames()
{
    const std::string& source = mRequiredSource;
    const std::string asked = " (asked for by " + source + ")";
    // A missing layout is one line, however many of its names are asked for.
    std::set<std::string> missingLayouts;
    auto layout = [&](const std::string& folder) -> const LayoutNames* {
        const LayoutNames* names = layoutOf(folder);
        // The set keeps a missing layout to one error however many rows name it; later calls still
        // return null.
        if (!names && missingLayouts.insert(folder).second)
            mReport.error(folder + "/layers.xml", 0, "missing layout" + asked);
        return names;
    };
    // A layer the code draws: present, and with a picture unless it marks a point.
    auto pictureLayer = [&](const std::string& folder, const std::string& name, bool warnOnly) {
        const LayoutNames* names = layout(folder);
        if (!names)
            return;
        const std::string file = folder + "/layers.xml";
        if (!names->names.count(base::ToWide(name)))
        {
            const std::string message = "missing layer '" + name + "'" + asked;
            warnOnly ? mReport.warning(file, 0, message) : mReport.error(file, 0, message);
        }
        else if (!IsPointLayer(name) && name.rfind("text/", 0) != 0 && !layerHasPicture(folder, base::ToWide(name)))
            mReport.error(file, 0, "layer '" + name + "' has no picture file" + asked);
    };
    const std::string stringsFile(base::ToUtf8(LocalStrings::kFileName));
    for (size_t i = 0; i < mRequiredCount; ++i)
    {
        const RequiredName& row = mRequiredNames[i];
        // The wide name wins when both are given; a row with neither gives an empty name and is
        // skipped below.
        const std::string given = row.wide ? base::ToUtf8(row.wide) : std::string(row.narrow ? row.narrow : "");
        if (given.empty() || row.kind == NameKind::NotData)
            continue; // the empty table's placeholder row, and names the data need not hold
        const std::string where = row.where ? base::ToUtf8(row.where) : std::string();
        std::vector<std::string> names;
        // A row whose first does not exceed last stands for a numbered series: "fire" with first 1
        // and last 3 asks for fire1, fire2 and fire3. When first is greater than last, the name is
        // used as it is.
        if (row.first <= row.last)
            for (int k = row.first; k <= row.last; ++k)
                names.push_back(given + std::to_string(k));
        else
            names.push_back(given);
        for (const std::string& name : names)
            switch (row.kind)
            {
            case NameKind::Font:
                if (!exists(name + ".fnt"))
                    mReport.error(name + ".fnt", 0, "missing font" + asked);
                break;
            case NameKind::Layout:
                // Only the layout's presence is checked; layoutOf reports it when missing.
                layout(name);
                break;
            case NameKind::Layer:
                pictureLayer(where, name, false);
                break;
            case NameKind::Button:
                pictureLayer(where, "button/" + name, false);
                break;
            case NameKind::Text:
                // Text layers are checked only for presence, under "text/" plus the name; they
                // need no picture.
                if (const LayoutNames* names = layout(where); names && !names->names.count(u"text/" + base::ToWide(name)))
                    mReport.error(where + "/layers.xml", 0, "missing text layer 'text/" + name + "'" + asked);
                break;
            case NameKind::LabelledButton:
            {
                // As HUDWindow::loadLabelledLayout reads them: the groups directly under
                // "button" are "bN_name[_more]"; the group needs its "pos" layer, shows
                // the pictures "button/bN_normal" and "button/bN_over", and its label is
                // the string of the group's name.
                const LayoutNames* names = layout(where);
                if (!names)
                    break;
                const std::string file = where + "/layers.xml";
                std::vector<std::u16string> groups;
                // Groups are collected in layout order without duplicates, from layers at least
                // two levels under "button/": "button/b2_play_big/pos" gives the group
                // "b2_play_big", while "button/b2_normal" gives none. The 7 is the length of
                // "button/".
                for (const std::u16string& layer : names->order)
                {
                    if (layer.rfind(u"button/", 0) != 0)
                        continue;
                    const size_t slash = layer.find(u'/', 7);
                    if (slash == std::u16string::npos)
                        continue;
                    const std::u16string group = layer.substr(7, slash - 7);
                    if (std::find(groups.begin(), groups.end(), group) == groups.end())
                        groups.push_back(group);
                }
                bool found = false;
                for (const std::u16string& rawGroup : groups)
                {
                    std::u16string group = rawGroup;
                    const size_t first = group.find_first_not_of(u" \t");
                    group = first == std::u16string::npos ? std::u16string()
                                                           : group.substr(first, group.find_last_not_of(u" \t") - first + 1);
                    const size_t split = group.find(u'_');
                    // The label is the text between the first and the second '_': "b2_play_big"
                    // gives "play". A group without '_' has an empty label and so matches no name.
                    std::u16string label = split == std::u16string::npos ? std::u16string() : group.substr(split + 1);
                    if (const size_t next = label.find(u'_'); next != std::u16string::npos)
                        label.resize(next);
                    if (base::ToUtf8(label) != name)
                        continue;
                    found = true;
                    // The "pos" layer is looked for under the untrimmed group name, since that is
                    // how it appears in the layout.
                    const std::string prefix = "button/" + base::ToUtf8(rawGroup) + "/";
                    if (!names->names.count(base::ToWide(prefix + "pos")))
                        mReport.error(file, 0, "missing layer '" + prefix + "pos' of button '" + name + "'" + asked);
                    // The stem is the part before the first '_', so group "b2_play_big" needs the
                    // pictures "button/b2_normal" and "button/b2_over"; only a warning is raised
                    // for these when they are missing.
                    const std::string stem = "button/" + base::ToUtf8(group.substr(0, split));
                    pictureLayer(where, stem + "_normal", true);
                    pictureLayer(where, stem + "_over", true);
                    // The label's string key is the whole trimmed group name, "b2_play_big" in the
                    // example, not the short label.
                    if (!mStrings.count(group))
                        mReport.error(stringsFile, 0, "missing string key '" + base::ToUtf8(group) + "', the label of button '" +
                                                          name + "' of " + where + asked);
                }
                if (!found)
                    mReport.error(file, 0, "missing button group 'button/bN_" + name + "/...'" + asked);
                break;
            }
            case NameKind::String:
                if (!mStrings.count(base::ToWide(name)))
                    mReport.error(stringsFile, 0, "missing string key '" + name + "'" + asked);
                break;
            case NameKind::Sound:
                if (!mSoundTags.count(name))
                    mReport.error("td/sounds_sheet.csv", 0, "missing sound tag '" + name + "'" + asked);
                break;
            case NameKind::Effect:
                // Nothing is reported when no effects file parsed, because checkParticles has then
                // already reported the effects as a whole.
                if (mEffectsLoaded && !mEffects.count(name))
                    mReport.error("td/fx", 0, "missing effect '" + name + "'" + asked);
                break;
            case NameKind::File:
                if (!exists(name))
                    mReport.error(name, 0, "missing file" + asked);
                break;
            case NameKind::Language:
            case NameKind::NotData:
                break;
            }
    }
}
} // namespace tdtools
