/*
 * Checks how FrameManager orders, activates, updates and routes input to its frames. Each
 * TestFrame appends its name and event to a shared log, so tests can compare the exact order of
 * callbacks, and its destructor logs deletion. Calls that leave off the last AddFrame or
 * RemoveFrame argument are queued and only applied in Update, in this order: existing frames tick,
 * then queued additions run, then queued removals. A removal that asks for deletion hands the
 * frame to the DeferredDeleteManager, which deletes it only on Flush. Input goes top-down and
 * stops at the first modal, while key events go only to the active frame.
 */
#include "Quorrel/Core/UI/FrameManager.h"

#include "Quorrel/Core/Base/DeferredDeleteManager.h"
#include "Quorrel/Core/UI/BaseBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Global so frame destructors can log too; it is null outside a fixture, and then logging is
// skipped.
std::vector<std::string>* gLog = nullptr;

struct TestFrame : widget::BaseBoard
{
    // handles is what HandleInput returns, which decides whether input goes on to frames lower in
    // the stack.
    explicit TestFrame(std::string n, bool handles = false) : name(std::move(n)), handlesInput(handles) {}
    // Logs "deleted name", which shows when a deferred delete has actually run.
    ~TestFrame() override
    {
        if (gLog)
            gLog->push_back("deleted " + name);
    }

    QRResultEnum OnActivated() override { return Note("activated"); }
    QRResultEnum OnDeactivated() override { return Note("deactivated"); }
    QRResultEnum OnAttachedToManager(widget::Widget&, widget::FrameManager&) override { return Note("attached"); }
    QRResultEnum OnDetachedFromManager(widget::Widget&, widget::FrameManager&) override { return Note("detached"); }
    QRResultEnum OnTick(widget::Widget&, float) override { return Note("tick"); }
    bool HandleInput(const widget::InputEvent& event) override
    {
        QRIgnore(Note(event.IsMouse() ? "mouse" : "key"));
        return handlesInput;
    }

    QRResultEnum Note(const char* what)
    {
        if (gLog)
            gLog->push_back(name + " " + what);
        return QR_OK;
    }

    std::string name;
    bool handlesInput;
};

struct FrameManagerTest : ::testing::Test
{
    std::vector<std::string> log;
    base::DeferredDeleteManager deleter;
    // Declared after deleter, so the pointer it receives refers to an object already constructed.
    widget::FrameManager manager{&deleter};

    FrameManagerTest() { gLog = &log; }
    // Empties the stack, flushes pending deletes so their "deleted" entries still reach the log,
    // and only then unhooks gLog.
    ~FrameManagerTest() override
    {
        manager.RemoveAll(false);
        deleter.Flush();
        gLog = nullptr;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const widget::Frame* frame : manager.GetFrames())
            names.push_back(static_cast<const TestFrame*>(frame)->name);
        return names;
    }
};

using Strings = std::vector<std::string>;
} // namespace

TEST_F(FrameManagerTest, KindsStackNormalBelowRaisedBelowModal)
{
    TestFrame a("a"), b("b"), m1("m1"), m2("m2"), r("r"), c("c");
    // These two-argument AddFrame calls and the argument-less AddModal calls are queued until
    // Update.
    QRIgnore(manager.AddFrame(&a, false, false));
    QRIgnore(manager.AddModal(&m1));
    QRIgnore(manager.AddModal(&m2));
    // Added afterwards, still below both dialogs.
    QRIgnore(manager.AddFrame(&r, true, false));
    QRIgnore(manager.AddFrame(&b, false, false));
    QRIgnore(manager.AddFrame(&c, false, false));
    EXPECT_TRUE(manager.GetFrames().empty()) << "additions wait for the update";
    ASSERT_EQ(manager.Update(0.0f), QR_OK);
    // After the update, normal frames keep their add order (a, b, c), the raised r sits above
    // them, and the modals come last in their own order; m2, the top modal, is active.
    EXPECT_EQ(Names(), (Strings{"a", "b", "c", "r", "m1", "m2"}));
    EXPECT_EQ(manager.GetActive(), &m2);
    EXPECT_EQ(a.GetKind(), widget::Frame::kNormal);
    EXPECT_EQ(r.GetKind(), widget::Frame::kRaised);
    EXPECT_EQ(m1.GetKind(), widget::Frame::kModal);
}

TEST_F(FrameManagerTest, ActivationMovesAndRemovalDetaches)
{
    TestFrame a("a"), b("b");
    // With the final false, the frame is attached at once; the third argument true activates it.
    ASSERT_EQ(manager.AddFrame(&a, false, true, false), QR_OK);
    ASSERT_EQ(manager.AddFrame(&b, false, true, false), QR_OK);
    // Activating b first deactivates a, so a's "deactivated" comes between b's "attached" and
    // "activated".
    EXPECT_EQ(log, (Strings{"a attached", "a activated", "b attached", "a deactivated", "b activated"}));
    EXPECT_TRUE(b.IsActive());
    EXPECT_FALSE(a.IsActive());
    log.clear();
    ASSERT_EQ(manager.RemoveFrame(&b, false, false), QR_OK);
    // Removal deactivates before detaching, and no other frame becomes active in b's place.
    EXPECT_EQ(log, (Strings{"b deactivated", "b detached"}));
    EXPECT_EQ(manager.GetActive(), nullptr);
    EXPECT_EQ(b.GetManager(), nullptr);
    // b is no longer in the stack, so a second removal fails.
    EXPECT_EQ(manager.RemoveFrame(&b, false, false), QR_ERROR);
}

TEST_F(FrameManagerTest, TickThenAdditionsThenRemovals)
{
    TestFrame a("a");
    QRIgnore(manager.AddFrame(&a, false, false, false));
    log.clear();
    auto* temporary = new TestFrame("t");
    QRIgnore(manager.AddFrame(temporary, false, false));
    // Queues removal of the still-queued frame and asks for it to be deleted.
    QRIgnore(manager.RemoveFrame(temporary, true));
    ASSERT_EQ(manager.Update(0.1f), QR_OK);
    // The frame added and removed in one update never ticked (nor was drawn).
    EXPECT_EQ(log, (Strings{"a tick", "t attached", "t detached"}));
    EXPECT_EQ(Names(), (Strings{"a"}));
    // Deletion waits for the safe point of the frame.
    deleter.Flush();
    EXPECT_EQ(log.back(), "deleted t");
}

TEST_F(FrameManagerTest, RemovingAFrameNotInTheStackFailsTheUpdate)
{
    TestFrame a("a");
    // Queues removal of a frame that was never added.
    QRIgnore(manager.RemoveFrame(&a, false));
    // The bad removal fails this update only; it is not retried, so the next update succeeds.
    EXPECT_EQ(manager.Update(0.0f), QR_ERROR);
    EXPECT_EQ(manager.Update(0.0f), QR_OK);
}

TEST_F(FrameManagerTest, InputGoesTopDownAndStopsAtTheFirstModal)
{
    TestFrame a("a", true), b("b"), m("m"), top("top");
    QRIgnore(manager.AddFrame(&a, false, false, false));
    QRIgnore(manager.AddFrame(&b, false, false, false));
    // b is on top and declines the press, so it goes on down to a, which handles it and logs last.
    manager.OnMouseDown({1.0f, 2.0f}, 1);
    EXPECT_EQ(log.back(), "a mouse");
    log.clear();
    QRIgnore(manager.AddModal(&m, false));
    QRIgnore(manager.AddModal(&top, false));
    log.clear();
    // top declines the move, but as a modal it still stops it, so m and the normal frames log
    // nothing.
    manager.OnMouseMove({1.0f, 2.0f});
    // The top dialog does not take it, but nothing under a dialog may react.
    EXPECT_EQ(log, (Strings{"top mouse"}));
    log.clear();
    // Keys go to the active frame only.
    manager.OnKeyDown(27);
    manager.OnChar(u'x');
    EXPECT_EQ(log, (Strings{"top key", "top key"}));
}

TEST_F(FrameManagerTest, DeletedFrameLeavesTheStack)
{
    TestFrame a("a");
    auto* b = new TestFrame("b");
    QRIgnore(manager.AddFrame(&a, false, false, false));
    QRIgnore(manager.AddFrame(b, false, true, false));
    // Destroying a frame that is still in the stack takes it out and clears the active pointer,
    // leaving nothing stale for the next Update.
    delete b;
    EXPECT_EQ(Names(), (Strings{"a"}));
    EXPECT_EQ(manager.GetActive(), nullptr);
    EXPECT_EQ(manager.Update(0.0f), QR_OK);
}

TEST_F(FrameManagerTest, HoveredFrameFollowsTheHandlerOfMoves)
{
    TestFrame a("a", true);
    QRIgnore(manager.AddFrame(&a, false, false, false));
    // a handles the move, so it becomes the hovered frame; removing it clears the hover.
    manager.OnMouseMove({0.0f, 0.0f});
    EXPECT_EQ(manager.GetHovered(), &a);
    QRIgnore(manager.RemoveFrame(&a, false, false));
    EXPECT_EQ(manager.GetHovered(), nullptr);
}
