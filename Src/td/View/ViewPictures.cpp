/*
 * Turns picture names into frames of the loaded sprite sets. It also reads frame counts, a unit's
 * frame size and a tower's muzzle from a record's sprite set, giving null, zero or false when the
 * set or group is missing.
 */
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
    // Names such as "/ui" or "wave_hint" have no folder to name a set by. With "shadows/a/b", the
    // set is "td/shadows" and the frame is looked up by the whole "shadows/a/b".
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

#include "td/Data/TDProto.h"
#include "td/Sim/TDTower.h"
#include "td/Sprites/TDSpriteSet.h"

#include <cmath>

namespace view
{
int UnitFrameCount(const TDProto& record, UnitAnim anim)
{
    if (!record.sprite)
        return 0;
    // Any value other than Walk and Special reads the death group.
    const char* group = anim == UnitAnim::Walk ? "walk" : (anim == UnitAnim::Special ? "special" : "death");
    return static_cast<int>(record.sprite->GetGroup(group).size());
}

int TowerFrameCount(const TDProto& record, TowerAnim anim)
{
    if (!record.sprite)
        return 0;
    return static_cast<int>(record.sprite->GetGroup(anim == TowerAnim::Blast ? "blast" : "idle").size());
}

void UnitFrameSize(const TDProto& record, float& width, float& height)
{
    width = height = 0.0f;
    if (!record.sprite)
        return;
    const TDSpriteSet::FrameList& walk = record.sprite->GetGroup("walk");
    if (walk.empty())
        return;
    width = walk.front()->mRect.width;
    height = walk.front()->mRect.height;
}

bool TowerShotPoint(const TDTower& tower, float& x, float& y)
{
    const TDProto& record = tower.currentRecord();
    // The current record's set comes first, falling back to the set of tower.record when the
    // current one has none.
    const TDSpriteSet* set = record.sprite ? record.sprite : (tower.record ? tower.record->sprite : nullptr);
    if (!set)
        return false;
    const TDSpriteSet::FrameList& muzzles = set->GetGroup("fire");
    if (muzzles.empty() || !std::isfinite(tower.angle))
        return false;
    // The turret frame the tower shows (LevelView::drawTower): its angle rounded to
    // one of 32 directions.
    const long count = static_cast<long>(muzzles.size());
    long index = std::lround(tower.angle / TDTower::kFrameAngle) % 32;
    // C++ % keeps the sign, so an angle rounding to -1 gives -1 % 32 = -1, which becomes 31.
    if (index < 0)
        index += 32;
    // A set with fewer fire frames than the index (say 16 frames, index 20) has no muzzle for that
    // direction.
    if (index >= count)
        return false;
    float ax = 0.0f, ay = 0.0f;
    set->GetAnchor(ax, ay);
    const TDFrameEntry& muzzle = *muzzles[static_cast<size_t>(index)];
    // The centre of the frame rectangle, moved by the tower's position and back by the set's
    // anchor.
    x = tower.x + muzzle.mRect.x + muzzle.mRect.width * 0.5f - ax;
    y = tower.y + muzzle.mRect.y + muzzle.mRect.height * 0.5f - ay;
    return true;
}
} // namespace view
