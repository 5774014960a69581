/*
 * Loads the three header sheets into one XML tree and turns its rows into owned prototype records
 * with their child rows attached. LoadSheets fills the document in the order towers, units, ammo,
 * while BuildProtoList walks it as units, towers, ammo, so the list order follows the build and
 * not the reading. A sheet root missing from the tree is skipped.
 */
#include "td/Data/TDProtoList.h"

#include "td/Data/SheetReader.h"

#include <tinyxml2.h>

namespace
{
void ReadRecord(const tinyxml2::XMLElement& unit, const TDProtoList::SpriteResolver& resolveSprite, TDProto& record)
{
    record.Read(unit);
    // Without a resolver the record keeps a null sprite and empty frames.
    if (resolveSprite)
    {
        const TDProtoList::Sprite sprite = resolveSprite(unit);
        record.sprite = sprite.set;
        record.frames = sprite.frames;
    }
}
} // namespace

tinyxml2::XMLElement* TDProtoList::LoadSheets(tinyxml2::XMLDocument& document)
{
    document.Clear();
    tinyxml2::XMLElement* data = document.NewElement("data");
    document.InsertEndChild(data);
    const struct
    {
        const char* root;
        const char16_t* path;
    } sheets[] = {
        {"towers", u"td/towers_sheet.csv"},
        {"units", u"td/units_sheet.csv"},
        {"ammo", u"td/ammo_sheet.csv"},
    };
    for (const auto& sheet : sheets)
    {
        tinyxml2::XMLElement* root = document.NewElement(sheet.root);
        data->InsertEndChild(root);
        SheetReader::LoadSheet(sheet.path, root);
    }
    return data;
}

TDProtoList TDProtoList::BuildProtoList(const tinyxml2::XMLElement& sheets, const SpriteResolver& resolveSprite)
{
    TDProtoList list;
    for (const char* name : {"units", "towers", "ammo"})
    {
        const tinyxml2::XMLElement* root = sheets.FirstChildElement(name);
        if (!root)
            continue;
        for (const tinyxml2::XMLElement* unit = root->FirstChildElement("unit"); unit;
             unit = unit->NextSiblingElement("unit"))
        {
            auto record = std::make_unique<TDProto>();
            ReadRecord(*unit, resolveSprite, *record);
            // Only direct child rows become levels, and each is read from scratch: a column the
            // level row leaves out takes the class default, not the parent record's value.
            for (const tinyxml2::XMLElement* child = unit->FirstChildElement("unit"); child;
                 child = child->NextSiblingElement("unit"))
            {
                TDProto& level = record->children.emplace_back();
                ReadRecord(*child, resolveSprite, level);
                // A level row without pictures of its own shows its record's sprite.
                if (!level.sprite)
                {
                    level.sprite = record->sprite;
                    level.frames = record->frames;
                }
            }
            list.mRecords.push_back(std::move(record));
        }
    }
    return list;
}
