// Which dialog gets which show and hide effects: reads the "DialogEffects"
// element of the game configuration ("Data" entries by tag and name,
// "Dialogs" entries mapping a dialog name to a data name) and creates the
// effects for a dialog when the dialog joins a frame manager.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/UI/Animation/DialogEffectsData.h"

#include <map>
#include <memory>
#include <string>

namespace widget
{
class DialogEffectsManager : public base::Singletone<DialogEffectsManager>
{
public:
    // Registers the "Anim" creator.
    DialogEffectsManager();
    ~DialogEffectsManager() override;
    std::vector<base::SingletoneBase*> GetDependencies() override;

    QRResultEnum Load(const tinyxml2::XMLElement& element);
    // No effects (and QR_OK) for a dialog whose name is not configured.
    QRResultEnum GetEffects(Dialog& dialog, DialogEffects*& effects);
    // Forgets every entry (tests, a reload).
    void Clear();

    const DialogEffectsData* FindData(const std::string& name) const;

private:
    std::map<std::string, std::unique_ptr<DialogEffectsDataCreatorBase>> mCreators;
    std::map<std::string, std::unique_ptr<DialogEffectsData>> mData;
    std::map<std::string, std::string> mDialogs;
};
} // namespace widget
