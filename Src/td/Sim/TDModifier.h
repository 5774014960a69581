// A timed or periodic effect: unit abilities, projectile effects, tower services
// and spell areas. It lives in a unit's, a tower's or the level's list; the list's
// owner deletes it once it is inactive. The base keeps the clock: every update adds
// the step, a tick runs `apply` once the tick timer passes the period (every update
// for a period of -1), and the modifier ends once its total time passes its
// duration (never for -1).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TDLevel;
class TDUnit;

class TDModifier
{
public:
    TDModifier() = default;
    TDModifier(std::string name, float value, float duration, const void* owner)
        : name(std::move(name)), value(value), duration(duration), owner(owner)
    {
    }
    virtual ~TDModifier() = default;

    // host: the unit that holds the modifier, null for the level's and towers' lists.
    virtual void update(TDLevel& level, TDUnit* host, float dt);
    virtual void apply(TDLevel& level, TDUnit* host, float dt);
    // An object is being removed; drop references to it.
    virtual void forget(const void* object) { (void)object; }

    bool ownAbility = false;
    int32_t phase = 0;
    bool active = true;
    std::string name;
    float value = 0.0f;
    float duration = -1.0f;
    float totalTime = 0.0f;
    float tickTimer = 0.0f;
    float period = -1.0f;
    float x = 0.0f, y = 0.0f;
    float radius = 0.0f;
    const void* owner = nullptr;
};

// The abilities a unit record attaches at spawning, in the order they are attached.
enum class UnitAbility
{
    HasteArea,
    InvisibleArea,
    Invisible,
    Regen,
    Healer,
    Shaman,
};

// The modifier of a unit's own ability (ownAbility set, owner = the unit).
std::unique_ptr<TDModifier> createAbilityModifier(UnitAbility ability, TDUnit& host, float period);
