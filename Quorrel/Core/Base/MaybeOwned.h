// A pointer that may or may not own what it points to: the holder deletes the
// object with itself, or when it is replaced by another, only if it was handed
// over as owned. For setters of the form Set(T* object, bool owns).
#pragma once

namespace base
{
template <class T>
class MaybeOwned
{
public:
    MaybeOwned() = default;
    MaybeOwned(T* object, bool owns) : mObject(object), mOwns(owns) {}
    ~MaybeOwned()
    {
        if (mOwns)
            delete mObject;
    }
    MaybeOwned(const MaybeOwned&) = delete;
    MaybeOwned& operator=(const MaybeOwned&) = delete;

    // The previous object is deleted when it was owned and is not the new one.
    void Reset(T* object, bool owns)
    {
        if (mOwns && object != mObject)
            delete mObject;
        mObject = object;
        mOwns = owns;
    }

    T* Get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool Owns() const { return mOwns; }

private:
    T* mObject = nullptr;
    bool mOwns = false;
};
} // namespace base
