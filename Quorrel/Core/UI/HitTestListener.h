// Receives the mouse events that hit a layer (or a descendant without a
// listener of its own). The bubbled handlers are called on ancestors whose
// bubble mask selects the event kind, after the receiving listener.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/UI/HitTestParam.h"

#include <cstdint>

namespace layer
{
class HitTestListener
{
public:
    enum BubbleBits : uint32_t
    {
        kBubbleDown = 1,
        kBubbleUp = 2,
        kBubbleMove = 8,
        kBubbleDrag = 0x10,
        kBubbleWheel = 0x20,
    };
    static uint32_t BitOf(MouseEventKind kind)
    {
        switch (kind)
        {
        case MouseEventKind::Down:
            return kBubbleDown;
        case MouseEventKind::Up:
            return kBubbleUp;
        case MouseEventKind::Move:
            return kBubbleMove;
        case MouseEventKind::Drag:
            return kBubbleDrag;
        case MouseEventKind::Wheel:
            return kBubbleWheel;
        }
        return 0;
    }

    virtual ~HitTestListener() = default;

    // A handler may set param.state (see HitTestState); a non-zero result ends
    // the hit test and reaches its caller.
    virtual QRResultEnum OnMouseDown(HitTestParam&, int /*button*/) { return QR_OK; }
    virtual QRResultEnum OnMouseUp(HitTestParam&, int /*button*/) { return QR_OK; }
    // Not called by the framework.
    virtual QRResultEnum OnMouseOther(HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnMouseMove(HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnMouseDrag(HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnMouseWheel(HitTestParam&, int /*delta*/) { return QR_OK; }

    virtual QRResultEnum OnBubbledMouseDown(HitTestParam&, int /*button*/) { return QR_OK; }
    virtual QRResultEnum OnBubbledMouseUp(HitTestParam&, int /*button*/) { return QR_OK; }
    virtual QRResultEnum OnBubbledMouseOther(HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnBubbledMouseMove(HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnBubbledMouseDrag(HitTestParam&) { return QR_OK; }
    virtual QRResultEnum OnBubbledMouseWheel(HitTestParam&, int /*delta*/) { return QR_OK; }

    // Calls the handler of the event's kind (bubbled or not).
    QRResultEnum Dispatch(HitTestParam& param)
    {
        mEvent = &param;
        QRResultEnum r = QR_OK;
        const MouseEvent& e = param.event;
        switch (e.kind)
        {
        case MouseEventKind::Down:
            r = param.bubbled ? OnBubbledMouseDown(param, e.button) : OnMouseDown(param, e.button);
            break;
        case MouseEventKind::Up:
            r = param.bubbled ? OnBubbledMouseUp(param, e.button) : OnMouseUp(param, e.button);
            break;
        case MouseEventKind::Move:
            r = param.bubbled ? OnBubbledMouseMove(param) : OnMouseMove(param);
            break;
        case MouseEventKind::Drag:
            r = param.bubbled ? OnBubbledMouseDrag(param) : OnMouseDrag(param);
            break;
        case MouseEventKind::Wheel:
            r = param.bubbled ? OnBubbledMouseWheel(param, e.wheelDelta) : OnMouseWheel(param, e.wheelDelta);
            break;
        }
        mEvent = nullptr;
        return r;
    }

    // The delivery in progress (null outside one).
    HitTestParam* mEvent = nullptr;
    // Which bubbled events this listener wants (BubbleBits).
    uint32_t mBubbleMask = 0;
};
} // namespace layer
