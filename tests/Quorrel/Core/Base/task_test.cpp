/*
 * Tests the base::Task tree through Probe, which logs each start, update, stop and deletion and
 * lets a test script OnStart and OnUpdate. One Update of a root starts and updates its children in
 * order before running its own OnUpdate. Children added during the pass wait until the next frame.
 * Finished children are removed once they have no children of their own. With
 * stop-when-children-done, a task stops itself when no keeping child remains. Frame runs one
 * update and returns only that frame's log.
 */
#include "Quorrel/Core/Base/Task.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
struct Flags
{
    // The defaults describe a plain child: owned by the caller, no stop-when-children-done, keeps
    // its parent alive, no lock. The field order follows the Task constructor's arguments.
    bool autoDelete = false;
    bool stopWhenChildrenDone = false;
    bool keepsParentAlive = true;
    bool withLock = false;
};

// Writes every start, update, stop and destruction into a shared log, and lets
// a test script what OnStart and OnUpdate do.
class Probe : public base::Task
{
public:
    Probe(std::vector<std::string>& log, std::string name, Flags flags = {})
        : Task(flags.autoDelete, flags.stopWhenChildrenDone, flags.keepsParentAlive, flags.withLock),
          mLog(log),
          mName(std::move(name))
    {
    }
    ~Probe() override { mLog.push_back(mName + ".deleted"); }

    std::function<QRResultEnum()> mOnStart;
    std::function<QRResultEnum(int frame)> mOnUpdate;
    // When false, Stop leaves the task unfinished, so a test can hold a stopped task in its
    // parent's list.
    bool mFinishOnStop = true;
    int mFrames = 0;

    using Task::mFinished;
    using Task::DeleteAutoDeleteChildren;

protected:
    QRResultEnum OnStart() override
    {
        mLog.push_back(mName + ".start");
        return mOnStart ? mOnStart() : QR_OK;
    }
    QRResultEnum OnUpdate(float) override
    {
        mLog.push_back(mName);
        ++mFrames;
        return mOnUpdate ? mOnUpdate(mFrames) : QR_OK;
    }
    void OnStop() override
    {
        mLog.push_back(mName + ".stop");
        if (mFinishOnStop)
            mFinished = true;
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
};

using Log = std::vector<std::string>;

Log Frame(base::Task& root, Log& log, QRResultEnum expected = QR_OK)
{
    // Clearing first means the returned log holds only this frame's calls.
    log.clear();
    EXPECT_EQ(root.Update(0.016f), expected);
    return log;
}
} // namespace

TEST(Task, ChildrenAddedDuringAFrameUpdateFromTheNextFrameAfterOlderChildren)
{
    // Additions from the parent's own update and from inside a child's update
    // both wait for the next frame and run after the children already there.
    Log log;
    Probe parent(log, "p");
    Probe a(log, "a"), b(log, "b"), fromParent(log, "c"), fromChild(log, "d");
    parent.AddChild(&a);
    parent.AddChild(&b);
    parent.mOnUpdate = [&](int frame) {
        if (frame == 1)
            parent.AddChild(&fromParent);
        return QR_OK;
    };
    a.mOnUpdate = [&](int frame) {
        if (frame == 1)
            parent.AddChild(&fromChild);
        return QR_OK;
    };

    // Trace of frame 2: c and d join after a and b. d comes first because a's update, which added
    // it, ran before p's own update added c.
    EXPECT_EQ(Frame(parent, log), (Log{"p.start", "a.start", "a", "b.start", "b", "p"}));
    EXPECT_EQ(Frame(parent, log), (Log{"a", "b", "d.start", "d", "c.start", "c", "p"}));
}

TEST(Task, FinishedTaskStaysUntilItsOwnChildrenAreGone)
{
    Log log;
    Probe root(log, "root");
    Probe middle(log, "m"), leaf(log, "leaf");
    root.AddChild(&middle);
    middle.AddChild(&leaf);
    Frame(root, log);
    Frame(root, log);
    Frame(root, log);
    ASSERT_EQ(root.GetChildren().size(), 1u);

    // The middle task finishes on its own but its child keeps running.
    middle.mFinished = true;
    // A finished task that still has children is updated and kept in its parent's list.
    EXPECT_EQ(Frame(root, log), (Log{"leaf", "m", "root"}));
    EXPECT_EQ(root.GetChildren().size(), 1u);

    // Once the leaf finishes, both go in the same frame, innermost first.
    leaf.Stop();
    // The stopped leaf is not updated. Removing it leaves m childless, so m goes in the same frame
    // after its last update.
    EXPECT_EQ(Frame(root, log), (Log{"m", "root"}));
    EXPECT_TRUE(root.GetChildren().empty());
    EXPECT_FALSE(middle.HasChildren());
}

TEST(Task, FinishedTaskWithOnlyAPendingChildIsNotRemoved)
{
    // A child added to a task that has just finished is still run, and the
    // task is removed only after that child is gone.
    Log log;
    Probe root(log, "root");
    Probe done(log, "done"), late(log, "late");
    root.AddChild(&done);
    Frame(root, log);
    Frame(root, log);
    done.Stop();
    done.AddChild(&late);

    // The late child starts and updates in this frame, which keeps the finished done task in the
    // list.
    EXPECT_EQ(Frame(root, log), (Log{"late.start", "late", "done", "root"}));
    ASSERT_EQ(root.GetChildren().size(), 1u);
    late.Stop();
    EXPECT_EQ(Frame(root, log), (Log{"done", "root"}));
    EXPECT_TRUE(root.GetChildren().empty());
}

TEST(Task, StopWhenChildrenDone)
{
    struct Case
    {
        const char* name;
        std::vector<bool> childKeepsAlive; // one entry per child
        int stopKeeperInFrame;             // frame in which the keeps-alive children stop, 0 = never
        int expectedStopFrame;
    };
    // Example: a keeper stopped just before frame 4 is removed during frame 4's update, and the
    // app requests its own stop within that same frame.
    const Case cases[] = {
        {"no children: stops in its first frame", {}, 0, 1},
        {"only a helper child: does not hold it open", {false}, 0, 1},
        {"keeper alive: never stops", {true}, 0, 0},
        {"keeper stops: stops in the frame the keeper is removed", {true}, 4, 4},
        {"keeper and helper: helper does not matter", {true, false}, 4, 4},
        {"two keepers: the last one decides", {true, true}, 4, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Log log;
        Probe app(log, "app", {.stopWhenChildrenDone = true, .withLock = true});
        std::vector<std::unique_ptr<Probe>> children;
        for (std::size_t i = 0; i < c.childKeepsAlive.size(); ++i)
        {
            children.push_back(std::make_unique<Probe>(log, "child", Flags{.keepsParentAlive = c.childKeepsAlive[i]}));
            app.AddChild(children.back().get());
        }

        int stopFrame = 0;
        // Stops at the first frame with a stop request, or after six frames, which the never-stops
        // case reaches with stopFrame still 0.
        for (int frame = 1; frame <= 6 && stopFrame == 0; ++frame)
        {
            if (frame == c.stopKeeperInFrame)
                for (std::size_t i = 0; i < children.size(); ++i)
                    if (c.childKeepsAlive[i])
                        children[i]->Stop();
            Frame(app, log);
            if (app.IsStopRequested())
                stopFrame = frame;
        }
        EXPECT_EQ(stopFrame, c.expectedStopFrame);
        if (stopFrame)
        {
            EXPECT_TRUE(app.IsFinished());
            for (auto& child : children)
                EXPECT_TRUE(child->IsStopRequested()) << "stopping the parent stops every child";
        }
    }
}

TEST(Task, PendingChildHoldsAStopWhenChildrenDoneTaskOpen)
{
    Log log;
    Probe app(log, "app", {.stopWhenChildrenDone = true});
    Probe window(log, "window");
    app.mOnUpdate = [&](int frame) {
        if (frame == 1)
            app.AddChild(&window);
        return QR_OK;
    };
    Frame(app, log);
    // In frame 1 the app has no child in its list, yet the waiting window keeps it from stopping;
    // by frame 2 the window is in the list.
    EXPECT_FALSE(app.IsStopRequested());
    Frame(app, log);
    EXPECT_FALSE(app.IsStopRequested());
}

TEST(Task, ChildErrorSkipsLaterSiblingsForThatFrameOnly)
{
    Log log;
    Probe parent(log, "p");
    Probe a(log, "a"), b(log, "b"), c(log, "c"), pending(log, "pending");
    parent.AddChild(&a);
    parent.AddChild(&b);
    parent.AddChild(&c);
    bool fail = false;
    bool addedPending = false;
    // b fails only while fail is set, and a adds pending once, in the failing frame.
    b.mOnUpdate = [&](int) { return fail ? QR_ERROR : QR_OK; };
    a.mOnUpdate = [&](int) {
        if (fail && !addedPending)
        {
            addedPending = true;
            parent.AddChild(&pending);
        }
        return QR_OK;
    };
    EXPECT_EQ(Frame(parent, log), (Log{"p.start", "a.start", "a", "b.start", "b", "c.start", "c", "p"}));

    // Frame of the error: c and the parent itself are skipped, the child a
    // added during the pass stays pending, and the error comes up unchanged.
    fail = true;
    EXPECT_EQ(Frame(parent, log, QR_ERROR), (Log{"a", "b"}));
    EXPECT_EQ(parent.GetChildren().size(), 3u);
    EXPECT_TRUE(parent.HasChildren());

    fail = false;
    // The waiting child joins after c and before the parent's own update.
    EXPECT_EQ(Frame(parent, log), (Log{"a", "b", "c", "pending.start", "pending", "p"}));
}

TEST(Task, StartErrorIsReturnedAndStartRunsOnce)
{
    Log log;
    Probe parent(log, "p");
    Probe child(log, "child");
    parent.AddChild(&child);
    parent.mOnStart = [] { return QR_ERROR; };

    // The failed start skips the children and the parent's own update. Since IsStarted is true
    // afterwards, OnStart is not called again in the next frame.
    EXPECT_EQ(Frame(parent, log, QR_ERROR), (Log{"p.start"}));
    EXPECT_TRUE(parent.IsStarted());
    EXPECT_EQ(Frame(parent, log), (Log{"child.start", "child", "p"}));
}

TEST(Task, StopIsDepthFirstInOrderThenSelf)
{
    Log log;
    Probe root(log, "root");
    Probe a(log, "a"), a1(log, "a1"), a2(log, "a2"), b(log, "b");
    root.AddChild(&a);
    root.AddChild(&b);
    a.AddChild(&a1);
    a.AddChild(&a2);
    Frame(root, log);
    Frame(root, log);

    log.clear();
    root.Stop();
    // Each subtree is stopped children first, siblings in order, with the root last.
    EXPECT_EQ(log, (Log{"a1.stop", "a2.stop", "a.stop", "b.stop", "root.stop"}));
    for (Probe* task : {&root, &a, &a1, &a2, &b})
        EXPECT_TRUE(task->IsStopRequested() && task->IsFinished());
}

TEST(Task, TaskThatFinishesLaterStaysUntilItDoes)
{
    Log log;
    Probe root(log, "root");
    Probe window(log, "window");
    window.mFinishOnStop = false;
    root.AddChild(&window);
    Frame(root, log);
    window.Stop();
    // A stopped but unfinished child is still updated and stays listed; once finished it is
    // removed without another update.
    EXPECT_EQ(Frame(root, log), (Log{"window", "root"}));
    window.mFinished = true;
    EXPECT_EQ(Frame(root, log), (Log{"root"}));
    EXPECT_TRUE(root.GetChildren().empty());
}

TEST(Task, RemovalDeletesOnlyAutoDeleteChildren)
{
    Log log;
    Probe root(log, "root");
    auto* owned = new Probe(log, "owned", {.autoDelete = true});
    Probe kept(log, "kept");
    root.AddChild(owned);
    root.AddChild(&kept);
    Frame(root, log);
    Frame(root, log);

    // AddChild(nullptr) returns true but adds nothing.
    EXPECT_TRUE(root.AddChild(nullptr)) << "ignored, not updated later";
    owned->Stop();
    kept.Stop();
    // Both finished children are removed without an update. Only the auto-delete one is deleted,
    // while kept stays alive for the caller.
    EXPECT_EQ(Frame(root, log), (Log{"owned.deleted", "root"}));
    EXPECT_TRUE(root.GetChildren().empty());
    EXPECT_EQ(Frame(root, log), (Log{"root"}));
}

TEST(Task, DeletingAutoDeleteChildrenLeavesTheOthers)
{
    Log log;
    Probe kept(log, "kept");
    Probe root(log, "root");
    auto* stopped = new Probe(log, "stopped", {.autoDelete = true});
    root.AddChild(stopped);
    root.AddChild(&kept);
    Frame(root, log);
    // Stopped but not yet removed by an update, and one that never joined the list.
    stopped->Stop();
    root.AddChild(new Probe(log, "pending", {.autoDelete = true}));
    log.clear();
    // Deletes auto-delete children both from the list and from the pending additions, and leaves
    // the other children listed.
    root.DeleteAutoDeleteChildren();
    EXPECT_EQ(log, (Log{"stopped.deleted", "pending.deleted"}));
    EXPECT_EQ(root.GetChildren(), std::vector<base::Task*>{&kept});
}

TEST(Task, LockedTaskTakesChildrenFromOtherThreadsWhileUpdating)
{
    Log log;
    Probe root(log, "root", {.withLock = true});
    constexpr int kPerThread = 500;
    std::vector<std::unique_ptr<base::Task>> children;
    for (int i = 0; i < 2 * kPerThread; ++i)
        children.push_back(std::make_unique<base::Task>(false, false, true, false));

    // Two threads add 500 children each while the main thread runs 50 updates, so additions arrive
    // while the locked pending list is being drained.
    std::thread first([&] {
        for (int i = 0; i < kPerThread; ++i)
            root.AddChild(children[i].get());
    });
    std::thread second([&] {
        for (int i = kPerThread; i < 2 * kPerThread; ++i)
            root.AddChild(children[i].get());
    });
    for (int frame = 0; frame < 50; ++frame)
        QRIgnore(root.Update(0.0f));
    first.join();
    second.join();
    // One more update after the joins moves any additions still pending into the list, so all 1000
    // are counted.
    QRIgnore(root.Update(0.0f));
    EXPECT_EQ(root.GetChildren().size(), children.size());
}
