#include "td/View/ViewPictures.h"

#include "Quorrel/Core/Base/Utf.h"
#include "td/Sprites/TDResources.h"

#include <string>

namespace view
{
TDFrameEntry* FindPictureFrame(std::string_view name)
{
    constexpr std::string_view kParts = "td/data/ui_parts/";
    if (name.substr(0, kParts.size()) == kParts)
        name.remove_prefix(kParts.size());
    const size_t slash = name.find('/');
    if (slash == std::string_view::npos || slash == 0)
        return nullptr;
    const std::u16string set = u"td/" + base::ToWide(std::string(name.substr(0, slash)));
    return TDResources::Instance().FindFrame(set, u"", base::ToWide(std::string(name)));
}

const render::Image* FindPicture(std::string_view name)
{
    TDFrameEntry* frame = FindPictureFrame(name);
    return frame ? frame->mImage : nullptr;
}
} // namespace view

