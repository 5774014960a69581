/*
 * Turns a window position for orientations 1 and 3, using the window size given to SetWindowSize;
 * other orientations return the position unchanged.
 */
#include "Quorrel/Core/Input/CoordConverter.h"

namespace input
{
math::Point2 CoordConverter::Rotate(math::Point2 pos, int orientation) const
{
    if (orientation == 1)
        return {mWindowHeight - pos.y, pos.x};
    if (orientation == 3)
        return {pos.y, mWindowWidth - pos.x};
    return pos;
}
} // namespace input
