#include "td/Screens/HUDLevelResultWindow.h"

#include <utility>

HUDLevelResultWindow::HUDLevelResultWindow(TDMap& map, bool victory) : map(map), victory(victory) {}
