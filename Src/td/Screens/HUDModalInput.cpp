#include "td/Screens/HUDModalInput.h"

HUDModalInput::HUDModalInput(TDMap& map) : map(map)
{
    drawLayer = 1;
}
