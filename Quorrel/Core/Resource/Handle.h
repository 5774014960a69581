// Counted reference to a shared resource. The count lives beside the manager's map
// entry; when the last handle goes, the resource is released (unloaded if needed,
// destroyed and removed from the map).
#pragma once

#include <cassert>
#include <type_traits>
#include <utility>

namespace resource
{
template <class T>
class Handle
{
public:
    Handle() = default;
    // Used by the manager: adopts one count for the new handle.
    Handle(T* resource, int* count) : mResource(resource), mCount(count)
    {
        if (mCount)
            ++*mCount;
    }
    Handle(const Handle& other) : Handle(other.mResource, other.mCount) {}
    Handle(Handle&& other) noexcept
        : mResource(std::exchange(other.mResource, nullptr)), mCount(std::exchange(other.mCount, nullptr))
    {
    }
    // A handle to a derived type converts to a handle to its base (a font handle
    // from the bitmap font the map holds).
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get(), other.CountPointer())
    {
    }
    ~Handle() { Reset(); }

    Handle& operator=(Handle other) noexcept
    {
        std::swap(mResource, other.mResource);
        std::swap(mCount, other.mCount);
        return *this;
    }

    void Reset()
    {
        T* resource = std::exchange(mResource, nullptr);
        int* count = std::exchange(mCount, nullptr);
        if (count && --*count <= 0 && resource)
            QRIgnore(resource->Release()); // the last holder is going: nobody is left to tell
    }

    T* Get() const { return mResource; }
    T* operator->() const
    {
        assert(mResource);
        return mResource;
    }
    T& operator*() const
    {
        assert(mResource);
        return *mResource;
    }
    explicit operator bool() const { return mResource != nullptr; }
    bool operator==(const Handle& other) const { return mResource == other.mResource; }

    // Number of live handles of the resource (0 for an empty handle).
    int GetCount() const { return mCount ? *mCount : 0; }
    int* CountPointer() const { return mCount; }

private:
    T* mResource = nullptr;
    int* mCount = nullptr;
};
} // namespace resource
