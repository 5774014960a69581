/*
 * Exercises the delegate templates. MakeDelegate binds an object with a member function, or a free
 * function, into a delegate returned as a unique_ptr; Invoke forwards the arguments and returns
 * the callee's result. Each delegate exposes two keys and IsSame. Listener lists use these to find
 * an equal delegate made later for the same target and remove it.
 */
#include "Quorrel/Core/Base/Delegate.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class Counter
{
public:
    virtual ~Counter() = default;
    void Bump() { ++mCount; }
    int Get() const { return mCount; }
    QRResultEnum Add(int amount)
    {
        mCount += amount;
        // Negative amounts still change the count but report QR_ERROR, so the test sees both the
        // side effect and the result.
        return amount < 0 ? QR_ERROR : QR_OK;
    }
    void Append(std::string& out, const std::string& text) { out += text; }
    std::string Take(std::string text) { return text + "!"; }
    virtual int Kind() { return 1; }

    int mCount = 0;
};

class Derived : public Counter
{
public:
    int Kind() override { return 2; }
};

int gStaticCalls = 0;
void Tick() { ++gStaticCalls; }
int Twice(int value) { return value * 2; }
int Sum(int a, int b) { return a + b; }
int Difference(int a, int b) { return a - b; }
} // namespace

TEST(Delegate, InvokesBoundMembersAndFunctions)
{
    Counter counter;
    auto bump = base::MakeDelegate(&counter, &Counter::Bump);
    auto add = base::MakeDelegate(&counter, &Counter::Add);
    // Get is a const member, so it is bound through a pointer to const.
    auto get = base::MakeDelegate(static_cast<const Counter*>(&counter), &Counter::Get);
    auto append = base::MakeDelegate(&counter, &Counter::Append);
    auto take = base::MakeDelegate(&counter, &Counter::Take);

    bump->Invoke();
    EXPECT_EQ(add->Invoke(5), QR_OK);
    EXPECT_EQ(add->Invoke(-1), QR_ERROR);
    EXPECT_EQ(get->Invoke(), 5);
    std::string out;
    append->Invoke(out, "ab");
    append->Invoke(out, "c");
    EXPECT_EQ(out, "abc") << "reference arguments reach the callee";
    EXPECT_EQ(take->Invoke("x"), "x!");

    // A static delegate can also be built directly on the stack instead of through MakeDelegate.
    base::StaticDelegate0<void> tick(&Tick);
    gStaticCalls = 0;
    tick.Invoke();
    EXPECT_EQ(gStaticCalls, 1);
    EXPECT_EQ(base::MakeDelegate(&Twice)->Invoke(21), 42);
    EXPECT_EQ(base::MakeDelegate(&Sum)->Invoke(2, 3), 5);

    // Held through the abstract interface, as listener lists hold them.
    std::unique_ptr<base::Delegate1<int, QRResultEnum>> held = base::MakeDelegate(&counter, &Counter::Add);
    EXPECT_EQ(held->Invoke(1), QR_OK);
    EXPECT_EQ(counter.mCount, 6);
}

TEST(Delegate, VirtualMemberCallsTheOverride)
{
    Derived derived;
    Counter* asBase = &derived;
    // Bound through a base pointer to the base's member pointer, the call still dispatches to the
    // override.
    auto kind = base::MakeDelegate(asBase, &Counter::Kind);
    EXPECT_EQ(kind->Invoke(), 2);
    EXPECT_TRUE(kind->IsSame(*base::MakeDelegate(asBase, &Counter::Kind)));
}

TEST(Delegate, KeysIdentifyTheTarget)
{
    Counter one, two;
    auto a = base::MakeDelegate(&one, &Counter::Add);
    auto sameAsA = base::MakeDelegate(&one, &Counter::Add);
    auto otherObject = base::MakeDelegate(&two, &Counter::Add);
    auto bump = base::MakeDelegate(&one, &Counter::Bump);
    auto bumpAgain = base::MakeDelegate(&one, &Counter::Bump);

    // For a member delegate the first key is the object's address. The second key depends only on
    // the member, so two delegates for Bump on one object match.
    EXPECT_EQ(a->GetFirstKey(), reinterpret_cast<std::uintptr_t>(&one));
    EXPECT_EQ(a->GetFirstKey(), sameAsA->GetFirstKey());
    EXPECT_EQ(a->GetSecondKey(), sameAsA->GetSecondKey());
    EXPECT_TRUE(a->IsSame(*sameAsA));
    EXPECT_NE(a->GetFirstKey(), otherObject->GetFirstKey());
    EXPECT_FALSE(a->IsSame(*otherObject));
    EXPECT_EQ(bump->GetSecondKey(), bumpAgain->GetSecondKey());
    EXPECT_TRUE(bump->IsSame(*bumpAgain));

    base::StaticDelegate2<int, int, int> sum(&Sum), sumAgain(&Sum), difference(&Difference);
    // For a free function the first key is the function's address and the second key is zero.
    EXPECT_EQ(sum.GetFirstKey(), reinterpret_cast<std::uintptr_t>(&Sum));
    EXPECT_EQ(sum.GetSecondKey(), 0u);
    EXPECT_TRUE(sum.IsSame(sumAgain));
    EXPECT_FALSE(sum.IsSame(difference));
}

TEST(Delegate, EqualDelegateIsFoundAndRemovedFromAListenerList)
{
    Counter one, two;
    std::vector<std::unique_ptr<base::Delegate1<int, QRResultEnum>>> listeners;
    listeners.push_back(base::MakeDelegate(&one, &Counter::Add));
    listeners.push_back(base::MakeDelegate(&two, &Counter::Add));

    // A freshly made delegate for the same target finds the stored one.
    auto probe = base::MakeDelegate(&two, &Counter::Add);
    // Both keys must match and IsSame must confirm before a listener counts as equal to the probe.
    auto found = std::find_if(listeners.begin(), listeners.end(), [&](const auto& listener) {
        return listener->GetFirstKey() == probe->GetFirstKey() && listener->GetSecondKey() == probe->GetSecondKey() &&
               listener->IsSame(*probe);
    });
    ASSERT_NE(found, listeners.end());
    listeners.erase(found);

    for (auto& listener : listeners)
        QRIgnore(listener->Invoke(3));
    // Only the delegate for one remains and is invoked with 3; QRIgnore discards its result.
    EXPECT_EQ(one.mCount, 3);
    EXPECT_EQ(two.mCount, 0);
}
