/*
 * Destroying a stacked frame only calls Forget; no handlers run.
 */
#include "Quorrel/Core/UI/Frame.h"

#include "Quorrel/Core/UI/FrameManager.h"

namespace widget
{
Frame::~Frame()
{
    if (mManager)
        mManager->Forget(this);
}
} // namespace widget
