// The game's option switch, one of a group: selected, unselected and hover
// pictures from a layout. A selected switch swallows clicks; hovering grows an
// unselected one to 110 %, and selecting cross-fades to the selected picture.
#pragma once

#include "Quorrel/Core/UI/Button.h"
#include "Quorrel/Core/UI/ButtonMediator.h"
#include "Quorrel/Core/UI/GameControl.h"

namespace gui
{
class QuillSwitchButton : public GameControl, public widget::Button, public widget::ButtonMediator
{
public:
    QuillSwitchButton();
    // Leaves the widget tree while the mediator part is still whole.
    ~QuillSwitchButton() override;

    QRResultEnum Init(file::ImageContainer* container, const std::u16string& unselected,
                      const std::u16string& hover, const std::u16string& selected, const std::u16string& extra);
    void SetSelected(bool selected);
    bool IsSelected() const { return mSelected; }

    QRResultEnum OnTick(widget::Widget& widget, float dt) override;
    layer::Layer* GetLayer() const override { return widget::Button::GetLayer(); }

    float GetHoverFade() const { return mHoverFade; }
    float GetSelectionFade() const { return mSelectionFade; }

protected:
    QRResultEnum ApplyState(int state) override;

private:
    bool mSelected = false;
    float mHoverFade = 0.0f;
    float mSelectionFade = 0.0f;
};
} // namespace gui
