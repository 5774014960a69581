// A sprite set: the frames of a layout folder grouped into named animations
// by the beginning of their layer names, plus an optional stand-alone picture.
// Owned by TDResources.
#pragma once

#include "td/Sprites/TDFrameEntry.h"

#include <array>
#include <map>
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

class TDSpriteSet
{
public:
    using FrameList = std::vector<std::unique_ptr<TDFrameEntry>>;

    // The group names every set has, in reading order ("" is the root group).
    static const std::array<const char*, 28>& GroupNames();

    TDSpriteSet();
    ~TDSpriteSet();
    TDSpriteSet(const TDSpriteSet&) = delete;
    TDSpriteSet& operator=(const TDSpriteSet&) = delete;

    // Fills every group from folder: the layers whose full name is base + "/" +
    // group (group alone without a base) followed by anything but "/", in the
    // folder's order. Pictures load through render when one is given.
    void ReadGroups(file::ImageContainer& folder, std::u16string_view base, render::Render* render);

    // The frames of a group; empty for an unknown name.
    const FrameList& GetGroup(std::string_view group) const;
    // Top-left corner of the first "s_point" frame, else (50, 30).
    void GetAnchor(float& x, float& y) const;

    std::u16string mName;
    int mId = 0;
    std::unique_ptr<render::Image> mImage;
    bool mHasLayers = false;
    std::u16string mImageName;
    std::unique_ptr<file::ImageContainer> mFolder;
    std::map<std::string, FrameList, std::less<>> mGroups;
};
