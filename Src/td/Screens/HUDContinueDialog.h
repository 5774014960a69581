// The question a click on a saved level's plate asks: "Continue" (the OK button)
// goes on from the save, "Start again" (the cancel button) drops it; Escape closes
// the question and the level list stays.
#pragma once

#include "td/Screens/HUDModalDialog.h"

#include <functional>

class HUDContinueDialog : public HUDModalDialog
{
public:
    enum class Answer
    {
        Continue,
        StartAgain,
        Stay,
    };

    HUDContinueDialog(TDMap& map, std::function<void(Answer)> answered);

    void onOk() override { answer(Answer::Continue); }
    void onCancel() override { answer(Answer::StartAgain); }
    void keyPressed(int key) override;

private:
    void answer(Answer answer);

    std::function<void(Answer)> mAnswered;
};
