#include "td/Sim/TDModifier.h"

#include "td/Sim/TDUnit.h"

void TDModifier::update(TDLevel& level, TDUnit* host, float dt)
{
    if (!active)
        return;
    tickTimer += dt;
    totalTime += dt;
    if (period < tickTimer)
    {
        tickTimer = 0.0f;
        apply(level, host, dt);
    }
    if (duration != -1.0f && duration < totalTime)
        active = false;
}

void TDModifier::apply(TDLevel& level, TDUnit* host, float dt)
{
    (void)level, (void)host, (void)dt;
}

std::unique_ptr<TDModifier> createAbilityModifier(UnitAbility ability, TDUnit& host, float period)
{
    (void)ability;
    auto modifier = std::make_unique<TDModifier>(std::string(), 0.0f, -1.0f, &host);
    modifier->ownAbility = true;
    modifier->period = period;
    return modifier;
}
