#include "td/Screens/HUDUnlockMessage.h"

#include <utility>

HUDUnlockMessage::HUDUnlockMessage(TDMap& map, std::vector<int> unlocks) : map(map), unlocks(std::move(unlocks)) {}
