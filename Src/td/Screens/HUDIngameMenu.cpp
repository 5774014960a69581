#include "td/Screens/HUDIngameMenu.h"

#include <utility>

HUDIngameMenu::HUDIngameMenu(TDMap& map) : map(map) {}
