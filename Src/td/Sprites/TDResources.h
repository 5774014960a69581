// Keeps every sprite set once, by name: sets opened from layout folders, sets
// made from sheet rows ("psd" and "img" columns) and the sets preloaded from
// the sub-folders of the unit, tower and interface folders.
#pragma once

#include "Quorrel/Core/Base/Singletone.h"
#include "td/Data/TDProtoList.h"
#include "td/Sprites/TDSpriteSet.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace file
{
class FileContainer;
}
namespace render
{
class Render;
}
namespace tinyxml2
{
class XMLElement;
}

class TDResources : public base::Singletone<TDResources>
{
public:
    TDResources() = default;
    ~TDResources() override;
    // The frames' pictures hand their textures back to the resource manager.
    std::vector<base::SingletoneBase*> GetDependencies() override;

    // Pictures of new sets load through this render (none: frames without pictures).
    void SetRender(render::Render* render) { mRender = render; }
    // Where layouts are opened (the file manager unless set).
    void SetFiles(file::FileContainer* files) { mFiles = files; }

    // The set named name, opened from the layout at that data name when new.
    TDSpriteSet* GetSet(const std::u16string& name);
    // The set of a sheet row; none when both its "psd" and "img" are empty.
    TDSpriteSet* GetSetForRecord(const tinyxml2::XMLElement& unit);
    // One new set per first-level folder of the layout at path, in name order.
    void LoadFolderSets(const std::u16string& path);
    // A frame by set name (no loading), group and full frame name.
    TDFrameEntry* FindFrame(const std::u16string& setName, const std::u16string& group,
                            const std::u16string& frameName);
    // For TDProtoList::BuildProtoList: the set of each row and its frame facts.
    static TDProtoList::SpriteResolver Resolver();
    // The frame facts of a set: the sizes of its "walk", "special", "death" and
    // "blast" groups and the size of the first walk frame.
    static SpriteFrames FramesOf(const TDSpriteSet& set);

    const std::vector<std::unique_ptr<TDSpriteSet>>& GetSets() const { return mSets; }
    // Deletes every set (tests and tools reuse the singleton).
    void Clear() { mSets.clear(); }

private:
    file::FileContainer& Files();
    TDSpriteSet* FindByName(std::u16string_view name) const;

    std::vector<std::unique_ptr<TDSpriteSet>> mSets;
    render::Render* mRender = nullptr;
    file::FileContainer* mFiles = nullptr;
};
