// The header-based sheet reader (units, towers, ammunition): every data row becomes a
// "unit" element whose attributes are the row's fields under the header's column
// names, with child rows nested under their parent row.
#pragma once

#include <string>
#include <string_view>

namespace tinyxml2
{
class XMLElement;
}

class SheetReader
{
public:
    // Reads the data file through the file manager (a missing file is empty text) and
    // appends its rows to root.
    static void LoadSheet(const std::u16string& path, tinyxml2::XMLElement* root);
    // The same for text already in memory.
    static void LoadSheetText(std::string_view text, tinyxml2::XMLElement* root);
};
