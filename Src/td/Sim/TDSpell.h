// A spell cast on a point of the map: a lingering damage area kept in the
// projectile list. (Outline: filled in with the spells.)
#pragma once

#include "td/Sim/TDBullet.h"

class TDSpell : public TDBullet
{
public:
    using TDBullet::TDBullet;
};
