// A modal message with an OK button (the "td/data/mm" layout): tells the
// player that the game window does not fit the screen.
#pragma once

#include "Quorrel/Core/UI/ButtonListener.h"
#include "td/Screens/QuillDialog.h"

#include <memory>

namespace gui
{
class QuillButton;
}

class TMessageBox : public QuillDialog, public widget::ButtonListener
{
public:
    static constexpr const char16_t* kLayout = u"td/data/mm";

    TMessageBox();
    ~TMessageBox() override;

    QRResultEnum CreateContent() override;
    QRResultEnum OnButtonClick(widget::Button& button) override;

    gui::QuillButton* GetOkButton() const { return mOk.get(); }

private:
    std::unique_ptr<gui::QuillButton> mOk;
};
