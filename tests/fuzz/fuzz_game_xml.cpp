// Feeds arbitrary bytes as "data/game.xml" the way the game start reads it: the document,
// then its "Game/DialogEffects" element into the dialog effects table. Whatever came in,
// the table either loads or refuses with an error, every loaded entry can be found by
// name, and a clear leaves it empty for the next input.
#include "Quorrel/Core/UI/Animation/DialogEffectsManager.h"

#include <tinyxml2.h>

#include <cstdint>
#include <string>

namespace
{
void Check(bool condition)
{
    if (!condition)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    tinyxml2::XMLDocument document;
    if (document.Parse(reinterpret_cast<const char*>(data), size) != tinyxml2::XML_SUCCESS)
        return 0;
    const tinyxml2::XMLElement* root = document.FirstChildElement("Game");
    const tinyxml2::XMLElement* effects = root ? root->FirstChildElement("DialogEffects") : nullptr;
    if (!effects)
        return 0;
    widget::DialogEffectsManager& manager = widget::DialogEffectsManager::Instance();
    manager.Clear();
    if (manager.Load(*effects) == QR_OK)
        if (const tinyxml2::XMLElement* list = effects->FirstChildElement("Data"))
            for (const tinyxml2::XMLElement* e = list->FirstChildElement(); e; e = e->NextSiblingElement())
                Check(manager.FindData(e->Attribute("name")) != nullptr);
    manager.Clear();
    Check(manager.FindData("pop") == nullptr);
    return 0;
}
