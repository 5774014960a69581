// A sprite set: the frames of a layout folder grouped into named animations
// by the beginning of their layer names, plus an optional stand-alone picture.
// Owned by TDResources.
#pragma once

#include "td/Sprites/TDFrameEntry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace file
{
class ImageContainer;
}
namespace render
{
class Image;
class Render;
} // namespace render

// The groups every set has, in the order of TDSpriteSet::GroupNames(). The view
// picks a unit's or tower's frames by these for hundreds of objects a frame, so a
// group is an index, not a name to look up.
enum class SpriteGroup : uint8_t
{
    Rotate, F00, F01, F02, F03, F04, F05, F06, F07, F08, F09, F10, F11, F12, F13, F14, F15,
    Blast, Idle, Shot, Pivot, Fire, SPoint, Root, BasePoint, Walk, Death, Special,
    Count
};

class TDSpriteSet
{
public:
    using FrameList = std::vector<std::unique_ptr<TDFrameEntry>>;
    static constexpr size_t kGroupCount = static_cast<size_t>(SpriteGroup::Count);

    // The group names every set has, in reading order ("" is the root group).
    static const std::array<const char*, kGroupCount>& GroupNames();

    TDSpriteSet();
    ~TDSpriteSet();
    TDSpriteSet(const TDSpriteSet&) = delete;
    TDSpriteSet& operator=(const TDSpriteSet&) = delete;

    // Fills every group from folder: the layers whose full name is base + "/" +
    // group (group alone without a base) followed by anything but "/", in the
    // folder's order. Pictures load through render when one is given.
    void ReadGroups(file::ImageContainer& folder, std::u16string_view base, render::Render* render);

    const FrameList& GetGroup(SpriteGroup group) const { return mGroups[static_cast<size_t>(group)]; }
    FrameList& GetGroup(SpriteGroup group) { return mGroups[static_cast<size_t>(group)]; }
    // The frames of a group by name; empty for an unknown name.
    const FrameList& GetGroup(std::string_view group) const;
    // The group of that name, if it is one of GroupNames().
    static bool FindGroup(std::string_view name, SpriteGroup& group);
    // Top-left corner of the first "s_point" frame, else (50, 30).
    void GetAnchor(float& x, float& y) const;

    std::u16string mName;
    int mId = 0;
    std::unique_ptr<render::Image> mImage;
    bool mHasLayers = false;
    std::u16string mImageName;
    std::unique_ptr<file::ImageContainer> mFolder;

private:
    std::array<FrameList, kGroupCount> mGroups;
};
