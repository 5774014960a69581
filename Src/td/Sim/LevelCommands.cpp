// The player's actions, applied between two ticks.
#include "td/Sim/TDLevel.h"

#include "td/Sim/TDUnit.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// Merges the lambdas below into one visitor for std::visit; the guide that follows lets the braces
// deduce the lambda types.
template <class... Ts>
struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// NaN or infinite coordinates are refused before they reach any hit test.
bool finite(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}
} // namespace

bool TDLevel::apply(const LevelCommand& command)
{
    // Every command is refused before the level has loaded.
    if (!levelLoaded)
        return false;
    const bool applied = applyCommand(command);
    // Only commands that changed something are logged, with the tick they arrived on, so a
    // rejected click leaves nothing to replay.
    if (applied)
        mCommandLog.push_back(LoggedCommand{mTickCount, command});
    return applied;
}

int32_t TDLevel::spotIndex(const TDSpot& spot) const
{
    // A linear search by address; a spot of another level gives -1.
    for (size_t i = 0; i < spots.size(); ++i)
        if (spots[i].get() == &spot)
            return static_cast<int32_t>(i);
    return -1;
}

TDTower* TDLevel::towerOnSpot(int32_t spotIndex) const
{
    // Gives null for an index out of range and for an empty spot alike.
    if (spotIndex < 0 || static_cast<size_t>(spotIndex) >= spots.size())
        return nullptr;
    return spots[static_cast<size_t>(spotIndex)]->tower;
}

bool TDLevel::applyCommand(const LevelCommand& command)
{
    namespace lc = level_cmd;
    // Actions on the world wait while a result or a question stands over it; only
    // the answer to the gem offer and the speed go through then.
    const bool playing = screenState == ScreenState::Playing;
    return std::visit(
        Overloaded{
            [&](const lc::Build& c) {
                // The bounds are checked before indexing, because the spot comes from a command.
                if (!playing || c.spot < 0 || static_cast<size_t>(c.spot) >= spots.size())
                    return false;
                TDSpot& spot = *spots[static_cast<size_t>(c.spot)];
                const TDProto* record = towerRecord(c.record);
                if (!record || !spot.open)
                    return false;
                // A purchase that waits for the gem answer is taken as applied: the
                // answer completes it.
                return build(*record, spot) != nullptr || screenState == ScreenState::ConvertGemsDialog;
            },
            [&](const lc::Upgrade& c) {
                TDTower* tower = playing ? towerOnSpot(c.spot) : nullptr;
                // Null when the tower's record has no such level, and then the command is refused.
                const TDProto* next = tower ? tower->levelRecord(c.level) : nullptr;
                if (!next)
                    return false;
                return upgradeToLevel(*tower, c.level, levelPrice(*tower, *next)) ||
                       screenState == ScreenState::ConvertGemsDialog;
            },
            [&](const lc::TierStep& c) {
                TDTower* tower = playing ? towerOnSpot(c.spot) : nullptr;
                return tower && tierStep(*tower);
            },
            [&](const lc::Sell& c) {
                TDTower* tower = playing ? towerOnSpot(c.spot) : nullptr;
                if (!tower)
                    return false;
                // A sale always counts once there is a tower.
                sell(*tower);
                return true;
            },
            [&](const lc::BuySpot& c) {
                if (!playing || c.spot < 0 || static_cast<size_t>(c.spot) >= spots.size())
                    return false;
                return buySpot(*spots[static_cast<size_t>(c.spot)]);
            },
            [&](const lc::CastSpell& c) {
                // A negative index is refused here, and the upper bound is left to castSpell.
                if (!playing || c.spell < 0 || !finite(c.x, c.y))
                    return false;
                return castSpell(static_cast<size_t>(c.spell), c.x, c.y);
            },
            [&](const lc::CallWave& c) { return playing && finite(c.x, c.y) && callWaveEarly(c.x, c.y); },
            [&](const lc::CollectGem& c) { return playing && finite(c.x, c.y) && collectGemAt(c.x, c.y); },
            [&](const lc::AnswerGems& c) {
                // Works only while the gem offer stands, which is not the Playing state.
                if (screenState != ScreenState::ConvertGemsDialog)
                    return false;
                answerGemConversion(c.accept);
                return true;
            },
            [&](const lc::SelectUnit& c) {
                if (!finite(c.x, c.y))
                    return false;
                // A click on no unit returns false, so the selection stays and nothing is logged.
                // The selection works on any screen.
                TDUnit* unit = unitAt(c.x, c.y);
                if (!unit)
                    return false;
                selectedUnit = unit;
                return true;
            },
            [&](const lc::SetSpeed& c) {
                // The negated range test also refuses NaN. Speeds between the steps, such as 1.5,
                // pass, and a repeat of the current speed is not logged.
                if (!(c.speed >= 0.0f && c.speed <= 3.0f) || c.speed == gameSpeed)
                    return false;
                gameSpeed = c.speed;
                events().refreshHud(HudItem::PlayButtons);
                return true;
            },
            [&](const lc::SetTargetMode& c) {
                TDTower* tower = playing ? towerOnSpot(c.spot) : nullptr;
                // The mode is checked as an int, so a value outside the enum read from a replay is
                // refused.
                if (!tower || !tower->attacks() || !isTargetMode(static_cast<int32_t>(c.mode)) ||
                    tower->targetMode == c.mode)
                    return false;
                tower->targetMode = c.mode;
                return true;
            },
            // The gifts come whatever stands over the world, as the tutorial's steps do.
            [&](const lc::GiveGold& c) {
                // Any non-zero amount, negative included, is passed on to the stats.
                if (c.amount == 0)
                    return false;
                stats.addGold(c.amount);
                events().refreshHud(HudItem::Gold);
                return true;
            },
            [&](const lc::GiveGems& c) {
                if (c.amount == 0)
                    return false;
                stats.addGems(c.amount);
                events().gemsChanged(stats.gemsCount);
                events().refreshHud(HudItem::Gems);
                return true;
            },
            [&](const lc::ReadySpells&) {
                // Always applies and is always logged, even when every cooldown is already 0.
                std::fill(spellCooldowns.begin(), spellCooldowns.end(), 0.0f);
                events().refreshHud(HudItem::SpellButtons);
                return true;
            },
            [&](const lc::SetDropOverride& c) {
                // A repeat of the current override is refused, so the log keeps only real changes.
                if (!std::isfinite(c.chance) || c.chance == dropChanceOverride)
                    return false;
                dropChanceOverride = c.chance;
                return true;
            },
            [&](const lc::SetLives& c) {
                if (!playing || !std::isfinite(c.lives) || c.lives <= 0.0f)
                    return false;
                lives = c.lives;
                // maxLives is raised with lives, so lives set here never exceeds it.
                maxLives = std::max(maxLives, c.lives);
                events().refreshHud(HudItem::Lives);
                return true;
            },
            [&](const lc::EndLevel& c) {
                if (!playing)
                    return false;
                // Ends the level at once by the same path a real result takes.
                if (c.victory)
                    win();
                else
                    lose();
                return true;
            },
        },
        command);
}
