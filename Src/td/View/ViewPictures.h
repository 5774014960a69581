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

#include "td/Sim/SimEvents.h"

class TDProto;
class TDTower;

namespace view
{
// Answers for the level's SimQueries from a record's sprite set: frame counts of
// the unit and tower animations and the size of a unit's first walk frame.
int UnitFrameCount(const TDProto& record, UnitAnim anim);
int TowerFrameCount(const TDProto& record, TowerAnim anim);
void UnitFrameSize(const TDProto& record, float& width, float& height);
// The muzzle of a rotating tower at its current angle: the centre of the "fireK"
// frame of its set (K the turret's frame), placed as the tower is drawn. False
// when the set has no such frame.
bool TowerShotPoint(const TDTower& tower, float& x, float& y);
} // namespace view
