/*
 * Parses layers.xml with tinyxml2 into one LayersXmlRecord per Layer element, in document order.
 */
#include "Quorrel/Core/File/LayersXml.h"

#include "Quorrel/Core/Base/Utf.h"

#include <tinyxml2.h>

#include <cmath>

namespace file
{
QRResultEnum LayersXml::Parse(std::string_view xml, std::vector<LayersXmlRecord>& out, std::string* error)
{
    // Cleared first, so every error leaves out empty.
    out.clear();
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
    {
        if (error)
            *error = doc.ErrorStr() ? doc.ErrorStr() : "parse error";
        return QR_ERROR;
    }
    const tinyxml2::XMLElement* root = doc.FirstChildElement("Layers");
    if (!root)
    {
        if (error)
            *error = "no Layers element";
        return QR_ERROR;
    }
    // position counts Layer elements from 0 and becomes the index when ind is absent.
    int position = 0;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("Layer"); e;
         e = e->NextSiblingElement("Layer"), ++position)
    {
        const char* name = e->Attribute("name");
        if (!name)
            break;
        LayersXmlRecord r;
        r.name = base::ToWide(name);
        // QueryIntAttribute leaves the field unchanged when the attribute is missing or not an
        // integer, so the defaults stand.
        e->QueryIntAttribute("x", &r.x);
        e->QueryIntAttribute("y", &r.y);
        e->QueryIntAttribute("width", &r.width);
        e->QueryIntAttribute("height", &r.height);
        e->QueryIntAttribute("opacity", &r.opacity);
        r.index = position;
        e->QueryIntAttribute("ind", &r.index);
        // Any atlas attribute, even an empty one, marks the record as an atlas region, and its u/v
        // values default to the whole atlas.
        if (const char* atlas = e->Attribute("atlas"))
        {
            r.atlas = true;
            r.atlasFile = base::ToWide(atlas);
            e->QueryFloatAttribute("tu1", &r.tu1);
            e->QueryFloatAttribute("tv1", &r.tv1);
            e->QueryFloatAttribute("tu2", &r.tu2);
            e->QueryFloatAttribute("tv2", &r.tv2);
        }
        out.push_back(std::move(r));
    }
    return QR_OK;
}
} // namespace file
