/*
 * The configuration entry for animated dialog effects. Parse reads the show and hide paths and,
 * when preload is present, fetches both animations at once. CreateEffects builds a
 * DialogAnimEffects from the entry, which either shares the preloaded handles or fetches by path.
 * Fetch serves both paths.
 */
#include "Quorrel/Core/UI/Animation/DialogAnimEffectsData.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/Animation/DialogAnimEffects.h"

#include <tinyxml2.h>

namespace widget
{
// Takes the shared handle from the resource manager. A failed load resets it, so the caller never
// keeps a handle to an unloaded animation.
QRResultEnum DialogAnimEffectsData::Fetch(const std::u16string& path, resource::Handle<animation::AnimData>& out)
{
    out = resource::ResourceManager::Instance().Get<animation::AnimData>(path);
    if (!out)
        return QR_ERROR;
    if (!out->IsLoaded())
    {
        out->SetRender(sRender);
        if (QRResultEnum r = out->Load())
        {
            out.Reset();
            return r;
        }
    }
    return QR_OK;
}

QRResultEnum DialogAnimEffectsData::Parse(const tinyxml2::XMLElement& element)
{
    const char* show = element.Attribute("show_anim_data");
    const char* hide = element.Attribute("hide_anim_data");
    if (!show || !hide)
    {
        base::LogClassF("DialogEffects: an Anim entry needs show_anim_data and hide_anim_data\n");
        return QR_ERROR;
    }
    mShowPath = base::ToWide(show);
    mHidePath = base::ToWide(hide);
    // Only the attribute's presence counts; preload="0" still preloads.
    mPreload = element.Attribute("preload") != nullptr;
    if (!mPreload)
        return QR_OK;
    // A broken animation file is outside input: it must not stop the game. The
    // entry stays, not preloaded, and its dialogs open without animation.
    if (Fetch(mShowPath, mShow) != QR_OK || Fetch(mHidePath, mHide) != QR_OK)
    {
        base::LogClassF(u"DialogEffects: '%s' or '%s' cannot be loaded; not preloaded\n", mShowPath, mHidePath);
        mShow.Reset();
        mHide.Reset();
        mPreload = false;
    }
    return QR_OK;
}

// Effects that fail to initialise, for example an animation with other than one item, are deleted
// and effects stays null.
QRResultEnum DialogAnimEffectsData::CreateEffects(Dialog& dialog, DialogEffects*& effects)
{
    effects = nullptr;
    auto* created = new DialogAnimEffects();
    if (QRResultEnum r = created->InitEffects(&dialog, *this))
    {
        delete created;
        return r;
    }
    effects = created;
    return QR_OK;
}
} // namespace widget
