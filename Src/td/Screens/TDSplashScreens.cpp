#include "td/Screens/TDSplashScreens.h"

#include <utility>

TDSplashScreens::TDSplashScreens(TDMap& map) : map(map) {}

std::u16string TDSplashScreens::clickedName(float, float)
{
    return u"done";
}
