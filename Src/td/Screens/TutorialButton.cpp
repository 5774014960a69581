/*
 * Passes a click that lands on the visible button to onClick.
 */
#include "td/Screens/TutorialButton.h"

bool TutorialButton::click(float x, float y)
{
    if (!IsVisible() || !contains(x, y))
        return false;
    if (onClick)
        onClick();
    return true;
}
