/*
 * Builds a sprite set's groups from an image container by matching layer-name prefixes against a
 * fixed name table whose index is the SpriteGroup value. GetGroup by name and FindGroup compare
 * against that table, and GetAnchor reads the s_point group.
 */
#include "td/Sprites/TDSpriteSet.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"

const std::array<const char*, TDSpriteSet::kGroupCount>& TDSpriteSet::GroupNames()
{
    // The order must match the SpriteGroup enumerators; the empty entry sits at Root's position,
    // index 23.
    static const std::array<const char*, kGroupCount> names = {
        "rotate", "f_00", "f_01", "f_02",  "f_03",    "f_04", "f_05",       "f_06", "f_07",  "f_08",
        "f_09",   "f_10", "f_11", "f_12",  "f_13",    "f_14", "f_15",       "blast", "idle", "shot",
        "pivot",  "fire", "s_point", "",   "base_point", "walk", "death",   "special"};
    return names;
}

TDSpriteSet::TDSpriteSet() = default;

TDSpriteSet::~TDSpriteSet() = default;

void TDSpriteSet::ReadGroups(file::ImageContainer& folder, std::u16string_view base, render::Render* render)
{
    for (size_t g = 0; g < kGroupCount; ++g)
    {
        const char* group = GroupNames()[g];
        // With base "tower" and the walk group the prefix is tower/walk.
        std::u16string prefix = base.empty() ? base::ToWide(group) : std::u16string(base) + u"/" + base::ToWide(group);
        FrameList frames;
        for (size_t i = 0; i < folder.LayerCount(); ++i)
        {
            const base::ImageInfo* info = folder.LayerAt(i);
            // A plain prefix test: walk also takes a layer named walk_2, and the root group's
            // prefix (the base alone) takes every layer directly under it.
            if (!info || info->mName.compare(0, prefix.size(), prefix) != 0)
                continue;
            // Layers more than one level below the prefix are skipped.
            if (info->mName.find(u'/', prefix.size()) != std::u16string::npos)
                continue;
            auto entry = std::make_unique<TDFrameEntry>();
            entry->mName = info->mName;
            entry->mRect = {info->mX, info->mY, info->mWidth, info->mHeight};
            if (render && info->mHasPicture)
            {
                std::unique_ptr<render::Image> image;
                // A picture that fails to load leaves the frame with its rectangle but a null
                // mImage.
                if (render->LoadImage(info->mName, &folder, image) == QR_OK)
                {
                    entry->mImage = image.get();
                    entry->mOwnedImage = std::move(image);
                }
            }
            frames.push_back(std::move(entry));
        }
        // Each call replaces every group, so reading a set again does not append frames.
        mGroups[g] = std::move(frames);
    }
}

bool TDSpriteSet::FindGroup(std::string_view name, SpriteGroup& group)
{
    for (size_t g = 0; g < kGroupCount; ++g)
        if (name == GroupNames()[g])
        {
            group = static_cast<SpriteGroup>(g);
            return true;
        }
    return false;
}

const TDSpriteSet::FrameList& TDSpriteSet::GetGroup(std::string_view name) const
{
    static const FrameList kNone;
    SpriteGroup group{};
    // Unknown names share one static empty list, so callers can keep the returned reference.
    return FindGroup(name, group) ? GetGroup(group) : kNone;
}

void TDSpriteSet::GetAnchor(float& x, float& y) const
{
    const FrameList& points = GetGroup(SpriteGroup::SPoint);
    if (points.empty())
    {
        x = 50.0f;
        y = 30.0f;
        return;
    }
    x = points.front()->mRect.x;
    y = points.front()->mRect.y;
}
