// Scratch lists of units for the lookups in the middle of a step (the units in a
// blast's radius). A lookup borrows a list for its scope; a lookup made while
// another one's list is in use (a splash inside a hit) borrows the next. The lists
// belong to one level and keep their capacity, so the step allocates nothing once
// they have grown, and two levels never share one.
#pragma once

#include <deque>
#include <vector>

class TDUnit;

class UnitScratch
{
public:
    class Borrowed
    {
    public:
        explicit Borrowed(UnitScratch& owner) : mOwner(owner), mList(owner.take()) {}
        ~Borrowed() { --mOwner.mDepth; }
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;

        std::vector<TDUnit*>& list() { return mList; }

    private:
        UnitScratch& mOwner;
        std::vector<TDUnit*>& mList;
    };

    Borrowed borrow() { return Borrowed(*this); }

private:
    std::vector<TDUnit*>& take()
    {
        // A deque keeps the lists already lent where they are while it grows.
        if (mDepth == mLists.size())
            mLists.emplace_back();
        return mLists[mDepth++];
    }

    std::deque<std::vector<TDUnit*>> mLists;
    size_t mDepth = 0;
};
