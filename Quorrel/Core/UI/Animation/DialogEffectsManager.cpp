/*
 * Reads the dialog effects configuration and hands out effects per dialog. The constructor
 * registers a creator per element tag. Load builds one data entry for each child of Data through
 * the creator for its tag, then records the Dialogs mapping from dialog name to entry name.
 * GetEffects follows that mapping when a dialog asks and lets the entry create the effects object.
 * Load stops at the first bad element but keeps entries read before it. A second Load without
 * Clear fails on the first name it already holds.
 */
#include "Quorrel/Core/UI/Animation/DialogEffectsManager.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Resource/ResourceManager.h"
#include "Quorrel/Core/UI/Animation/DialogAnimEffectsData.h"
#include "Quorrel/Core/UI/Dialog.h"

#include <tinyxml2.h>

namespace widget
{
DialogEffectsManager::DialogEffectsManager()
{
    // Load refuses any Data child whose tag is not registered here.
    mCreators["Anim"] = std::make_unique<DialogEffectsDataCreator<DialogAnimEffectsData>>();
}

DialogEffectsManager::~DialogEffectsManager() = default;

std::vector<base::SingletoneBase*> DialogEffectsManager::GetDependencies()
{
    // Preloaded animations are resources: the manager of them must outlive this one.
    return {&resource::ResourceManager::Instance()};
}

void DialogEffectsManager::Clear()
{
    mData.clear();
    mDialogs.clear();
}

const DialogEffectsData* DialogEffectsManager::FindData(const std::string& name) const
{
    auto it = mData.find(name);
    return it == mData.end() ? nullptr : it->second.get();
}

QRResultEnum DialogEffectsManager::Load(const tinyxml2::XMLElement& element)
{
    if (const tinyxml2::XMLElement* data = element.FirstChildElement("Data"))
    {
        for (const tinyxml2::XMLElement* e = data->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            auto creator = mCreators.find(e->Name());
            if (creator == mCreators.end())
            {
                base::LogClassF("DialogEffects: unknown effects kind <%s>\n", e->Name());
                return QR_ERROR;
            }
            const char* name = e->Attribute("name");
            if (!name)
            {
                base::LogClassF("DialogEffects: a <%s> entry has no name\n", e->Name());
                return QR_ERROR;
            }
            // The map takes ownership only once the entry parses and its name is new; otherwise
            // the unique_ptr deletes it.
            std::unique_ptr<DialogEffectsData> entry(creator->second->Create());
            if (QRResultEnum r = entry->Parse(*e))
            {
                base::LogClassF("DialogEffects: entry '%s' cannot be read\n", name);
                return r;
            }
            if (!mData.emplace(name, std::move(entry)).second)
            {
                base::LogClassF("DialogEffects: entry '%s' twice\n", name);
                return QR_ERROR;
            }
        }
    }
    if (const tinyxml2::XMLElement* dialogs = element.FirstChildElement("Dialogs"))
    {
        for (const tinyxml2::XMLElement* e = dialogs->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            const char* effects = e->Attribute("effects");
            if (!effects)
            {
                base::LogClassF("DialogEffects: dialog '%s' names no effects\n", e->Name());
                return QR_ERROR;
            }
            // The element's tag is the dialog name and its effects attribute names the entry.
            // Whether that entry exists is checked only in GetEffects.
            if (!mDialogs.emplace(e->Name(), effects).second)
            {
                base::LogClassF("DialogEffects: dialog '%s' twice\n", e->Name());
                return QR_ERROR;
            }
        }
    }
    return QR_OK;
}

QRResultEnum DialogEffectsManager::GetEffects(Dialog& dialog, DialogEffects*& effects)
{
    effects = nullptr;
    auto mapped = mDialogs.find(dialog.GetName());
    // An unnamed or unmapped dialog gets no effects and no error. A mapping to a missing entry is
    // logged and refused.
    if (dialog.GetName().empty() || mapped == mDialogs.end())
        return QR_OK;
    auto data = mData.find(mapped->second);
    if (data == mData.end())
    {
        base::LogClassF("DialogEffects: dialog '%s' names unknown effects '%s'\n", dialog.GetName(), mapped->second);
        return QR_ERROR;
    }
    return data->second->CreateEffects(dialog, effects);
}
} // namespace widget
