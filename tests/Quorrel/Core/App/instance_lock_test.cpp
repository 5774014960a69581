/*
 * Checks the single-instance guard for a game folder. The first Acquire on a folder wins. A later
 * Acquire on the same folder returns Duplicate and leaves a one-shot show request for the winner.
 * Another folder is independent, and Release frees the folder. A folder path that does not exist
 * yields Failed with no request.
 */
#include "Quorrel/Core/App/InstanceLock.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
std::string TempFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the running test so tests do not share a lock folder; removing it first clears
    // anything a previous run left there.
    auto dir = std::filesystem::temp_directory_path() / (std::string("kv_lock_") + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}
} // namespace

TEST(InstanceLock, SecondOwnerAsksTheFirstToShowItself)
{
    const std::string folder = TempFolder();
    app::InstanceLock first;
    ASSERT_EQ(first.Acquire(folder), app::InstanceLock::Result::First);
    EXPECT_FALSE(first.TakeShowRequest());

    app::InstanceLock second;
    EXPECT_EQ(second.Acquire(folder), app::InstanceLock::Result::Duplicate);
    EXPECT_TRUE(first.TakeShowRequest());
    EXPECT_FALSE(first.TakeShowRequest());

    // Another folder is another game.
    app::InstanceLock other;
    std::filesystem::create_directories(folder + "_other");
    EXPECT_EQ(other.Acquire(folder + "_other"), app::InstanceLock::Result::First);

    // Once the first has gone, the folder is free again.
    first.Release();
    EXPECT_EQ(second.Acquire(folder), app::InstanceLock::Result::First);
}

TEST(InstanceLock, UnwritableFolderRunsWithoutTheGuard)
{
    app::InstanceLock lock;
    EXPECT_EQ(lock.Acquire(TempFolder() + "/missing/deeper"), app::InstanceLock::Result::Failed);
    EXPECT_FALSE(lock.TakeShowRequest());
}
