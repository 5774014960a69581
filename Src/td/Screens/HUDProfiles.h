// The profile list: five slots with the names of the player's profiles, the
// current one marked; create, rename, delete (after a confirmation) and choose.
#pragma once

#include "td/Screens/HUDWindow.h"

class TDMap;

class HUDProfiles : public HUDWindow
{
public:
    explicit HUDProfiles(TDMap& map);

    void refresh() override;
    void mouseDown(float x, float y) override;
    std::u16string clickedName(float x, float y) override;
    // The buttons and the profiles' rows.
    void addPointerTargets(PointerTargets& out) const override;

    TDMap& map;
};
