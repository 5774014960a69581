/*
 * Plays a dialog's show and hide animations on its root layer. InitEffects takes the two
 * animations from the configured data. Show and Hide go through Start, which builds a LayerAnim
 * from the animation's first item and poses it at the start time. OnUpdate then advances the time
 * each frame up to the end time. At the end of a show the dialog hears OnShown and any pending
 * hide starts; at the end of a hide the task stops and the dialog hears OnHidden.
 */
#include "Quorrel/Core/UI/Animation/DialogAnimEffects.h"

#include "Quorrel/Core/UI/Animation/DialogAnimEffectsData.h"
#include "Quorrel/Core/UI/Dialog.h"

namespace widget
{
QRResultEnum DialogAnimEffects::InitEffects(Dialog* dialog, const DialogAnimEffectsData& data)
{
    mDialog = dialog;
    // Preloaded handles are shared from the data; otherwise both animations are fetched now, and
    // loaded if nobody has loaded them yet.
    if (data.mPreload)
    {
        mShow = data.mShow;
        mHide = data.mHide;
    }
    else
    {
        if (QRResultEnum r = DialogAnimEffectsData::Fetch(data.mShowPath, mShow))
            return r;
        if (QRResultEnum r = DialogAnimEffectsData::Fetch(data.mHidePath, mHide))
            return r;
    }
    if (!mShow || mShow->GetItems().size() != 1 || !mHide || mHide->GetItems().size() != 1)
        return QR_ERROR;
    return QR_OK;
}

QRResultEnum DialogAnimEffects::Start(const animation::AnimData& anim, State state)
{
    if (anim.GetItems().empty() || !mDialog || !mDialog->GetLayer())
        return QR_ERROR;
    mAnim = std::make_unique<animation::LayerAnim>(*mDialog->GetLayer(), *anim.GetItems()[0]);
    mTime = anim.GetStartTime();
    mEndTime = anim.GetEndTime();
    // The first frame drawn already shows the first pose.
    if (QRResultEnum r = mAnim->Apply(mTime))
        return r;
    mState = state;
    return QR_OK;
}

QRResultEnum DialogAnimEffects::Show()
{
    if (!mShow)
        return QR_ERROR;
    return Start(*mShow, kShowing);
}

QRResultEnum DialogAnimEffects::Hide()
{
    // A hide asked for during a show is only recorded; OnUpdate starts it when the show ends.
    if (mState == kShowing)
    {
        mHidePending = true;
        return QR_OK;
    }
    if (!mHide)
        return QR_ERROR;
    return Start(*mHide, kHiding);
}

QRResultEnum DialogAnimEffects::Detach()
{
    mAnim.reset();
    if (mState == kShowing || mState == kHiding)
        mState = kIdle;
    return DialogEffects::Detach();
}

QRResultEnum DialogAnimEffects::OnUpdate(float dt)
{
    if (mState != kShowing && mState != kHiding)
        return QR_OK;
    mTime += dt;
    // Clamped so the last pose is taken exactly at the end time: with end 1.0, time 0.9 and dt
    // 0.2, the pose is taken at 1.0, not 1.1.
    const bool finished = mEndTime <= mTime;
    if (finished)
        mTime = mEndTime;
    if (mAnim)
        if (QRResultEnum r = mAnim->Apply(mTime))
            return r;
    if (!finished)
        return QR_OK;

    // The pose is dropped once finished; a pending hide builds a new one in Start.
    mAnim.reset();
    if (mState == kShowing)
    {
        mState = kShown;
        if (mDialog)
            if (QRResultEnum r = mDialog->OnShown())
                return r;
        if (mHidePending)
        {
            mHidePending = false;
            return Hide();
        }
        return QR_OK;
    }
    mState = kHidden;
    Dialog* dialog = mDialog;
    // Stopped before the dialog hears of it: OnHidden may detach these effects.
    Stop();
    if (dialog)
        return dialog->OnHidden();
    return QR_OK;
}
} // namespace widget
