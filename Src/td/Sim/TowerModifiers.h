// The services special towers run from their own modifier list (owner = the tower):
// paying gold at their period, revealing hidden units, and strengthening the towers
// around them.
#pragma once

#include "td/Sim/TDModifier.h"

class TDTower;

class GoldIncomerModifier : public TDModifier
{
public:
    // income: the record's "goldIncome" after the player's upgrades.
    GoldIncomerModifier(TDTower& tower, int32_t income, float period);
    void apply(TDLevel& level, TDUnit* host, float dt) override;

private:
    TDTower& mTower;
    int32_t mIncome = 0;
};

class ShowInvisible : public TDModifier
{
public:
    explicit ShowInvisible(TDTower& tower);
    void apply(TDLevel& level, TDUnit* host, float dt) override;

private:
    TDTower& mTower;
};

class MagicTowerBoost : public TDModifier
{
public:
    explicit MagicTowerBoost(TDTower& tower);
    void apply(TDLevel& level, TDUnit* host, float dt) override;

private:
    TDTower& mTower;
};
