// The font the tool screens write their labels with: the game's smallest font,
// loaded through the render given.
#pragma once

#include "Quorrel/Core/Render/BMFont.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/Resource/ResourceManager.h"

namespace framework
{
inline resource::Handle<render::BMFont> LoadViewerFont(render::Render& render, const std::u16string& name)
{
    render::BMFont::SetDefaultRender(&render);
    auto font = resource::ResourceManager::Instance().Get<render::BMFont>(name);
    if (font && !font->IsLoaded() && font->Load() != QR_OK)
        return {};
    return font;
}
} // namespace framework
