/*
 * Keeps the frame stack bottom to top in three bands: normal, raised, modal. Adds and removes
 * happen at once or are queued and applied after the next update's ticks, adds before removes.
 * Applying them attaches or detaches the frame and keeps the active, hovered and overlay pointers
 * in step. Key events go to the active frame; mouse events go from the top down until one is
 * handled or a modal frame is passed. Removed frames are deleted directly or through the
 * deferred-delete manager.
 */
#include "Quorrel/Core/UI/FrameManager.h"

#include "Quorrel/Core/Base/DeferredDeleteManager.h"
#include "Quorrel/Core/UI/Frame.h"

#include <algorithm>

namespace widget
{
FrameManager::FrameManager(base::DeferredDeleteManager* deleter)
    : base::Task(false, false, false, false), mDeleter(deleter)
{
}

FrameManager::~FrameManager()
{
    // Frames are unstacked without being deleted.
    RemoveAll(false);
    // The dialogs' effects are this task's only children: stopped above, they
    // would be deleted by the next update, which will not come.
    DeleteAutoDeleteChildren();
}

bool FrameManager::Contains(const Frame* frame) const
{
    return std::find(mFrames.begin(), mFrames.end(), frame) != mFrames.end();
}

QRResultEnum FrameManager::AddFrame(Frame* frame, bool raised, bool activate, bool deferred)
{
    if (!frame)
        return QR_ERROR;
    // A raised frame goes below the modal band; a normal frame goes below every non-normal frame.
    const PendingAdd add{frame, raised ? Frame::kRaised : Frame::kNormal, activate};
    if (deferred)
    {
        // A deferred request is checked only when applied, so a duplicate add fails at the next
        // update.
        mPendingAdds.push_back(add);
        return QR_OK;
    }
    return ApplyAdd(add);
}

QRResultEnum FrameManager::AddModal(Frame* frame, bool deferred)
{
    if (!frame)
        return QR_ERROR;
    const PendingAdd add{frame, Frame::kModal, true};
    if (deferred)
    {
        mPendingAdds.push_back(add);
        return QR_OK;
    }
    return ApplyAdd(add);
}

QRResultEnum FrameManager::RemoveFrame(Frame* frame, bool deleteIt, bool deferred)
{
    // A null or unknown frame is not found by ApplyRemove and gives an error.
    const PendingRemove remove{frame, deleteIt};
    if (deferred)
    {
        mPendingRemoves.push_back(remove);
        return QR_OK;
    }
    return ApplyRemove(remove);
}

void FrameManager::RemoveAll(bool deleteThem)
{
    // Queued requests are dropped first so none applies to a frame that is going away.
    mPendingAdds.clear();
    mPendingRemoves.clear();
    // Teardown: every frame goes, whatever a frame says on the way.
    while (!mFrames.empty())
        QRIgnore(ApplyRemove({mFrames.back(), deleteThem}));
}

void FrameManager::Forget(Frame* frame)
{
    // Forget runs no handlers. It drops the frame from the stack, both queues and the active,
    // hovered and overlay pointers.
    mFrames.erase(std::remove(mFrames.begin(), mFrames.end(), frame), mFrames.end());
    std::erase_if(mPendingAdds, [frame](const PendingAdd& add) { return add.frame == frame; });
    std::erase_if(mPendingRemoves, [frame](const PendingRemove& remove) { return remove.frame == frame; });
    if (mActive == frame)
        mActive = nullptr;
    if (mHovered == frame)
        mHovered = nullptr;
    if (mOverlay == frame)
        mOverlay = nullptr;
    frame->mManager = nullptr;
}

QRResultEnum FrameManager::OnUpdate(float dt)
{
    QRResultEnum result = QR_OK;
    // Ticking stops at the first error, and the overlay ticks after the stack.
    for (size_t i = 0; i < mFrames.size() && result == QR_OK; ++i)
        result = mFrames[i]->Tick(dt);
    if (result == QR_OK && mOverlay)
        result = mOverlay->Tick(dt);

    // Requests made while applying (an attach handler adding a frame) wait for the next update.
    std::vector<PendingAdd> adds;
    // Every queued request is applied even after an error; the first error is the one returned.
    adds.swap(mPendingAdds);
    for (const PendingAdd& add : adds)
        if (QRResultEnum r = ApplyAdd(add); r && !result)
            result = r;
    std::vector<PendingRemove> removes;
    // Removes run after adds, so an add and a remove of one frame queued together leave it
    // removed.
    removes.swap(mPendingRemoves);
    for (const PendingRemove& remove : removes)
        if (QRResultEnum r = ApplyRemove(remove); r && !result)
            result = r;
    return result;
}

QRResultEnum FrameManager::ApplyAdd(const PendingAdd& add)
{
    Frame* frame = add.frame;
    // A frame already stacked here, or held by any manager, is refused.
    if (Contains(frame) || frame->mManager)
        return QR_ERROR;

    // Example: in [N1, N2, R1, M1] a new raised frame lands before M1 and a new normal frame
    // before R1; modal frames go on top.
    auto position = mFrames.end();
    if (add.kind == Frame::kRaised)
        position = std::find_if(mFrames.begin(), mFrames.end(),
                                [](const Frame* f) { return f->mKind == Frame::kModal; });
    else if (add.kind == Frame::kNormal)
        position = std::find_if(mFrames.begin(), mFrames.end(),
                                [](const Frame* f) { return f->mKind != Frame::kNormal; });
    mFrames.insert(position, frame);
    // Kind and manager are set before the attach handlers run. If attaching fails, the frame stays
    // stacked and is not activated.
    frame->mKind = add.kind;
    frame->mManager = this;
    if (QRResultEnum r = frame->AttachToManager(*this))
        return r;
    if (add.activate && mActive != frame)
        return Activate(frame);
    return QR_OK;
}

QRResultEnum FrameManager::BringForward(Frame* frame)
{
    auto it = std::find(mFrames.begin(), mFrames.end(), frame);
    if (it == mFrames.end())
        return QR_ERROR;
    mFrames.erase(it);
    const int kind = frame->mKind;
    // The frame returns to the top of its own band. For example, N1 in [N1, N2, R1] moves to give
    // [N2, N1, R1].
    mFrames.insert(std::find_if(mFrames.begin(), mFrames.end(), [kind](const Frame* f) { return f->mKind > kind; }),
                   frame);
    // An already active frame does not get OnActivated again.
    return mActive == frame ? QR_OK : Activate(frame);
}

QRResultEnum FrameManager::Activate(Frame* frame)
{
    if (Frame* old = mActive)
    {
        // The old frame is marked inactive before its handler runs. If OnDeactivated fails, no
        // frame is active and the new one is not activated.
        mActive = nullptr;
        old->mActive = false;
        if (QRResultEnum r = old->OnDeactivated())
            return r;
    }
    mActive = frame;
    frame->mActive = true;
    return frame->OnActivated();
}

QRResultEnum FrameManager::ApplyRemove(const PendingRemove& remove)
{
    Frame* frame = remove.frame;
    auto it = std::find(mFrames.begin(), mFrames.end(), frame);
    if (it == mFrames.end())
        return QR_ERROR;
    // Handlers run with the frame already off the stack.
    mFrames.erase(it);

    QRResultEnum result = QR_OK;
    if (mActive == frame)
    {
        mActive = nullptr;
        frame->mActive = false;
        // Removing the active frame activates no other frame.
        result = frame->OnDeactivated();
    }
    if (mHovered == frame)
        mHovered = nullptr;
    if (mOverlay == frame)
        mOverlay = nullptr;
    // Detach runs even after a failed deactivation; the first error wins.
    if (QRResultEnum r = frame->DetachFromManager(*this); r && !result)
        result = r;
    frame->mManager = nullptr;

    if (remove.deleteIt)
    {
        // The frame goes through the deferred-delete manager when one was given, otherwise it is
        // deleted at once.
        if (mDeleter)
            mDeleter->Queue(frame);
        else
            delete frame;
    }
    return result;
}

void FrameManager::Draw(render::Graphics& graphics)
{
    for (Frame* frame : mFrames)
        frame->Draw(graphics);
    if (mOverlay)
        mOverlay->Draw(graphics);
}

bool FrameManager::Dispatch(const InputEvent& event)
{
    // Non-mouse events go only to the active frame; with none they are unhandled.
    if (!event.IsMouse())
        return mActive && mActive->HandleInput(event);
    if (event.kind != InputEvent::Kind::MouseLeave)
    {
        // MouseLeave leaves the remembered pointer alone, so ReplayPointer repeats the last real
        // position.
        mLastPointer = event.pos;
        mHasPointer = true;
        // Pressed state decides whether a replay is sent as a drag or a move.
        if (event.kind == InputEvent::Kind::MouseDown)
            mPointerHeld = true;
        else if (event.kind == InputEvent::Kind::MouseUp)
            mPointerHeld = false;
    }

    // A copy: a handler may ask for frames to be added or removed (deferred),
    // but the offer goes to the stack as it was when the event arrived.
    const std::vector<Frame*> frames = mFrames;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    {
        Frame* frame = *it;
        if (frame->HandleInput(event))
        {
            // Only move and drag set the hovered frame; a frame that declines passes the event
            // down.
            if (event.kind == InputEvent::Kind::MouseMove || event.kind == InputEvent::Kind::MouseDrag)
                mHovered = frame;
            return true;
        }
        // A modal frame that declines still blocks every frame below it.
        if (frame->mKind == Frame::kModal)
            break;
    }
    return false;
}

void FrameManager::ReplayPointer()
{
    // Does nothing until a mouse event other than leave has arrived.
    if (mHasPointer)
        Dispatch({mPointerHeld ? InputEvent::Kind::MouseDrag : InputEvent::Kind::MouseMove, mLastPointer});
}

void FrameManager::OnMouseDown(math::Point2 pos, int button)
{
    Dispatch({InputEvent::Kind::MouseDown, pos, button});
}

void FrameManager::OnMouseUp(math::Point2 pos, int button)
{
    Dispatch({InputEvent::Kind::MouseUp, pos, button});
}

void FrameManager::OnMouseDoubleClick(math::Point2 pos, int button)
{
    Dispatch({InputEvent::Kind::MouseDoubleClick, pos, button});
}

void FrameManager::OnMouseMove(math::Point2 pos)
{
    Dispatch({InputEvent::Kind::MouseMove, pos});
}

void FrameManager::OnMouseDrag(math::Point2 pos)
{
    Dispatch({InputEvent::Kind::MouseDrag, pos});
}

void FrameManager::OnMouseWheel(math::Point2 pos, int delta)
{
    InputEvent event{InputEvent::Kind::MouseWheel, pos};
    // The wheel amount travels in the event's delta field.
    event.delta = delta;
    Dispatch(event);
}

void FrameManager::OnMouseLeave(math::Point2 pos)
{
    Dispatch({InputEvent::Kind::MouseLeave, pos});
}

void FrameManager::OnKeyDown(int key)
{
    // Goes to the active frame only, through the non-mouse path of Dispatch.
    Dispatch(InputEvent::Key(InputEvent::Kind::KeyDown, key));
}

void FrameManager::OnKeyUp(int key)
{
    Dispatch(InputEvent::Key(InputEvent::Kind::KeyUp, key));
}

void FrameManager::OnChar(char16_t character)
{
    Dispatch(InputEvent::Char(character));
}
} // namespace widget
