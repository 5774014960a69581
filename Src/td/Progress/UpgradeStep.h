// One rung of an upgrade's ladder: its prices and its effects.
#pragma once

#include "td/Progress/AttributeSet.h"

#include <memory>

class UpgradeStep
{
public:
    // Written in the file but never charged.
    int goldCost = 0;
    // The price in gems.
    int gemCost = 0;
    // None when the step lists no effects.
    std::unique_ptr<AttributeSet> attributes;

    // The effect in percent, 0 when absent.
    float value(const std::string& name) const { return attributes ? attributes->get(name) : 0.0f; }
};
