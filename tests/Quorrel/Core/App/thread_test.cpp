/*
 * Drives app::Thread through a Loop subclass whose suspension and frame delta the test sets, with
 * Worker children that record each delta and stop after a set number of updates. Run executes the
 * loop on the calling thread until the root finishes. Start runs it on another thread, which Join
 * waits for. A fixed step makes the recorded deltas exact.
 */
#include "Quorrel/Core/App/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// Keeps its parent alive for a given number of updates, then finishes.
class Worker : public base::Task
{
public:
    explicit Worker(int frames, bool keepsParentAlive = true) : Task(false, false, keepsParentAlive, false), mFrames(frames)
    {
    }

    std::vector<float> mSteps;
    QRResultEnum mResult = QR_OK;
    std::atomic<bool>* mHoldUntil = nullptr;

protected:
    QRResultEnum OnUpdate(float dt) override
    {
        // Spins until the test sets the flag, so the loop is certain to still be running when the
        // test calls Start a second time.
        while (mHoldUntil && !mHoldUntil->load())
            std::this_thread::yield();
        mSteps.push_back(dt);
        if (static_cast<int>(mSteps.size()) >= mFrames)
            Stop();
        return mResult;
    }

private:
    int mFrames;
};

// The application's shape: stops once no child keeps it alive.
class Loop : public app::Thread
{
public:
    Loop() : Thread(false, true, true, true) {}
    ~Loop() override { Join(); }

    int mSuspendedIterations = 0;
    float mFixedStep = 0.0f;

protected:
    // The expected counts show the iteration counter is already advanced when this is asked: 0
    // suspends nothing, and 2 suspends iterations 1 and 2, so a three-frame worker ends at
    // iteration 5.
    bool IsSuspended() const override { return static_cast<int>(GetIterations()) <= mSuspendedIterations; }
    float FrameDelta(float measured) override { return mFixedStep > 0.0f ? mFixedStep : measured; }
};
} // namespace

TEST(Thread, RunEndsWhenTheRootHasFinishedAndHasNoChildren)
{
    struct Case
    {
        const char* name;
        int workerFrames; // 0 = no worker
        int suspended;
        QRResultEnum workerResult;
        unsigned long long expectedIterations;
    };
    const Case cases[] = {
        {"no child: one iteration", 0, 0, QR_OK, 1},
        {"child of three frames", 3, 0, QR_OK, 3},
        {"suspended iterations tick without updating", 3, 2, QR_OK, 5},
        // The error of the last frame also skips that frame's removal, so
        // the root stops one iteration later.
        {"update errors do not end the loop", 3, 0, QR_ERROR, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Loop loop;
        loop.mSuspendedIterations = c.suspended;
        loop.mFixedStep = 0.25f;
        Worker worker(c.workerFrames);
        worker.mResult = c.workerResult;
        if (c.workerFrames)
            loop.AddChild(&worker);

        // Run reports QR_OK even when the worker returned QR_ERROR every frame. The worker still
        // records exactly its frame count of 0.25 steps, so the extra iteration in the error case
        // does not update it.
        EXPECT_EQ(loop.Run(), QR_OK);
        EXPECT_EQ(loop.GetIterations(), c.expectedIterations);
        EXPECT_TRUE(loop.IsFinished());
        if (c.workerFrames)
        {
            EXPECT_EQ(worker.mSteps, std::vector<float>(c.workerFrames, 0.25f));
        }
    }
}

TEST(Thread, StartRunsTheLoopOnItsOwnThread)
{
    Loop loop;
    std::atomic<bool> release{false};
    Worker worker(2);
    worker.mHoldUntil = &release;
    loop.AddChild(&worker);

    ASSERT_EQ(loop.Start(app::ThreadPriority::BelowNormal), QR_OK);
    EXPECT_EQ(loop.GetPriority(), app::ThreadPriority::BelowNormal);
    EXPECT_EQ(loop.Start(), QR_ERROR) << "already running";
    release = true;
    loop.Join();
    EXPECT_EQ(worker.mSteps.size(), 2u);
    EXPECT_TRUE(loop.IsFinished());
}

TEST(Thread, PriorityIndexOutsideTheSixLevelsIsNormal)
{
    EXPECT_EQ(app::ThreadPriorityFromIndex(0), app::ThreadPriority::Idle);
    EXPECT_EQ(app::ThreadPriorityFromIndex(2), app::ThreadPriority::Normal);
    EXPECT_EQ(app::ThreadPriorityFromIndex(5), app::ThreadPriority::Realtime);
    EXPECT_EQ(app::ThreadPriorityFromIndex(-1), app::ThreadPriority::Normal);
    EXPECT_EQ(app::ThreadPriorityFromIndex(6), app::ThreadPriority::Normal);
}
