// Keeps the stack of frames (bottom to top), updates them every tick, keeps
// one of them active, and routes input to them from the top down. Frames can
// be added and removed at once or, deferred, at the end of the next update:
// a frame never changes the stack from inside its own handler.
#pragma once

#include "Quorrel/Core/Base/Task.h"
#include "Quorrel/Core/Input/InputListener.h"
#include "Quorrel/Core/UI/InputEvent.h"

#include <vector>

namespace base
{
class DeferredDeleteManager;
}
namespace render
{
class Graphics;
}

namespace widget
{
class Frame;

class FrameManager : public base::Task, public input::InputListener
{
public:
    // Removed frames that are to be deleted go to deleter (deleted at once without one).
    explicit FrameManager(base::DeferredDeleteManager* deleter = nullptr);
    // Detaches what is left; deletes nothing.
    ~FrameManager() override;

    QRResultEnum AddFrame(Frame* frame, bool raised, bool activate, bool deferred = true);
    // Kind 2, always activated.
    QRResultEnum AddModal(Frame* frame, bool deferred = true);
    // QR_ERROR when the frame is not in the stack (checked when the removal is applied).
    QRResultEnum RemoveFrame(Frame* frame, bool deleteIt, bool deferred = true);
    // Moves a frame of the stack to the top of the frames of its kind (a normal
    // frame stays below the raised and modal ones) and activates it; at once.
    QRResultEnum BringForward(Frame* frame);
    // Removes every frame at once, top first (teardown).
    void RemoveAll(bool deleteThem);
    // Drops every reference to a frame that is being destroyed; nothing is notified.
    void Forget(Frame* frame);

    // Drawn last, above the stack; not part of it.
    void SetOverlay(Frame* frame) { mOverlay = frame; }
    // Frames bottom to top, then the overlay.
    void Draw(render::Graphics& graphics);

    // Offers the event to the frames from the top down; stops at the first
    // frame that handles it and after the first modal frame. Keyboard events
    // go to the active frame. True when some frame handled it.
    bool Dispatch(const InputEvent& event);
    // Offers the last known pointer position again as a move, so that hover
    // states are right at once (a dialog that just became usable).
    void ReplayPointer();

    const std::vector<Frame*>& GetFrames() const { return mFrames; }
    Frame* GetActive() const { return mActive; }
    Frame* GetHovered() const { return mHovered; }
    bool Contains(const Frame* frame) const;

    void OnMouseDown(math::Point2 pos, int button) override;
    void OnMouseUp(math::Point2 pos, int button) override;
    void OnMouseDoubleClick(math::Point2 pos, int button) override;
    void OnMouseMove(math::Point2 pos) override;
    void OnMouseDrag(math::Point2 pos) override;
    void OnMouseWheel(math::Point2 pos, int delta) override;
    void OnMouseLeave(math::Point2 pos) override;
    void OnKeyDown(int key) override;
    void OnKeyUp(int key) override;
    void OnChar(char16_t character) override;

protected:
    QRResultEnum OnUpdate(float dt) override;

private:
    struct PendingAdd
    {
        Frame* frame;
        int kind;
        bool activate;
    };
    struct PendingRemove
    {
        Frame* frame;
        bool deleteIt;
    };

    QRResultEnum ApplyAdd(const PendingAdd& add);
    QRResultEnum ApplyRemove(const PendingRemove& remove);
    QRResultEnum Activate(Frame* frame);

    base::DeferredDeleteManager* mDeleter;
    std::vector<Frame*> mFrames;
    Frame* mActive = nullptr;
    Frame* mHovered = nullptr;
    Frame* mOverlay = nullptr;
    std::vector<PendingAdd> mPendingAdds;
    std::vector<PendingRemove> mPendingRemoves;
    math::Point2 mLastPointer;
    bool mHasPointer = false;
    bool mPointerHeld = false;
};
} // namespace widget
