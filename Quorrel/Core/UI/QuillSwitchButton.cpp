/*
 * Builds an option switch from three stacked pictures: state slots 0 (selected), 1 (unselected)
 * and 2 (hover). ApplyState and SetSelected decide which picture takes hits and where those hits
 * go. OnTick blends the pictures by a hover fade and a selection fade, and scales the control with
 * the hover fade.
 */
#include "Quorrel/Core/UI/QuillSwitchButton.h"

#include "Quorrel/Core/UI/Approach.h"
#include "Quorrel/Core/UI/TrapHitTestListener.h"

#include <cmath>
#include <numbers>

namespace gui
{
QuillSwitchButton::QuillSwitchButton()
{
    widget::Button::SetLayer(this);
    ButtonMediator::Bind(this);
    SetHitTestListener(static_cast<widget::ButtonMediator*>(this));
}

QuillSwitchButton::~QuillSwitchButton()
{
    // Leaves the widget tree while the listener part is still whole.
    if (widget::Widget* parent = widget::Button::GetParent())
        (void)parent->RemoveChild(static_cast<widget::Button*>(this));
    widget::Button::SetListener(nullptr);
}

QRResultEnum QuillSwitchButton::Init(file::ImageContainer* container, const std::u16string& unselected,
                                     const std::u16string& hover, const std::u16string& selected,
                                     const std::u16string& extra)
{
    if (QRResultEnum r = GameControlHelper::Init(container, static_cast<widget::Button*>(this),
                                                 static_cast<widget::ButtonMediator*>(this), this, false))
        return r;
    if (QRResultEnum r = AddStateLayer(0, selected))
        return r;
    // The selected picture always swallows clicks, whatever SetSelected later does to the other
    // two.
    if (mStates[0])
        mStates[0]->SetHitTestListener(GetTrap());
    if (QRResultEnum r = AddStateLayer(1, unselected))
        return r;
    if (QRResultEnum r = AddStateLayer(2, hover))
        return r;
    Place();
    if (!extra.empty())
        if (QRResultEnum r = CreateImageLayer(extra, kModeNoHit))
            return r;
    if (QRResultEnum r = ApplyState(0))
        return r;
    // A zero-length tick sets the starting alphas and scale without moving either fade.
    return OnTick(*this, 0.0f);
}

QRResultEnum QuillSwitchButton::ApplyState(int state)
{
    // Only one of the unselected and hover pictures takes hits: the unselected one in state 0, the
    // hover one otherwise.
    const bool unselectedHits = state == 0;
    if (mStates[1])
        mStates[1]->SetHitTestable(unselectedHits);
    if (mStates[2])
        mStates[2]->SetHitTestable(!unselectedHits);
    return QR_OK;
}

void QuillSwitchButton::SetSelected(bool selected)
{
    mSelected = selected;
    // A selected switch cannot be clicked: its pictures swallow the clicks.
    layer::HitTestListener* listener =
        selected ? static_cast<layer::HitTestListener*>(GetTrap()) : static_cast<widget::ButtonMediator*>(this);
    for (int i : {1, 2})
        if (mStates[i])
            mStates[i]->SetHitTestListener(listener);
}

QRResultEnum QuillSwitchButton::OnTick(widget::Widget&, float dt)
{
    const int state = GetVisualState();
    Approach(mHoverFade, 3.0f * dt, state == 1 || state == 2 ? 1.0f : 0.0f);
    Approach(mSelectionFade, 5.0f * dt, mSelected ? 1.0f : 0.0f);
    const float h = mHoverFade, s = mSelectionFade;
    if (mStates[2])
        mStates[2]->SetAlpha(h * (1.0f - s));
    if (mStates[1])
        mStates[1]->SetAlpha((1.0f - s) * (h > 0.9f ? 1.0f - (h - 0.9f) * 10.0f : 1.0f));
    if (mStates[0])
        mStates[0]->SetAlpha(s < 0.1f ? 10.0f * s : 1.0f);
    // The scale eases from 1.0 at h = 0 through 1.05 at h = 0.5 to 1.1 at h = 1, and the z scale
    // is kept.
    const float scale = 1.0f + 0.1f * (0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * h));
    SetScale(scale, scale, GetScaleZ());
    return QR_OK;
}
} // namespace gui
