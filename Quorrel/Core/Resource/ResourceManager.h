// Keeps one live instance per resource name and type, so that every user of the
// same path shares one object. Each type gets its own map on first use; the maps
// are torn down with the manager, which the singleton order keeps alive until
// every holder of handles is gone.
#pragma once

#include "Quorrel/Core/Base/QRResult.h"
#include "Quorrel/Core/Base/Singletone.h"
#include "Quorrel/Core/Resource/Handle.h"
#include "Quorrel/Core/Resource/Resource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace resource
{
class Destroyer
{
public:
    virtual ~Destroyer() = default;
};

template <class T>
struct ResourceEntry
{
    T* mResource = nullptr;
    int* mCount = nullptr;
};

// Names compare by UTF-16 code units: letter case matters.
template <class T>
using ResourceMap = std::map<std::u16string, ResourceEntry<T>, std::less<>>;

// Owns the map of T. Deleting it deletes the map entries, never the resources.
template <class T>
class MapDestroyer : public Destroyer
{
public:
    explicit MapDestroyer(ResourceMap<T>** slot) : mSlot(slot) {}
    ~MapDestroyer() override
    {
        delete *mSlot;
        *mSlot = nullptr;
    }

private:
    ResourceMap<T>** mSlot;
};

class ResourceManager : public base::Singletone<ResourceManager>
{
public:
    ResourceManager() = default;
    ~ResourceManager() override;

    // The shared instance for name, created (not loaded) when missing. An empty
    // handle when the type's OnCreate fails.
    template <class T>
    Handle<T> Get(std::u16string_view name);

    // Called through Resource::Release when the last handle goes.
    template <class T>
    QRResultEnum Remove(T* resource);

    // Whether a resource of type T is currently kept under name.
    template <class T>
    bool Contains(std::u16string_view name)
    {
        ResourceMap<T>& map = GetMap<T>();
        return map.find(name) != map.end();
    }

private:
    template <class T>
    ResourceMap<T>& GetMap();

    template <class T>
    static inline ResourceMap<T>* sMap = nullptr;

    std::vector<std::unique_ptr<Destroyer>> mDestroyers;
};

template <class T>
ResourceMap<T>& ResourceManager::GetMap()
{
    if (!sMap<T>)
    {
        sMap<T> = new ResourceMap<T>();
        mDestroyers.push_back(std::make_unique<MapDestroyer<T>>(&sMap<T>));
    }
    return *sMap<T>;
}

template <class T>
Handle<T> ResourceManager::Get(std::u16string_view name)
{
    ResourceMap<T>& map = GetMap<T>();
    auto found = map.find(name);
    if (found != map.end())
        return Handle<T>(found->second.mResource, found->second.mCount);

    T* resource = new T();
    if (resource->Init(name) != QR_OK)
    {
        delete resource;
        return Handle<T>();
    }
    auto [entry, inserted] = map.emplace(std::u16string(name), ResourceEntry<T>{resource, new int(0)});
    (void)inserted;
    return Handle<T>(entry->second.mResource, entry->second.mCount);
}

template <class T>
QRResultEnum ResourceManager::Remove(T* resource)
{
    ResourceMap<T>& map = GetMap<T>();
    auto findEntry = [&map, resource]() {
        // The name is the key, so try it first; a type that renamed itself is
        // still found by the walk.
        auto byName = map.find(resource->GetName());
        if (byName != map.end() && byName->second.mResource == resource)
            return byName;
        for (auto it = map.begin(); it != map.end(); ++it)
            if (it->second.mResource == resource)
                return it;
        return map.end();
    };
    if (findEntry() == map.end())
        return QR_OK;

    if (resource->IsLoaded())
    {
        QRResultEnum result = resource->UnLoad();
        if (result != QR_OK)
            return result;
    }
    // Unloading may have released other resources of this type; look again.
    auto entry = findEntry();
    if (entry == map.end())
        return QR_OK;
    int* count = entry->second.mCount;
    map.erase(entry);
    delete resource;
    delete count;
    return QR_OK;
}
} // namespace resource
