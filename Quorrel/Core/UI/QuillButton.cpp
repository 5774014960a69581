/*
 * A push button that is at once its own layer, its widget and its mediator. Init builds the normal
 * and hover pictures and then enters state 0. ApplyState lets only one of the two pictures take
 * hits: the normal one in state 0, the hover one otherwise. OnTick cross-fades the pictures and
 * shrinks the button from the visual state on each tick.
 */
#include "Quorrel/Core/UI/QuillButton.h"

#include "Quorrel/Core/UI/Approach.h"

#include <cmath>
#include <numbers>

namespace gui
{
QuillButton::QuillButton()
{
    widget::Button::SetLayer(this);
    ButtonMediator::Bind(this);
    // Events for the button as a whole (a held press) reach the mediator.
    SetHitTestListener(static_cast<widget::ButtonMediator*>(this));
}

QuillButton::~QuillButton()
{
    // Leaves the widget tree while the listener part is still whole.
    if (widget::Widget* parent = widget::Button::GetParent())
        (void)parent->RemoveChild(static_cast<widget::Button*>(this));
    widget::Button::SetListener(nullptr);
}

QRResultEnum QuillButton::Init(file::ImageContainer* container, const std::u16string& normal,
                               const std::u16string& hover, const std::u16string& extra)
{
    if (QRResultEnum r = GameControlHelper::Init(container, static_cast<widget::Button*>(this),
                                                 static_cast<widget::ButtonMediator*>(this), this, false))
        return r;
    if (QRResultEnum r = AddStateLayer(0, normal))
        return r;
    if (QRResultEnum r = AddStateLayer(1, hover))
        return r;
    Place();
    if (!extra.empty())
        if (QRResultEnum r = CreateImageLayer(extra, kModeNoHit))
            return r;
    // Starting in state 0 leaves only the normal picture hit-testable.
    return ApplyState(0);
}

QRResultEnum QuillButton::ApplyState(int state)
{
    const bool normalHits = state == 0;
    if (mStates[0])
        mStates[0]->SetHitTestable(normalHits);
    if (mStates[1])
        mStates[1]->SetHitTestable(!normalHits);
    return QR_OK;
}

QRResultEnum QuillButton::OnTick(widget::Widget&, float dt)
{
    const int state = GetVisualState();
    // The hover fade moves towards 1 in visual states 1 and 2 and towards 0 otherwise, in steps of
    // 3·dt. The press fade follows state 2 in steps of 5·dt.
    Approach(mHoverFade, 3.0f * dt, state == 1 || state == 2 ? 1.0f : 0.0f);
    Approach(mPressFade, 5.0f * dt, state == 2 ? 1.0f : 0.0f);
    if (mStates[1])
        mStates[1]->SetAlpha(mHoverFade);
    if (mStates[0])
        mStates[0]->SetAlpha(mHoverFade > 0.9f ? 1.0f - (mHoverFade - 0.9f) * 10.0f : 1.0f);
    // Cosine-eased shrink: a press fade of 0 gives scale 1, 0.5 gives 0.975 and 1 gives 0.95.
    const float scale = 1.0f - 0.05f * (0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * mPressFade));
    SetScale(scale, scale, GetScaleZ());
    return QR_OK;
}
} // namespace gui
