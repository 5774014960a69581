/*
 * Checks DeferredDeleteManager, which holds queued objects and deletes them only on Flush, in
 * queue order. Tracked objects log their name into gDeleted when destroyed and can run a hook
 * there. The hook lets a destructor queue more objects and flush again while the outer Flush is
 * still running.
 */
#include "Quorrel/Core/Base/DeferredDeleteManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gDeleted;

class Tracked : public base::DeferredDeletable
{
public:
    explicit Tracked(std::string name, std::function<void()> onDelete = {})
        : mName(std::move(name)), mOnDelete(std::move(onDelete))
    {
    }
    ~Tracked() override
    {
        gDeleted.push_back(mName);
        if (mOnDelete)
            mOnDelete();
    }

private:
    std::string mName;
    std::function<void()> mOnDelete;
};
} // namespace

TEST(DeferredDeleteManager, DeletesInQueueOrderOnlyWhenFlushed)
{
    gDeleted.clear();
    base::DeferredDeleteManager manager;
    manager.Queue(new Tracked("a"));
    // A null entry is accepted and produces nothing when flushed.
    manager.Queue(nullptr);
    manager.Queue(new Tracked("b"));
    manager.Queue(new Tracked("c"));
    EXPECT_TRUE(gDeleted.empty());

    manager.Flush();
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(manager.IsEmpty());
    manager.Flush();
    EXPECT_EQ(gDeleted.size(), 3u);
}

TEST(DeferredDeleteManager, ObjectQueuedTwiceIsDeletedOnce)
{
    gDeleted.clear();
    base::DeferredDeleteManager manager;
    auto* twice = new Tracked("twice");
    manager.Queue(twice);
    manager.Queue(new Tracked("other"));
    // Queueing a pointer that is already waiting keeps its first position, and it is deleted only
    // once.
    manager.Queue(twice);
    manager.Flush();
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"twice", "other"}));
}

TEST(DeferredDeleteManager, QueueingFromADestructorDuringFlush)
{
    // A frame deleting its children through the same queue: new objects go in
    // the same flush after the rest, an object still waiting is not queued
    // again, and a nested flush does not delete anything twice.
    gDeleted.clear();
    base::DeferredDeleteManager manager;
    auto* waiting = new Tracked("waiting");
    auto* parent = new Tracked("parent", [&] {
        manager.Queue(new Tracked("child"));
        manager.Queue(waiting);
        manager.Flush();
    });
    manager.Queue(parent);
    manager.Queue(waiting);
    // Trace: parent is deleted first, and its hook queues child and the already waiting object,
    // then flushes. Waiting still comes before child, and nothing is deleted twice.
    manager.Flush();
    EXPECT_EQ(gDeleted, (std::vector<std::string>{"parent", "waiting", "child"}));
    EXPECT_TRUE(manager.IsEmpty());

    manager.Queue(new Tracked("next frame"));
    manager.Flush();
    EXPECT_EQ(gDeleted.back(), "next frame");
}
