// A top-level window of the widget tree (a screen, a board, a dialog), stacked
// by the FrameManager. A frame belongs to itself; its kind is 0 normal,
// 1 raised, 2 modal.
#pragma once

#include "Quorrel/Core/Base/MathRect.h"
#include "Quorrel/Core/UI/InputEvent.h"
#include "Quorrel/Core/UI/PointerState.h"
#include "Quorrel/Core/UI/Widget.h"

namespace widget
{
class FrameManager;

class Frame : public Widget
{
public:
    enum Kind
    {
        kNormal = 0,
        kRaised = 1,
        kModal = 2,
    };

    Frame() { mFrame = this; }
    // A frame deleted while still stacked leaves its manager without a word,
    // so that the manager never keeps a pointer to it.
    ~Frame() override;

    virtual QRResultEnum OnActivated() { return QR_OK; }
    virtual QRResultEnum OnDeactivated() { return QR_OK; }
    // Builds a dialog's content before the dialog is added.
    virtual QRResultEnum CreateContent() { return QR_OK; }
    // Run once when the frame becomes the application's root, after it got its rectangle.
    virtual QRResultEnum Load() { return QR_OK; }
    // An input event offered from the top of the stack down; true stops the offer.
    virtual bool HandleInput(const InputEvent& /*event*/) { return false; }

    FrameManager* GetManager() const { return mManager; }
    int GetKind() const { return mKind; }
    bool IsActive() const { return mActive; }
    const math::Rect& GetRect() const { return mRect; }
    void SetRect(const math::Rect& rect) { mRect = rect; }
    // The pointer over this frame's widgets (routed by widget::RouteMouse).
    PointerState& GetPointerState() { return mPointer; }

private:
    friend class FrameManager;

    FrameManager* mManager = nullptr;
    int mKind = kNormal;
    bool mActive = false;
    math::Rect mRect;
    PointerState mPointer;
};
} // namespace widget
