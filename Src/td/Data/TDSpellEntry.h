// One row of the spells sheet: which spell prototype a HUD spell button casts and
// the two pictures of the button.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace render
{
class Image;
}

class TDSpellEntry
{
public:
    std::string imageName;
    std::string image2Name;
    int protoId = 0;
    int buttonId = 0;
    // Loaded by name through the game's image loader; not owned here.
    render::Image* image = nullptr;
    render::Image* image2 = nullptr;

    using ImageLoader = std::function<render::Image*(const std::string& name)>;

    // Reads "td/spells_sheet.csv". Rows whose first field is exactly "#" are comments
    // (the header among them); every other row is an entry, in file order.
    static std::vector<TDSpellEntry> LoadSpells(const ImageLoader& loadImage = {});
    static std::vector<TDSpellEntry> ParseSpells(std::string_view text, const ImageLoader& loadImage = {});
};
