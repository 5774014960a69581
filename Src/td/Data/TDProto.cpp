/*
 * Fills a prototype from the attributes of one sheet row element, converting each column with a
 * small reader per type. An absent attribute or text that does not convert leaves the field as it
 * was, so Read on a fresh record keeps the class defaults; debufftower, air and addonList are the
 * exceptions and are set on every call.
 */
#include "td/Data/TDProto.h"

#include "td/Data/SheetText.h"

#include <tinyxml2.h>

#include <cstring>

namespace
{
void ReadInt(const tinyxml2::XMLElement& unit, const char* name, int& field)
{
    if (const char* text = unit.Attribute(name))
        SheetText::ScanInt(text, field);
}

void ReadFloat(const tinyxml2::XMLElement& unit, const char* name, float& field)
{
    if (const char* text = unit.Attribute(name))
        SheetText::ScanFloat(text, field);
}

void ReadBool(const tinyxml2::XMLElement& unit, const char* name, bool& field)
{
    const char* text = unit.Attribute(name);
    if (!text)
        return;
    // A number is tried first, so "1.5" reads as true and "0.9" as false because ScanInt stops at
    // the point; after that only the exact words "true" and "false" count, and "True" leaves the
    // field unchanged.
    int number = 0;
    if (SheetText::ScanInt(text, number))
        field = number != 0;
    else if (std::strcmp(text, "true") == 0)
        field = true;
    else if (std::strcmp(text, "false") == 0)
        field = false;
}

void ReadString(const tinyxml2::XMLElement& unit, const char* name, std::string& field)
{
    if (const char* text = unit.Attribute(name))
        field = text;
}
} // namespace

void TDProto::Read(const tinyxml2::XMLElement& unit)
{
    ReadInt(unit, "parent", parent);
    ReadInt(unit, "type", type);
    ReadInt(unit, "id", id);
    ReadFloat(unit, "strength", strength);
    ReadFloat(unit, "cooldown", cooldown);
    ReadFloat(unit, "health", health);
    ReadFloat(unit, "speed", speed);
    ReadFloat(unit, "r", r);
    ReadString(unit, "special", special);
    ReadString(unit, "psd", psd);
    ReadBool(unit, "haste_buff", haste_buff);
    ReadBool(unit, "fire_dmg_only", fire_dmg_only);
    ReadFloat(unit, "explodeStr", explodeStr);
    ReadFloat(unit, "explodeRadius", explodeRadius);
    // Read as a float and then turned into a flag: "0.5" gives true, and a missing column gives
    // false whatever the field held before.
    float debuff = 0.0f;
    ReadFloat(unit, "debufftower", debuff);
    debufftower = debuff != 0.0f;
    ReadBool(unit, "poisonImmun", poisonImmun);
    ReadBool(unit, "regen", regen);
    ReadBool(unit, "raiseDead", raiseDead);
    ReadBool(unit, "invisible", invisible);
    ReadBool(unit, "invisibleArea", invisibleArea);
    ReadBool(unit, "blocktower", blocktower);
    ReadBool(unit, "healer", healer);
    ReadBool(unit, "commander", commander);
    ReadBool(unit, "summon", summon);
    ReadBool(unit, "carrier", carrier);
    ReadBool(unit, "straight", straight);
    ReadBool(unit, "ice", ice);
    ReadBool(unit, "stone", stone);
    ReadBool(unit, "pierce", pierce);
    ReadBool(unit, "splash", splash);
    ReadBool(unit, "firesplash", firesplash);
    ReadBool(unit, "dot", dot);
    ReadBool(unit, "aoe", aoe);
    ReadBool(unit, "hold", hold);
    ReadBool(unit, "stun", stun);
    ReadBool(unit, "boostTower", boostTower);
    ReadBool(unit, "showInvisible", showInvisible);
    // Only the number 1 marks a flying unit; the words do not.
    int airValue = 0;
    // A missing or wordy column leaves airValue at 0 and "2" is not 1, so each of these sets air
    // to false instead of keeping its earlier value.
    ReadInt(unit, "air", airValue);
    air = airValue == 1;
    ReadBool(unit, "aimed", aimed);
    ReadBool(unit, "rotating", rotating);
    ReadInt(unit, "ammoid", ammoid);
    ReadInt(unit, "tierUpdates", tierUpdates);
    ReadFloat(unit, "tierK", tierK);
    ReadFloat(unit, "cost", cost);
    ReadFloat(unit, "tierCost", tierCost);
    ReadInt(unit, "require", require);
    ReadInt(unit, "levelid", levelid);
    ReadInt(unit, "level", level);
    ReadFloat(unit, "fps", fps);
    ReadFloat(unit, "timeout", timeout);
    ReadBool(unit, "teleportEnemy", teleportEnemy);
    ReadInt(unit, "goldIncome", goldIncome);
    ReadInt(unit, "stars", stars);
    ReadInt(unit, "dropChance", dropChance);
    // HexColor runs only when the column exists; otherwise the all-bits-set default stays.
    if (const char* color = unit.Attribute("fillColor"))
        fillColor = SheetText::HexColor(color);
    ReadString(unit, "onFire", onFire);
    ReadString(unit, "onAmmo", onAmmo);
    ReadString(unit, "onHit", onHit);
    ReadString(unit, "addons", addons);
    // Cleared first so a second Read does not append to the old list; "fire//slow/" splits into
    // fire and slow, empty pieces dropped.
    addonList.clear();
    for (std::string_view piece : SheetText::List(addons, '/'))
        addonList.emplace_back(piece);
}
