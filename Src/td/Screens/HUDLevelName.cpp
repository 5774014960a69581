#include "td/Screens/HUDLevelName.h"

#include <utility>

HUDLevelName::HUDLevelName(TDMap& map) : map(map) {}
