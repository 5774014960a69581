// Dialog effects played from two animation files: the show animation poses
// the dialog's root layer from its start to its end time, then the dialog is
// told it is shown; the hide animation likewise ends in the dialog being
// hidden and the task stopping. A hide asked for while the show runs waits
// for the show's end.
#pragma once

#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/UI/Animation/AnimData.h"
#include "Quorrel/Core/UI/Animation/DialogEffects.h"
#include "Quorrel/Core/UI/Animation/LayerAnim.h"

#include <memory>

namespace widget
{
class DialogAnimEffectsData;

class DialogAnimEffects : public DialogEffects
{
public:
    enum State
    {
        kIdle = 0,
        kShowing = 1,
        kShown = 2,
        kHiding = 3,
        kHidden = 4,
    };

    // Use InitEffects.
    QRResultEnum AttachDialog(Dialog*) override { return QR_ERROR; }
    QRResultEnum Show() override;
    QRResultEnum Hide() override;
    // Also drops the running pose, which points at the dialog's layer.
    QRResultEnum Detach() override;
    // Both animations must have exactly one item.
    QRResultEnum InitEffects(Dialog* dialog, const DialogAnimEffectsData& data);

    int GetState() const { return mState; }
    float GetTime() const { return mTime; }
    bool IsHidePending() const { return mHidePending; }

protected:
    QRResultEnum OnUpdate(float dt) override;

private:
    QRResultEnum Start(const animation::AnimData& anim, State state);

    resource::Handle<animation::AnimData> mShow;
    resource::Handle<animation::AnimData> mHide;
    int mState = kIdle;
    std::unique_ptr<animation::LayerAnim> mAnim;
    float mTime = 0.0f;
    float mEndTime = 0.0f;
    bool mHidePending = false;
};
} // namespace widget
