#include "td/Screens/HUDProfiles.h"

#include <utility>

HUDProfiles::HUDProfiles(TDMap& map) : map(map) {}
