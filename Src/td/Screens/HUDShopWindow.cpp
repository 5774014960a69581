#include "td/Screens/HUDShopWindow.h"

#include <utility>

HUDShopWindow::HUDShopWindow(TDMap& map, bool afterLevel) : map(map), afterLevel(afterLevel) {}
