#include "td/Screens/HUDMainMenu.h"

#include <utility>

HUDMainMenu::HUDMainMenu(TDMap& map) : map(map) {}
