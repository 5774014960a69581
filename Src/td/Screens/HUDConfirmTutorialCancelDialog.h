// The question the tutorial's skip button asks: "ok" switches the tutorial off for
// the profile, "cancel" puts the current hint back.
#pragma once

#include "td/Screens/HUDModalDialog.h"

#include <functional>

class HUDConfirmTutorialCancelDialog : public HUDModalDialog
{
public:
    static constexpr const char16_t* kQuestionLayout = u"td/data/tutorial/question";

    HUDConfirmTutorialCancelDialog(TDMap& map, std::u16string title, std::u16string text,
                                   std::function<void(bool)> answered);

    // Answers the tutorial before the dispatcher closes the window on "ok"; on
    // "cancel" the window closes itself and gives the screen state back.
    std::u16string clickedName(float x, float y) override;

private:
    std::function<void(bool)> mAnswered;
};
