#include "td/Sim/TDModifier.h"
#include "td/Sim/TDLevel.h"
#include "td/Sim/TDUnit.h"
#include "td/Sim/UnitAbilityModifiers.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Data/TDProto.h"

#include <algorithm>
#include <cmath>
#include <vector>

void TDModifier::update(TDLevel& level, TDUnit* host, float dt)
{
    if (!active)
        return;
    tickTimer += dt;
    totalTime += dt;
    // The slack absorbs the rounding of summed frame steps, so that a tick due at a
    // whole second is not put off by a frame.
    constexpr float kTickSlack = 1e-4f;
    if (period < tickTimer + kTickSlack)
    {
        // A positive period keeps the time past the tick, so that the number of ticks
        // in a duration does not depend on the frame rate (a 10-second burning area
        // ticks 10 times at period 1.0 whatever the step).
        if (period > 0.0f)
        {
            tickTimer -= period;
            if (tickTimer > period)
                tickTimer = 0.0f;
        }
        else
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
    if (!(period > 0.0f) || !std::isfinite(period))
    {
        // A period of 0 would heal or summon every frame.
        const int id = host.record ? host.record->id : -1;
        host.level().warnings().once(id, "unit record %d has ability cooldown %g; 1 second used instead\n", id,
                                     double(period));
        period = 1.0f;
    }
    std::unique_ptr<TDModifier> modifier;
    const std::string none;
    switch (ability)
    {
    case UnitAbility::HasteArea: modifier = std::make_unique<HasteAreaModifier>(none, 0.0f, -1.0f, &host); break;
    case UnitAbility::InvisibleArea:
        modifier = std::make_unique<InvisibleAreaModifier>(none, 0.0f, -1.0f, &host);
        break;
    case UnitAbility::Invisible:
        modifier = std::make_unique<InvisibleModifier>(none, 0.0f, -1.0f, &host);
        // Hidden from the first update on.
        modifier->tickTimer = 100.0f;
        break;
    case UnitAbility::Regen: modifier = std::make_unique<RegenModifier>(none, 0.0f, -1.0f, &host); break;
    case UnitAbility::Healer: modifier = std::make_unique<HealerModifier>(none, 0.0f, -1.0f, &host); break;
    case UnitAbility::Shaman: modifier = std::make_unique<ShamanModifier>(none, 0.0f, -1.0f, &host); break;
    }
    if (!modifier)
        return nullptr;
    modifier->ownAbility = true;
    modifier->period = period;
    return modifier;
}
