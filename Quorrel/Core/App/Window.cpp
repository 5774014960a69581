/*
 * Recomputes focus from the active and minimised flags and reports only real changes.
 */
#include "Quorrel/Core/App/Window.h"

namespace app
{
void Window::RefreshFocus()
{
    const bool focused = mActive && !mMinimized;
    if (focused == mFocused)
        return;
    mFocused = focused;
    if (focused)
        OnFocusGained();
    else
        OnFocusLost();
}
} // namespace app
