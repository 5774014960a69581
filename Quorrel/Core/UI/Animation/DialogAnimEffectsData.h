// An "Anim" entry of the dialog effects configuration: the paths of the show
// and the hide animation, optionally loaded while the configuration is read
// ("preload" present, whatever its value).
#pragma once

#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/Animation/AnimData.h"
#include "Quorrel/Core/UI/Animation/DialogEffectsData.h"

#include <string>

namespace render
{
class Render;
}

namespace widget
{
class DialogAnimEffectsData : public DialogEffectsData
{
public:
    QRResultEnum Parse(const tinyxml2::XMLElement& element) override;
    QRResultEnum CreateEffects(Dialog& dialog, DialogEffects*& effects) override;

    // Fetches an animation and loads it when nobody did yet.
    static QRResultEnum Fetch(const std::u16string& path, resource::Handle<animation::AnimData>& out);
    // The renderer the animations load their mesh textures with (the application's).
    static void SetRender(render::Render* render) { sRender = render; }

    std::u16string mShowPath;
    std::u16string mHidePath;
    resource::Handle<animation::AnimData> mShow;
    resource::Handle<animation::AnimData> mHide;
    bool mPreload = false;

private:
    static inline render::Render* sRender = nullptr;
};
} // namespace widget
