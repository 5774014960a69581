/*
 * Wraps the DoLoad and DoUnLoad hooks with the loaded flag: Init stores the name before OnCreate
 * runs, and Load and UnLoad change mLoaded only after their hook succeeds.
 */
#include "Quorrel/Core/Resource/Resource.h"

#include "Quorrel/Core/Base/LogMessage.h"

namespace resource
{
Resource::~Resource() = default;

QRResultEnum Resource::Init(std::u16string_view name)
{
    mName = name;
    return OnCreate();
}

QRResultEnum Resource::Load()
{
    if (mLoaded)
    {
        base::LogBlockF(u"Trying to Load already loaded resource '%s'.\n", mName);
        return QR_OK;
    }
    QRResultEnum result = DoLoad();
    // A failed load leaves mLoaded false, so a later Load tries again.
    if (result != QR_OK)
        return result;
    mLoaded = true;
    return QR_OK;
}

QRResultEnum Resource::UnLoad()
{
    if (!mLoaded)
    {
        base::LogBlockF(u"Trying to UnLoad already unloaded resource '%s'.\n", mName);
        return QR_OK;
    }
    QRResultEnum result = DoUnLoad();
    if (result != QR_OK)
        return result;
    mLoaded = false;
    return QR_OK;
}
} // namespace resource
