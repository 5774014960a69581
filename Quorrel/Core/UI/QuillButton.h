// The game's push button: a normal and a hover picture from a layout that
// cross-fade as the pointer comes and goes, an optional extra picture (a
// shadow) below them, and a small shrink while the button is held down.
#pragma once

#include "Quorrel/Core/UI/Button.h"
#include "Quorrel/Core/UI/ButtonMediator.h"
#include "Quorrel/Core/UI/GameControl.h"

namespace gui
{
class QuillButton : public GameControl, public widget::Button, public widget::ButtonMediator
{
public:
    QuillButton();
    // Leaves the widget tree while the mediator part is still whole.
    ~QuillButton() override;

    // An empty extra name adds no extra picture.
    QRResultEnum Init(file::ImageContainer* container, const std::u16string& normal, const std::u16string& hover,
                      const std::u16string& extra);

    QRResultEnum OnTick(widget::Widget& widget, float dt) override;
    layer::Layer* GetLayer() const override { return widget::Button::GetLayer(); }

    float GetHoverFade() const { return mHoverFade; }
    float GetPressFade() const { return mPressFade; }

protected:
    QRResultEnum ApplyState(int state) override;

private:
    float mHoverFade = 0.0f;
    float mPressFade = 0.0f;
};
} // namespace gui
