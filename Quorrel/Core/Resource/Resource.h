// Base of every shared, named asset (textures, fonts, shaders, sounds, animations).
// The resource manager creates a resource and keeps it under its name; users load
// it when they find it not loaded yet and share it through counted handles.
#pragma once

#include "Quorrel/Core/Base/NoCopy.h"
#include "Quorrel/Core/Base/QRResult.h"

#include <string>
#include <string_view>

namespace resource
{
class Resource : public base::NoCopy
{
public:
    Resource() = default;
    virtual ~Resource();

    // Takes the resource out of the manager's map of its own type. Every concrete
    // type implements it as `return resource::ResourceManager::Instance().Remove(this);`
    // so that the map of the type it was created as is the one searched.
    virtual QRResultEnum Release() = 0;
    // Runs once when the manager creates the resource.
    virtual QRResultEnum OnCreate() { return QR_OK; }
    virtual QRResultEnum DoLoad() = 0;
    virtual QRResultEnum DoUnLoad() = 0;

    QRResultEnum Init(std::u16string_view name);
    // Loading a loaded resource (or unloading an unloaded one) is logged and ignored.
    QRResultEnum Load();
    QRResultEnum UnLoad();

    const std::u16string& GetName() const { return mName; }
    bool IsLoaded() const { return mLoaded; }

protected:
    std::u16string mName;
    bool mLoaded = false;
};
} // namespace resource
