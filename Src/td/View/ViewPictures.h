// Single pictures the map shows, found by name in the loaded sprite sets: a name
// "folder/picture" is the frame of that full name in the root group of the set
// "td/folder" (the sets a layout folder's first-level folders become), so
// "ui/wave_hint" comes from "td/ui" and "shadows/money_shadow" from
// "td/shadows". A data path under "td/data/ui_parts/" is read the same way.
#pragma once

#include <string_view>

namespace render
{
class Image;
}
class TDFrameEntry;

namespace view
{
// The frame, or none when the set, the frame or its picture is missing.
TDFrameEntry* FindPictureFrame(std::string_view name);
const render::Image* FindPicture(std::string_view name);
} // namespace view

