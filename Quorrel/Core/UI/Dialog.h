// A frame that can play a show effect when it joins the frame stack and a hide
// effect before it leaves it. The effects are looked up by the dialog's name
// in the DialogEffectsManager when the dialog is attached to a manager; a
// dialog without effects, or whose effects cannot be made (logged), is shown
// at once and closes at once. The dialog
// listens to its own widget and to the hit tests of its root layer, and
// routes the frame stack's mouse events into its layer tree.
#pragma once

#include "Quorrel/Core/UI/Frame.h"
#include "Quorrel/Core/UI/Layer.h"
#include "Quorrel/Core/UI/WidgetHitTestListener.h"
#include "Quorrel/Core/UI/WidgetListener.h"

#include <string>

namespace widget
{
class DialogEffects;

class Dialog : public Frame, public WidgetListener, public WidgetHitTestListener
{
public:
    explicit Dialog(std::string name = {});
    // Detaches running effects.
    ~Dialog() override;

    int TypeTag() const override;
    layer::Layer* GetLayer() const override { return Widget::GetLayer(); }

    // The show effect ended (or there was none).
    virtual QRResultEnum OnShown() { return QR_OK; }
    // The hide effect ended: the dialog leaves its manager (deferred), deleted
    // when the close asked for it.
    virtual QRResultEnum OnHidden();
    virtual QRResultEnum Close(bool deleteOnClose);
    // Replaces the effects: the old ones are detached; new ones join the frame
    // manager's tasks and start the show effect, none shows the dialog at once.
    virtual QRResultEnum SetEffects(DialogEffects* effects);

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    DialogEffects* GetEffects() const { return mEffects; }
    // Called by the effects object when it goes away.
    void ForgetEffects(const DialogEffects* effects)
    {
        if (mEffects == effects)
            mEffects = nullptr;
    }
    bool GetDeleteOnClose() const { return mDeleteOnClose; }

    QRResultEnum OnAttachedToManager(Widget& widget, FrameManager& manager) override;
    QRResultEnum OnDetachedFromManager(Widget& widget, FrameManager& manager) override;
    // Mouse events go into the layer tree; a modal dialog takes every one.
    bool HandleInput(const InputEvent& event) override;

    layer::Layer& GetRoot() { return mRoot; }

private:
    QRResultEnum DetachEffects();

    std::string mName;
    DialogEffects* mEffects = nullptr;
    bool mDeleteOnClose = false;
    layer::Layer mRoot;
};
} // namespace widget
