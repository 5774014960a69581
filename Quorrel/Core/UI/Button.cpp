/*
 * Click tells the listener first; a listener error is returned and the callback is skipped.
 */
#include "Quorrel/Core/UI/Button.h"

#include "Quorrel/Core/UI/ButtonListener.h"

namespace widget
{
int Button::TypeTag() const
{
    // One tag per class, made on first call, shared by every button.
    static const int tag = NewTypeTag();
    return tag;
}

QRResultEnum Button::Click()
{
    if (mClickListener)
        if (QRResultEnum r = mClickListener->OnButtonClick(*this))
            return r;
    if (mClickCallback)
        return mClickCallback(*this);
    return QR_OK;
}
} // namespace widget
