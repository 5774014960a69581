#include "td/Screens/HUDLevelSelect.h"

#include <utility>

HUDLevelSelect::HUDLevelSelect(TDMap& map) : map(map) {}
