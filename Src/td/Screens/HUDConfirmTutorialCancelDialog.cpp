#include "td/Screens/HUDConfirmTutorialCancelDialog.h"

#include "td/Screens/ScreenNames.h"
#include "td/Screens/TDMap.h"

HUDConfirmTutorialCancelDialog::HUDConfirmTutorialCancelDialog(TDMap& map, std::u16string title, std::u16string text,
                                                               std::function<void(bool)> answered)
    : HUDModalDialog(map, std::move(title), std::move(text)), mAnswered(std::move(answered))
{
    // The question must always be answerable: while the modal windows bring no
    // buttons of their own, it uses the tutorial's question layout.
    if (buttons.empty() && labelledButtons.empty())
        loadLabelledLayout(kQuestionLayout);
    if (!font)
        font = loadFont(screen_names::kFontButton);
    if (!captionFont)
        captionFont = loadFont(screen_names::kFontMain);
}

std::u16string HUDConfirmTutorialCancelDialog::clickedName(float x, float y)
{
    std::u16string name = HUDModalDialog::clickedName(x, y);
    if (!alive || !mAnswered)
        return name;
    if (name == screen_names::kOk)
        mAnswered(true);
    else if (name == screen_names::kCancel)
    {
        alive = false;
        map.screenState = map.messageReturnState;
        mAnswered(false);
    }
    else
        return name;
    mAnswered = nullptr;
    return name;
}
