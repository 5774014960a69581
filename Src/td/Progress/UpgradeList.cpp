/*
 * Reads the upgrade definitions from XML into a list kept in file order. ReadUpgrade turns one
 * "upgrade" element into an UpgradeDef with its unlock point, its target record ids and its ladder
 * of steps; Parse runs it over every "upgrade" child of the root, and Load feeds Parse the text of
 * a file. The list only grows: nothing clears it, so a second Load appends after the first.
 */
#include "td/Progress/UpgradeList.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/Base/Utf.h"
#include "Quorrel/Core/File/ReadTextFile.h"

#include <tinyxml2.h>

namespace
{
// Missing attributes read as 0 (tinyxml2's default) and a missing icon as an empty name, so a
// sparse element still gives a usable definition.
std::unique_ptr<UpgradeDef> ReadUpgrade(const tinyxml2::XMLElement& element)
{
    auto upgrade = std::make_unique<UpgradeDef>();
    upgrade->id = element.IntAttribute("id");
    upgrade->section = element.IntAttribute("section");
    const char* icon = element.Attribute("icon");
    upgrade->icon = base::ToWide(icon ? icon : "");
    if (const tinyxml2::XMLElement* unlock = element.FirstChildElement("unlock"))
    {
        upgrade->unlockEpisode = unlock->IntAttribute("episode");
        upgrade->unlockLevel = unlock->IntAttribute("level");
    }
    if (const tinyxml2::XMLElement* targets = element.FirstChildElement("targets"))
    {
        for (const tinyxml2::XMLElement* target = targets->FirstChildElement("target"); target;
             target = target->NextSiblingElement("target"))
            upgrade->targets.push_back(target->IntAttribute("id"));
    }
    if (const tinyxml2::XMLElement* steps = element.FirstChildElement("steps"))
    {
        // The order of "step" elements is the ladder order: the first one becomes index 0, the
        // index a stored upgrade level points at.
        for (const tinyxml2::XMLElement* stepElement = steps->FirstChildElement("step"); stepElement;
             stepElement = stepElement->NextSiblingElement("step"))
        {
            auto step = std::make_unique<UpgradeStep>();
            step->goldCost = stepElement->IntAttribute("cost_g");
            step->gemCost = stepElement->IntAttribute("cost_r");
            if (const tinyxml2::XMLElement* attributes = stepElement->FirstChildElement("attributes"))
            {
                step->attributes = std::make_unique<AttributeSet>();
                // Every child element counts as an effect, whatever its tag; its "value" is stored
                // both as a float (0 when it does not parse) and as raw text.
                for (const tinyxml2::XMLElement* effect = attributes->FirstChildElement(); effect;
                     effect = effect->NextSiblingElement())
                {
                    const char* name = effect->Attribute("name");
                    const char* text = effect->Attribute("value");
                    step->attributes->set(name ? name : "", effect->FloatAttribute("value", 0.0f), text ? text : "");
                }
            }
            upgrade->steps.push_back(std::move(step));
        }
    }
    return upgrade;
}
} // namespace

UpgradeList::UpgradeList(const std::u16string& path)
{
    // A constructor cannot return the result, so a failed load is dropped here and the list simply
    // stays empty.
    QRIgnore(Load(path)); // a list that does not load stays empty; Load says why
}

QRResultEnum UpgradeList::Load(const std::u16string& path)
{
    const std::string text = file::ReadTextFile(path);
    // An empty file is handled the same way as a missing one, because ReadTextFile gives an empty
    // string in both cases.
    if (text.empty())
    {
        base::LogClassF("%s: missing or empty, no upgrades\n", path);
        return QR_ERROR;
    }
    if (Parse(text) != QR_OK)
    {
        base::LogClassF("%s: not an upgrade list, no upgrades\n", path);
        return QR_ERROR;
    }
    return QR_OK;
}

QRResultEnum UpgradeList::Parse(std::string_view text)
{
    tinyxml2::XMLDocument document;
    // Every failure return comes before the first push_back, so a rejected text adds nothing,
    // while an accepted root with no "upgrade" children is still QR_OK.
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return QR_ERROR;
    const tinyxml2::XMLElement* root = document.FirstChildElement("upgrades");
    if (!root)
        return QR_ERROR;
    for (const tinyxml2::XMLElement* upgrade = root->FirstChildElement("upgrade"); upgrade;
         upgrade = upgrade->NextSiblingElement("upgrade"))
        mUpgrades.push_back(ReadUpgrade(*upgrade));
    return QR_OK;
}

const UpgradeDef* UpgradeList::findUpgrade(int id) const
{
    // A linear scan is used, so when two definitions share an id, the earlier one in the file
    // wins.
    for (const auto& upgrade : mUpgrades)
        if (upgrade->id == id)
            return upgrade.get();
    return nullptr;
}

std::vector<int> UpgradeList::ids() const
{
    // Duplicate ids are kept as they appear, one entry for each definition.
    std::vector<int> result;
    result.reserve(mUpgrades.size());
    for (const auto& upgrade : mUpgrades)
        result.push_back(upgrade->id);
    return result;
}
