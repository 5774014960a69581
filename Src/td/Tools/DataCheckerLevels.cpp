// The data checker's part for the level files: they parse, their ids are unique
// and known, every spawn point has a route to the goal, spots are usable, waves
// name existing units and spawn points.
#include "td/Tools/DataChecker.h"

#include "td/Data/SheetReader.h"
#include "td/Data/TDProtoList.h"
#include "td/Sim/TDLevel.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace tdtools
{
struct DataChecker::LevelRecords
{
    tinyxml2::XMLDocument document;
    TDProtoList records;
};

namespace
{
// The level's records, built from the folder's sheets like the game does.

bool ParamIs(const tinyxml2::XMLElement& element, const char* name)
{
    // Only direct children are looked at; a parameter matches when its name attribute equals name
    // and its value reads as exactly 1, so value="1.0" counts and value="yes" does not.
    for (const tinyxml2::XMLElement* param = element.FirstChildElement(); param; param = param->NextSiblingElement())
    {
        const char* key = param->Attribute("name");
        if (key && std::string(key) == name && param->FloatAttribute("value") == 1.0f)
            return true;
    }
    return false;
}

const char* ParamText(const tinyxml2::XMLElement& element, const char* name)
{
    // Returns the value of the first direct child whose name matches, or null when there is none
    // or it has no value attribute.
    for (const tinyxml2::XMLElement* param = element.FirstChildElement(); param; param = param->NextSiblingElement())
    {
        const char* key = param->Attribute("name");
        if (key && std::string(key) == name)
            return param->Attribute("value");
    }
    return nullptr;
}
} // namespace

void DataChecker::checkLevels()
{
    std::vector<std::string> names;
    // Each folder is listed without recursion and only files ending in ".xml" are taken; sorting
    // the combined list gives the reports a fixed order.
    for (const char* folder : {"td/levels_normal", "td/levels_hardcore", "td/levels_endless"})
    {
        std::error_code error;
        if (!fs::is_directory(mFolder / folder, error))
        {
            // Endless maps are an addition: data made before them still plays.
            if (std::string_view(folder) != "td/levels_endless")
                mReport.error(folder, 0, "missing level folder");
            continue;
        }
        for (fs::directory_iterator it(mFolder / folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".xml")
                names.push_back(std::string(folder) + "/" + it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        checkLevel(name);
}

void DataChecker::checkLevel(const std::string& name)
{
    // The unit, tower and ammo records are built once, on the first level, and shared by every
    // later level. A sheet that cannot be read leaves its element empty, so the records are still
    // built from whatever sheets were found.
    if (!mLevelRecords)
    {
        mLevelRecords = std::make_shared<LevelRecords>();
        LevelRecords* sRecords = mLevelRecords.get();
        tinyxml2::XMLElement* data = sRecords->document.NewElement("data");
        sRecords->document.InsertEndChild(data);
        // Each sheet is loaded under its own element inside one "data" root, the shape
        // BuildProtoList reads.
        for (const auto& [root, file] : {std::pair{"towers", "td/towers_sheet.csv"}, std::pair{"units", "td/units_sheet.csv"},
                                        std::pair{"ammo", "td/ammo_sheet.csv"}})
        {
            tinyxml2::XMLElement* element = sRecords->document.NewElement(root);
            data->InsertEndChild(element);
            std::string text;
            if (read(file, text, false))
                SheetReader::LoadSheetText(text, element);
        }
        sRecords->records = TDProtoList::BuildProtoList(*data);
    }

    std::string text;
    if (!read(name, text))
        return;
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
    {
        mReport.error(name, document.ErrorLineNum(),
                      std::string("does not parse (") + document.ErrorName() + ")");
        return;
    }
    const tinyxml2::XMLElement* map = document.FirstChildElement("map");
    if (!map)
    {
        mReport.error(name, 1, "no \"map\" element");
        return;
    }

    // Points: unique ids, usable positions, spawns and one goal.
    std::map<int, const tinyxml2::XMLElement*> points;
    std::vector<int> spawns;
    int goals = 0;
    if (const tinyxml2::XMLElement* element = map->FirstChildElement("points"))
        for (const tinyxml2::XMLElement* p = element->FirstChildElement(); p; p = p->NextSiblingElement())
        {
            // A point without an id is reported and then stored under id 0, so a second such point
            // is also reported as a duplicate.
            const int id = p->IntAttribute("id", 0);
            const float x = p->FloatAttribute("x"), y = p->FloatAttribute("y");
            if (!p->Attribute("id"))
                mReport.error(name, p->GetLineNum(), "point without an id");
            // Positions must be finite and within a million units of the origin on each axis; an
            // attribute that is missing reads as 0 and passes.
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f)
                mReport.error(name, p->GetLineNum(), "point " + std::to_string(id) + " has no usable position");
            // On a duplicate id the first point keeps the id in the map; later lookups, such as
            // the route check's line number, use it.
            if (!points.emplace(id, p).second)
                mReport.error(name, p->GetLineNum(), "point id " + std::to_string(id) + " is used twice");
            if (ParamIs(*p, "spawn"))
                spawns.push_back(id);
            if (ParamIs(*p, "goal"))
                goals += 1;
        }
    if (spawns.empty())
        mReport.error(name, map->GetLineNum(), "no spawn point");
    if (goals == 0)
        mReport.error(name, map->GetLineNum(), "no goal point");
    else if (goals > 1)
        mReport.warning(name, map->GetLineNum(), "more than one goal point; units walk to the first");

    if (const tinyxml2::XMLElement* element = map->FirstChildElement("links"))
        for (const tinyxml2::XMLElement* l = element->FirstChildElement(); l; l = l->NextSiblingElement())
        {
            // A link without sid or eid reads that end as 0, which is reported unless a point has
            // id 0.
            const int sid = l->IntAttribute("sid", 0), eid = l->IntAttribute("eid", 0);
            for (int end : {sid, eid})
                if (!points.count(end))
                    mReport.error(name, l->GetLineNum(), "link names point " + std::to_string(end) + ", which does not exist");
            if (sid == eid)
                mReport.error(name, l->GetLineNum(), "link joins point " + std::to_string(sid) + " to itself");
        }

    int spotCount = 0;
    if (const tinyxml2::XMLElement* element = map->FirstChildElement("spots"))
        for (const tinyxml2::XMLElement* s = element->FirstChildElement("spot"); s; s = s->NextSiblingElement("spot"))
        {
            spotCount += 1;
            const float x = s->FloatAttribute("x"), y = s->FloatAttribute("y");
            if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6f || std::fabs(y) > 1e6f)
                mReport.error(name, s->GetLineNum(), "spot has no usable position");
            if (const char* tower = ParamText(*s, "tower_id"))
            {
                // atoi turns text that is not a number into 0, and 0 is taken to mean no fixed
                // tower, so such a spot is not checked.
                const int id = std::atoi(tower);
                if (id != 0 && !mTowerIds.count(id))
                    mReport.error(name, s->GetLineNum(), "spot names tower " + std::to_string(id) + ", which has no record");
            }
        }
    if (spotCount == 0)
        mReport.error(name, map->GetLineNum(), "no building spots");

    int waveCount = 0;
    if (const tinyxml2::XMLElement* element = map->FirstChildElement("waves"))
        for (const tinyxml2::XMLElement* w = element->FirstChildElement("wave"); w; w = w->NextSiblingElement("wave"))
        {
            waveCount += 1;
            // A wave may start at any point (flyers come from points of their own).
            const int spawn = w->IntAttribute("spawn", -1);
            if (spawn != -1 && !points.count(spawn))
                mReport.error(name, w->GetLineNum(), "wave spawns at point " + std::to_string(spawn) + ", which does not exist");

            int entries = 0;
            bool walkers = false;
            for (const tinyxml2::XMLElement* e = w->FirstChildElement(); e; e = e->NextSiblingElement())
            {
                entries += 1;
                const int id = e->IntAttribute("id", 0);
                // A wave has walkers when any of its entries is not an air unit, including an id
                // that is unknown.
                walkers = walkers || !mAirUnits.count(id);
                if (!mUnitIds.count(id))
                    mReport.error(name, e->GetLineNum(), "wave names unit " + std::to_string(id) + ", which is not in td/units_sheet.csv");
            }
            if (entries == 0)
                mReport.warning(name, w->GetLineNum(), "empty wave (skipped by the game)");
            // Flyers go straight to the goal; walkers from a point of their own need a route.
            if (walkers && spawn != -1 && points.count(spawn) &&
                std::find(spawns.begin(), spawns.end(), spawn) == spawns.end())
                spawns.push_back(spawn);
        }
    // An endless map's waves are made from its cast as they come.
    if (const tinyxml2::XMLElement* element = map->FirstChildElement("endless"))
        for (const tinyxml2::XMLElement* k = element->FirstChildElement("kind"); k; k = k->NextSiblingElement("kind"))
        {
            // Kinds are tested in order: unknown unit first, then a cost that must be above 0 (a
            // missing cost reads as 0), and only a valid kind that is not a boss counts toward
            // waveCount. A cast made only of bosses therefore still gives "no waves" when the map
            // has no "wave" element.
            const int id = k->IntAttribute("id", -1);
            if (!mUnitIds.count(id))
                mReport.error(name, k->GetLineNum(), "the endless cast names unit " + std::to_string(id) + ", which is not in td/units_sheet.csv");
            else if (!(k->FloatAttribute("cost") > 0.0f))
                mReport.error(name, k->GetLineNum(), "the endless cast gives unit " + std::to_string(id) + " no cost");
            else if (!k->BoolAttribute("boss"))
                waveCount += 1;
        }
    if (waveCount == 0)
        mReport.error(name, map->GetLineNum(), "no waves");

    if (const tinyxml2::XMLElement* li = map->FirstChildElement("li"); li && li->GetText())
    {
        // The folder is everything before the last '/' of the art path; a path with no '/' is used
        // whole.
        const std::string art = TDLevel::artworkFile(li->GetText());
        const std::string folder = art.substr(0, art.rfind('/'));
        if (!exists(folder + "/layers.xml"))
            mReport.error(name, li->GetLineNum(), "the level's art '" + std::string(li->GetText()) +
                                                      "' has no layout (" + folder + "/layers.xml)");
    }

    // Routes, as the game finds them: every spawn point must reach the goal.
    if (goals > 0)
    {
        // The level is loaded with the shared records and with the path cache turned off, so
        // routes are worked out from the links just as they are when no cache exists.
        TDLevel level(mLevelRecords->records);
        level.usePathCacheFile = false;
        level.loadLevelText(text, name);
        for (int spawn : spawns)
            if (level.pointById(spawn) && level.routeFrom(spawn).size() < 2)
                mReport.error(name, points[spawn]->GetLineNum(),
                              "no route from spawn point " + std::to_string(spawn) + " to the goal");
    }

    // The cache sits beside the level with ".xml" replaced: "td/levels_normal/l01.xml" expects
    // "td/levels_normal/l01.cache".
    const std::string cache = name.substr(0, name.size() - 4) + ".cache";
    if (!exists(cache))
        mReport.warning(name, 0, "no path cache beside the level (the game samples the paths when it loads)");
}
} // namespace tdtools
