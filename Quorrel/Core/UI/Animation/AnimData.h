// An animation file as a shared resource: its name, start and end time and
// its items. Loading reads the file through the file manager and binds the
// meshes the items name from the mesh libraries beside it. A file that is
// truncated or inconsistent is refused with a log line.
#pragma once

#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/Resource/Resource.h"
#include "Quorrel/Core/UI/Animation/AnimItem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace render
{
class Render;
}
namespace lightwave
{
class MeshLibrary;
}

namespace animation
{
class AnimData : public resource::Resource
{
public:
    AnimData();
    ~AnimData() override;

    QRResultEnum Release() override;
    QRResultEnum DoLoad() override;
    QRResultEnum DoUnLoad() override;

    // Reads the file's bytes (no mesh binding). On failure the data is left
    // empty and the reason is in `error`.
    QRResultEnum Parse(const uint8_t* data, size_t size, std::string& error);
    void Clear();

    void SetRender(render::Render* render) { mRender = render; }
    render::Render* GetRender() const { return mRender; }

    const std::string& GetAnimName() const { return mAnimName; }
    float GetStartTime() const { return mStartTime; }
    float GetEndTime() const { return mEndTime; }
    const std::vector<std::unique_ptr<AnimItem>>& GetItems() const { return mItems; }

private:
    QRResultEnum BindMeshes();

    std::string mAnimName;
    float mStartTime = 0.0f;
    float mEndTime = 0.0f;
    std::vector<std::unique_ptr<AnimItem>> mItems;
    render::Render* mRender = nullptr;
    std::map<std::string, resource::Handle<lightwave::MeshLibrary>> mLibraries;
};
} // namespace animation
