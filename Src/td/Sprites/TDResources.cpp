/*
 * Creates and caches sprite sets in one list, looked up by name with a linear scan. GetSet and
 * GetSetForRecord return an existing set when one matches, else open a layout folder through
 * Files() and read its groups; LoadFolderSets appends new sets without looking for existing ones.
 * FramesOf summarises a set into SpriteFrames, and Resolver wraps GetSetForRecord plus FramesOf on
 * the singleton for the proto list builder. A set read while mRender is null keeps frames without
 * pictures, so SetRender and SetFiles matter before the first load.
 */
#include "td/Sprites/TDResources.h"

#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/FileManager.h"
#include "Quorrel/Core/File/ImageContainer.h"
#include "Quorrel/Core/Render/Image.h"
#include "Quorrel/Core/Render/Render.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

#include <tinyxml2.h>

#include <set>

TDResources::~TDResources() = default;

std::vector<base::SingletoneBase*> TDResources::GetDependencies()
{
    return {&resource::ResourceManager::Instance(), &file::FileManager::Instance()};
}

file::FileContainer& TDResources::Files()
{
    // Falls back to the file manager singleton when no container was set; the cast picks its
    // FileContainer side.
    return mFiles ? *mFiles : static_cast<file::FileContainer&>(file::FileManager::Instance());
}

TDSpriteSet* TDResources::FindByName(std::u16string_view name) const
{
    // Linear search where the first set of that name wins, so a later set with the same name is
    // never returned here.
    for (const auto& set : mSets)
        if (set->mName == name)
            return set.get();
    return nullptr;
}

TDSpriteSet* TDResources::GetSet(const std::u16string& name)
{
    if (TDSpriteSet* set = FindByName(name))
        return set;
    auto set = std::make_unique<TDSpriteSet>();
    set->mName = name;
    set->mImageName = name;
    set->mHasLayers = true;
    // A layout that cannot be opened still yields a cached set with empty groups, so a later call
    // for the same name does not try again.
    set->mFolder = file::OpenImageContainer(Files(), name);
    if (set->mFolder)
        set->ReadGroups(*set->mFolder, u"", mRender);
    mSets.push_back(std::move(set));
    return mSets.back().get();
}

TDSpriteSet* TDResources::GetSetForRecord(const tinyxml2::XMLElement& unit)
{
    const char* psdText = unit.Attribute("psd");
    const char* imgText = unit.Attribute("img");
    const std::string psd = psdText ? psdText : "";
    const std::string img = imgText ? imgText : "";
    if (psd.empty() && img.empty())
        return nullptr;
    // Both names get the td/ prefix: a psd of "tower1" gives mName u"td/tower1".
    const std::u16string p = u"td/" + base::ToWide(psd);
    const std::u16string i = u"td/" + base::ToWide(img);
    // Only the columns a row fills are compared: two rows that share nothing
    // but an empty column are different sprites.
    for (const auto& set : mSets)
        if ((!psd.empty() && set->mName == p) || (!img.empty() && set->mImageName == i))
            return set.get();

    auto set = std::make_unique<TDSpriteSet>();
    // The id defaults to 0 when the row has none.
    set->mId = unit.IntAttribute("id", 0);
    set->mImageName = i;
    set->mName = p;
    if (!psd.empty())
    {
        set->mHasLayers = true;
        set->mFolder = file::OpenImageContainer(Files(), p);
        if (set->mFolder)
            set->ReadGroups(*set->mFolder, u"", mRender);
    }
    if (!img.empty() && mRender)
        QRIgnore(mRender->LoadImage(i, nullptr, set->mImage)); // a set without its picture draws none
    mSets.push_back(std::move(set));
    return mSets.back().get();
}

void TDResources::LoadFolderSets(const std::u16string& path)
{
    std::unique_ptr<file::ImageContainer> folder = file::OpenImageContainer(Files(), path);
    if (!folder)
        return;
    // A std::set keeps each first-level folder once and sorts the names, which gives the name
    // order; layers without a slash start no set.
    std::set<std::u16string> names;
    for (size_t i = 0; i < folder->LayerCount(); ++i)
    {
        const std::u16string& layer = folder->LayerAt(i)->mName;
        const size_t slash = layer.find(u'/');
        if (slash != std::u16string::npos)
            names.insert(layer.substr(0, slash));
    }
    for (const std::u16string& name : names)
    {
        auto set = std::make_unique<TDSpriteSet>();
        set->mName = u"td/" + name;
        set->mImageName = set->mName;
        set->mHasLayers = true;
        // Each set reads only its own branch of the shared folder. A name already in mSets is
        // added again, and FindByName keeps returning the older set.
        set->ReadGroups(*folder, name, mRender);
        mSets.push_back(std::move(set));
    }
    // The pictures hold their own resources: the folder is not needed any more.
}

TDFrameEntry* TDResources::FindFrame(const std::u16string& setName, const std::u16string& group,
                                     const std::u16string& frameName)
{
    TDSpriteSet* set = FindByName(setName);
    if (!set)
        return nullptr;
    SpriteGroup key{};
    // The group must be one of GroupNames(); an unknown name gives null rather than searching an
    // empty list.
    if (!TDSpriteSet::FindGroup(base::ToUtf8(group), key))
        return nullptr;
    for (const auto& entry : set->GetGroup(key))
        if (entry->mName == frameName)
            return entry.get();
    return nullptr;
}

TDProtoList::SpriteResolver TDResources::Resolver()
{
    // The lambda captures nothing and goes through Instance(), so it uses whatever sets and render
    // the singleton holds when the builder calls it.
    return [](const tinyxml2::XMLElement& unit) {
        TDProtoList::Sprite sprite;
        sprite.set = Instance().GetSetForRecord(unit);
        if (sprite.set)
            sprite.frames = FramesOf(*sprite.set);
        return sprite;
    };
}

SpriteFrames TDResources::FramesOf(const TDSpriteSet& set)
{
    SpriteFrames frames;
    frames.walk = static_cast<int>(set.GetGroup(SpriteGroup::Walk).size());
    frames.special = static_cast<int>(set.GetGroup(SpriteGroup::Special).size());
    frames.death = static_cast<int>(set.GetGroup(SpriteGroup::Death).size());
    frames.blast = static_cast<int>(set.GetGroup(SpriteGroup::Blast).size());
    // Width and height keep SpriteFrames' defaults when the set has no walk frames.
    if (const TDSpriteSet::FrameList& walk = set.GetGroup(SpriteGroup::Walk); !walk.empty())
    {
        frames.width = walk.front()->mRect.width;
        frames.height = walk.front()->mRect.height;
    }
    // The muzzles: the centres of the "fire" frames, placed as the tower is drawn
    // (by the set's anchor).
    const TDSpriteSet::FrameList& muzzles = set.GetGroup(SpriteGroup::Fire);
    float anchorX = 0.0f, anchorY = 0.0f;
    set.GetAnchor(anchorX, anchorY);
    // Offsets are relative to the anchor: a 10x10 fire frame at (60, 20) with the default anchor
    // (50, 30) gives (15, -5).
    for (const auto& muzzle : muzzles)
    {
        // Fire frames beyond kMaxMuzzles are dropped.
        if (frames.muzzleCount == SpriteFrames::kMaxMuzzles)
            break;
        const auto& r = muzzle->mRect;
        frames.muzzles[static_cast<size_t>(frames.muzzleCount++)] = {r.x + r.width * 0.5f - anchorX,
                                                                      r.y + r.height * 0.5f - anchorY};
    }
    return frames;
}
