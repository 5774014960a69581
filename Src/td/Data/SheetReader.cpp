#include "td/Data/SheetReader.h"

#include "td/Data/SheetText.h"

#include <tinyxml2.h>

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
int IntAttribute(const tinyxml2::XMLElement* element, const char* name, int fallback)
{
    const char* text = element->Attribute(name);
    int value = fallback;
    if (text)
        SheetText::ScanInt(text, value);
    return value;
}
} // namespace

void SheetReader::LoadSheetText(std::string_view text, tinyxml2::XMLElement* root)
{
    if (!root)
        return;
    const std::vector<std::string_view> lines = SheetText::Lines(text);
    if (lines.empty())
        return;

    std::vector<std::string> columns;
    for (std::string_view name : SheetText::Fields(SheetText::DropCarriageReturn(lines[0])))
        columns.emplace_back(name);

    // The first top-level row read so far for each id: a parent is looked up among
    // earlier rows only, and a child row is never a parent.
    std::unordered_map<int, tinyxml2::XMLElement*> topLevelById;
    tinyxml2::XMLDocument* document = root->GetDocument();
    std::string row;
    for (size_t index = 1; index < lines.size(); ++index)
    {
        row.assign(lines[index]);
        // Decimal commas: replaced everywhere, string columns included.
        std::replace(row.begin(), row.end(), ',', '.');
        const std::string_view trimmed = SheetText::Trim(SheetText::DropCarriageReturn(row));
        // A blank line of a CR LF file is not a record.
        if (trimmed.empty())
            continue;

        tinyxml2::XMLElement* unit = document->NewElement("unit");
        const std::vector<std::string_view> fields = SheetText::Fields(trimmed);
        const size_t count = std::min(fields.size(), columns.size());
        for (size_t column = 0; column < count; ++column)
        {
            // XML names cannot be empty or arbitrary; an attribute a later column
            // repeats keeps the later text, as a second assignment would.
            if (columns[column].empty())
                continue;
            unit->SetAttribute(columns[column].c_str(), std::string(fields[column]).c_str());
        }

        tinyxml2::XMLElement* parent = nullptr;
        if (unit->Attribute("parent"))
        {
            // Text that does not convert counts as no parent.
            const int parentId = IntAttribute(unit, "parent", -1);
            if (parentId != -1)
            {
                const auto found = topLevelById.find(parentId);
                if (found != topLevelById.end())
                    parent = found->second;
            }
        }
        if (parent)
        {
            parent->InsertEndChild(unit);
        }
        else
        {
            root->InsertEndChild(unit);
            topLevelById.emplace(IntAttribute(unit, "id", 0), unit);
        }
    }
}

void SheetReader::LoadSheet(const std::u16string& path, tinyxml2::XMLElement* root)
{
    LoadSheetText(SheetText::ReadDataFile(path), root);
}
