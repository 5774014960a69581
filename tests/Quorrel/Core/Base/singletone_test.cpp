/*
 * Checks SingletoneRegistry. Each SingletoneBase registers with the registry given to its
 * constructor, and dependencies come from GetDependencies or AddDependency. DestroyAll deletes
 * every entry, dependents before what they need, and otherwise in construction order.
 * Singletone<T>::Instance creates one object on first use.
 */
#include "Quorrel/Core/Base/Singletone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> gDestroyed;

class Named : public base::SingletoneBase
{
public:
    Named(base::SingletoneRegistry& registry, std::string name, std::vector<SingletoneBase*> dependencies = {})
        : SingletoneBase(registry), mName(std::move(name)), mDependencies(std::move(dependencies))
    {
    }
    ~Named() override { gDestroyed.push_back(mName); }
    // Lets a singleton report the ones it needs; the registry reads this when ordering
    // destruction.
    std::vector<SingletoneBase*> GetDependencies() override { return mDependencies; }

private:
    std::string mName;
    std::vector<SingletoneBase*> mDependencies;
};

class Counter : public base::Singletone<Counter>
{
public:
    int mValue = 0;
};
} // namespace

TEST(SingletoneRegistry, DependenciesOutliveTheirDependents)
{
    gDestroyed.clear();
    {
        base::SingletoneRegistry registry;
        auto* resources = new Named(registry, "resources");
        auto* users = new Named(registry, "userData");
        // Created after the container it needs, yet reported through GetDependencies.
        auto* profiles = new Named(registry, "profiles", {users});
        auto* log = new Named(registry, "log");
        auto* application = new Named(registry, "application");
        // Adds the edge from outside, without the dependent overriding GetDependencies.
        registry.AddDependency(application, resources);
        (void)profiles;
        (void)log;
        registry.DestroyAll();
        EXPECT_TRUE(registry.Entries().empty());
    }
    // Gives the position of a name in the destruction list. Only relative positions are checked,
    // so the order between unrelated entries is left open.
    auto at = [](const std::string& name) { return std::find(gDestroyed.begin(), gDestroyed.end(), name) - gDestroyed.begin(); };
    ASSERT_EQ(gDestroyed.size(), 5u);
    EXPECT_LT(at("profiles"), at("userData"));
    EXPECT_LT(at("application"), at("resources"));
}

TEST(SingletoneRegistry, IndependentSingletonsKeepConstructionOrder)
{
    gDestroyed.clear();
    base::SingletoneRegistry registry;
    new Named(registry, "a");
    new Named(registry, "b");
    new Named(registry, "c");
    registry.DestroyAll();
    EXPECT_EQ(gDestroyed, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Singletone, CreatedOnceOnFirstAccess)
{
    // Depends on nothing else in this process having touched Counter before this test.
    EXPECT_FALSE(Counter::Exists());
    Counter::Instance().mValue = 7;
    EXPECT_TRUE(Counter::Exists());
    EXPECT_EQ(Counter::Instance().mValue, 7);
    EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
}
