#include "td/Screens/HUDEpisodeSelectIOS.h"

#include <utility>

HUDEpisodeSelectIOS::HUDEpisodeSelectIOS(TDMap& map) : map(map) {}
