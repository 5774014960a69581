/*
 * Ties a frame to its show and hide effects. Attaching to a manager fetches the effects by name
 * and starts the show effect, or calls OnShown at once. Close starts the hide effect or goes
 * straight to OnHidden, which asks the manager to remove the dialog on its next update. Mouse
 * events are routed into the dialog's own root layer.
 */
#include "Quorrel/Core/UI/Dialog.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "Quorrel/Core/UI/Animation/DialogEffects.h"
#include "Quorrel/Core/UI/Animation/DialogEffectsManager.h"
#include "Quorrel/Core/UI/FrameManager.h"
#include "Quorrel/Core/UI/WidgetInput.h"

namespace widget
{
Dialog::Dialog(std::string name) : mName(std::move(name))
{
    SetLayer(&mRoot);
    SetListener(this);
    SetWidget(this);
    mRoot.SetHitTestListener(this);
}

Dialog::~Dialog()
{
    (void)DetachEffects();
    // The children's layers may sit in the root; they are not owned by it.
    while (!mRoot.GetChildren().empty())
        mRoot.RemoveChild(mRoot.GetChildren().back());
}

int Dialog::TypeTag() const
{
    static const int tag = NewTypeTag();
    return tag;
}

QRResultEnum Dialog::DetachEffects()
{
    // The member is cleared before Detach, so nothing reached through the dialog during Detach
    // sees the old effects.
    DialogEffects* effects = mEffects;
    mEffects = nullptr;
    return effects ? effects->Detach() : QR_OK;
}

QRResultEnum Dialog::OnHidden()
{
    if (FrameManager* manager = GetManager())
        return manager->RemoveFrame(this, mDeleteOnClose, true);
    return QR_OK;
}

QRResultEnum Dialog::Close(bool deleteOnClose)
{
    // Stored now because OnHidden, which reads it, may run only when the hide effect ends.
    mDeleteOnClose = deleteOnClose;
    if (mEffects)
        return mEffects->Hide();
    return OnHidden();
}

QRResultEnum Dialog::SetEffects(DialogEffects* effects)
{
    if (QRResultEnum r = DetachEffects())
        return r;
    mEffects = effects;
    if (!effects)
        return OnShown();
    // The effects join the manager's children only when there is a manager; Show is called either
    // way.
    if (FrameManager* manager = GetManager())
        if (manager->AddChild(effects))
            effects->SetHasParent();
    return effects->Show();
}

QRResultEnum Dialog::OnAttachedToManager(Widget& widget, FrameManager&)
{
    // Attach and detach notices can concern other widgets; only the dialog's own counts.
    if (&widget != this)
        return QR_OK;
    DialogEffects* effects = nullptr;
    if (DialogEffectsManager::Instance().GetEffects(*this, effects) != QR_OK)
    {
        // Broken or missing effects must not leave the dialog hidden or unusable.
        base::LogClassF("Dialog '%s' opens without its effects\n", mName);
        effects = nullptr;
    }
    return SetEffects(effects);
}

QRResultEnum Dialog::OnDetachedFromManager(Widget& widget, FrameManager&)
{
    if (&widget != this)
        return QR_OK;
    // A reattached dialog starts from a default pointer state.
    GetPointerState() = PointerState();
    return DetachEffects();
}

bool Dialog::HandleInput(const InputEvent& event)
{
    if (!event.IsMouse())
        return false;
    const bool handled = RouteMouse(*this, mRoot, event);
    // A modal dialog reports every mouse event handled, even off its layers, so frames below never
    // get it.
    return handled || GetKind() == kModal;
}
} // namespace widget
