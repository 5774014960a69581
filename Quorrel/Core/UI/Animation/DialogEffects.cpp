#include "Quorrel/Core/UI/Animation/DialogEffects.h"

#include "Quorrel/Core/UI/Dialog.h"

namespace widget
{
DialogEffects::~DialogEffects()
{
    if (mDialog)
        mDialog->ForgetEffects(this);
}

QRResultEnum DialogEffects::Detach()
{
    if (mDialog)
        mDialog->ForgetEffects(this);
    mDialog = nullptr;
    // A task that never joined a parent has nobody to delete it.
    if (!mHasParent && IsAutoDelete())
    {
        delete this;
        return QR_OK;
    }
    Stop();
    return QR_OK;
}
} // namespace widget
