// The level's towers, projectiles, map modifiers, spells, gems, purchases and level
// end, and the world part of the frame.
#include "td/Sim/TDLevel.h"
#include "td/Progress/TutorialEvents.h"

#include "td/Sim/HitModifiers.h"
#include "td/Sim/SpellModifiers.h"
#include "td/Sim/TDSpell.h"
#include "td/Sim/TDUnit.h"

#include "Quorrel/Core/Base/LogMessage.h"
#include "td/Data/TDProto.h"
#include "td/Data/TDProtoList.h"
#include "td/Progress/UpgradeSet.h"

#include <algorithm>
#include <cmath>

namespace
{
// A sheet price as whole gold: never negative, never beyond the int range.
int32_t wholeGold(double price, bool roundDown)
{
    // Zero, negative and NaN prices all fail this test and cost nothing; a price of 2.5e9 is
    // capped to 2e9 below, so the cast always fits an int32_t.
    if (!(price > 0.0))
        return 0;
    // The fraction is dropped: 37.9 becomes 37 gold.
    const double whole = roundDown ? std::floor(price) : std::trunc(price);
    return static_cast<int32_t>(std::min(whole, 2.0e9));
}

// Gems that cover a price at 50 gold a gem, rounded up: 120 gold needs ceil(2.4) = 3 gems, which
// answerGemConversion turns into 3 x kGoldPerGem = 150 gold, enough for the purchase; negative
// prices need 0.
int32_t gemsFor(float price)
{
    return static_cast<int32_t>(std::min(std::ceil(std::max(0.0, static_cast<double>(price)) / 50.0), 2.0e9));
}

} // namespace

// ---------------------------------------------------------------------------------
// Records

const TDProto* TDLevel::ammoRecord(int32_t id) const
{
    const TDProtoList& list = records();
    // Counts down from size() so the last matching record wins; on an empty list the first test
    // fails and nothing is read. Records of type 1 are skipped.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].id == id && list[i].type != 1)
            return &list[i];
    return nullptr;
}

const TDProto* TDLevel::spellRecord(int32_t id) const
{
    const TDProtoList& list = records();
    // The same backward search with no type filter, so the last record with the id is returned.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i].id == id)
            return &list[i];
    return nullptr;
}

TDProto TDLevel::upgradedRecord(const TDProto& record) const
{
    TDProto copy = record;
    // Without an UpgradeSet the copy is the plain record.
    if (upgrades)
        upgrades->applyUpgradesToRecord(copy);
    return copy;
}

void TDLevel::sortTowers()
{
    // Towers not boosting keep their relative order at the front, boosting ones follow in theirs;
    // build and upgradeToLevel call this after the tower list or a tower's current record changes.
    std::stable_partition(towers.begin(), towers.end(),
                          [](const auto& tower) { return !tower->currentRecord().boostTower; });
}

void TDLevel::resetCombat()
{
    // Spells themselves stay; only their cooldowns go back to 0, one per spell in the list.
    pendingPurchase = PendingPurchase{};
    speedBeforeDialog = 1.0f;
    tierBudget = 0.0f;
    resultReady = false;
    result = LevelScore{};
    resetSpellCooldowns();
    towerAffectors.clear();
}

// ---------------------------------------------------------------------------------
// Towers

TDTower* TDLevel::build(const TDProto& record, TDSpot& spot)
{
    // An occupied spot builds nothing and opens no dialog.
    if (spot.tower)
        return nullptr;
    // The price is the cost after upgrades; the gold test compares it as a float before it is cut
    // to whole gold.
    const float price = upgradedRecord(record).cost;
    if (price <= static_cast<float>(stats.gold))
    {
        // With 100 gold and a price of 99.7 the player pays 99.
        stats.spendGold(wholeGold(price, false));
        events().refreshHud(HudItem::Gold);
        auto tower = std::make_unique<TDTower>(*this, record, spot);
        TDTower* built = tower.get();
        // The tower's modifiers are built before it joins the list and the spot, and sortTowers
        // then moves a boosting tower behind the rest.
        built->rebuildModifiers();
        spot.tower = built;
        towers.push_back(std::move(tower));
        sortTowers();
        events().playSound("buildTower");
        events().playEffect("build", built->x, built->y);
        return built;
    }
    // Short of gold: the dialog opens only if the gems cover the price; otherwise nothing happens.
    // The world pauses by setting gameSpeed to 0, and answerGemConversion restores the saved
    // speed.
    if (gemsFor(price) <= stats.gemsCount)
    {
        pendingPurchase = PendingPurchase{PendingPurchase::Build, &record, &spot, nullptr, 0, price};
        speedBeforeDialog = gameSpeed;
        gameSpeed = 0.0f;
        screenState = ScreenState::ConvertGemsDialog;
        events().refreshHud(HudItem::PlayButtons);
        events().openGemConversion(gemsFor(price));
    }
    return nullptr;
}

// Walks the require chain from the offered record down to the tower's current level, adding each
// upgraded cost. Example: tower at level 1, offered level 3 requires 2, level 2 requires 1: price
// = cost(3) + cost(2).
float TDLevel::levelPrice(const TDTower& tower, const TDProto& offered) const
{
    float price = 0.0f;
    const TDProto* step = &offered;
    // Each level of the record can be passed once; a longer chain loops.
    for (size_t guard = 0; guard <= tower.record->children.size(); ++guard)
    {
        price += upgradedRecord(*step).cost;
        if (step->require == tower.towerLevel)
            return price;
        const TDProto* required = nullptr;
        for (const TDProto& child : tower.record->children)
            if (child.levelid == step->require)
            {
                required = &child;
                break;
            }
        // A required level missing from the record's children ends the walk with the price so far;
        // the warning is keyed by the offered id, so it is logged once.
        if (!required)
        {
            warnings().once(offered.id, "tower level %d requires level %d, which the tower record does not have\n",
                    offered.id, step->require);
            return price;
        }
        step = required;
    }
    warnings().once(offered.id, "tower level %d has a requirement chain that loops (tower record %d)\n", offered.id,
            tower.record->id);
    return price;
}

bool TDLevel::upgradeToLevel(TDTower& tower, int level, float price)
{
    // An unknown level fails quietly, with no gem offer.
    const TDProto* next = tower.levelRecord(level);
    if (!next)
        return false;
    // The price comes from the caller (the menu's levelPrice, or the stored price after a gem
    // conversion) and is not recomputed here.
    if (price <= static_cast<float>(stats.gold))
    {
        // Rounded down: 150.6 costs 150 gold.
        stats.spendGold(wholeGold(price, true));
        events().refreshHud(HudItem::Gold);
        // The popups compare the current record with the next one, so they must run before
        // setLevel replaces it.
        const TDProto& current = tower.currentRecord();
        if (current.r != next->r)
            events().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRange", tower.x, tower.y);
        if (current.strength != next->strength && next->strength > 0.0f)
            events().popup(PopupType::TowerUpgrade, "towerUpgradeInfoDamage", tower.x, tower.y);
        if (current.cooldown != next->cooldown)
            events().popup(PopupType::TowerUpgrade, "towerUpgradeInfoRof", tower.x, tower.y);
        if (current.goldIncome != next->goldIncome)
            events().popup(PopupType::TowerUpgrade, "towerUpgradeInfoIncome", tower.x, tower.y);
        // sortTowers follows because the new level's record may start or stop boosting.
        tower.setLevel(level);
        sortTowers();
        events().playEffect("upgrade", tower.x, tower.y);
        events().playSound("upgradeTower");
        events().tutorialEvent(tutorial_events::kTowerUpgraded);
        return true;
    }
    if (gemsFor(price) <= stats.gemsCount)
    {
        pendingPurchase = PendingPurchase{PendingPurchase::Upgrade, nullptr, nullptr, &tower, level, price};
        speedBeforeDialog = gameSpeed;
        gameSpeed = 0.0f;
        screenState = ScreenState::ConvertGemsDialog;
        events().refreshHud(HudItem::PlayButtons);
        events().openGemConversion(gemsFor(price));
    }
    return false;
}

bool TDLevel::tierStep(TDTower& tower)
{
    const TDProto& current = tower.currentRecord();
    // Fails at the record's tier limit or when tierBudget is short; a failed step spends nothing.
    if (tower.tier >= current.tierUpdates || current.tierCost > tierBudget)
        return false;
    tierBudget -= current.tierCost;
    tower.tier += 1;
    if (tower.tier > current.tierUpdates)
        tower.tier = 0;
    const TDProto& base = *tower.record;
    // Example: tierK 0.1 at tier 2 gives k = 0.2; strength becomes 10 + 0.2 x 10 = 12 for a base
    // of 10, recomputed from the base, while range grows by k x base range on every step, so its
    // bonus adds up across steps.
    const float k = current.tierK * static_cast<float>(tower.tier);
    tower.bonusRecord.r += k * base.r;
    tower.bonusRecord.strength = k * base.strength + base.strength;
    return true;
}

void TDLevel::sell(TDTower& tower)
{
    const TDProto& current = tower.currentRecord();
    // Value is the truncated current cost plus, when the record names a parent that exists, the
    // parent's truncated cost: 80 + 100 = 180 refunds 90.
    double value = std::trunc(std::max(0.0f, current.cost));
    if (current.parent > 0)
        if (const TDProto* parent = towerRecord(current.parent))
            value += std::trunc(std::max(0.0f, parent->cost));
    addGold(wholeGold(kSellRatio * value, true));
    tower.releaseCaptive();
    events().playEffect("build", tower.x, tower.y);
    // The spot is freed only while it still points to this tower.
    if (tower.spot && tower.spot->tower == &tower)
        tower.spot->tower = nullptr;
    // Everything that holds the tower forgets it before the erase destroys it; the reference is
    // dangling after this call.
    forgetTower(tower);
    const auto found = std::find_if(towers.begin(), towers.end(), [&](const auto& t) { return t.get() == &tower; });
    if (found != towers.end())
        towers.erase(found);
}

void TDLevel::forgetTower(const TDTower& tower)
{
    // A gem offer to upgrade this tower is dropped, so a later answer cannot reach a destroyed
    // tower.
    if (pendingPurchase.tower == &tower)
        pendingPurchase = PendingPurchase{};
    for (const auto& bullet : bullets)
        bullet->forgetTower(tower);
    for (const auto& modifier : mapModifiers)
        modifier->forget(&tower);
    for (const auto& unit : waveManager.units)
        for (const auto& modifier : unit->modifiers)
            modifier->forget(&tower);
}

// ---------------------------------------------------------------------------------
// Economy

void TDLevel::answerGemConversion(bool ok)
{
    // Only meaningful while the dialog is open; a second answer does nothing.
    if (screenState != ScreenState::ConvertGemsDialog)
        return;
    screenState = ScreenState::Playing;
    gameSpeed = speedBeforeDialog;
    events().refreshHud(HudItem::PlayButtons);
    // Copied and cleared first because build and upgradeToLevel below may store a new pending
    // purchase.
    const PendingPurchase purchase = pendingPurchase;
    pendingPurchase = PendingPurchase{};
    if (!ok || purchase.kind == PendingPurchase::None)
        return;
    const int32_t needed = gemsFor(purchase.price);
    // If the gems no longer cover it, nothing is spent and no gold is added.
    if (!stats.spendGems(needed))
        return;
    events().gemsChanged(stats.gemsCount);
    events().refreshHud(HudItem::Gems);
    // Gold arrives before the purchase is retried, so build or upgradeToLevel now find it covered;
    // build still rechecks that the spot is empty.
    addGold(needed * kGoldPerGem);
    if (purchase.kind == PendingPurchase::Build && purchase.record && purchase.spot)
        build(*purchase.record, *purchase.spot);
    else if (purchase.kind == PendingPurchase::Upgrade && purchase.tower)
        upgradeToLevel(*purchase.tower, purchase.level, purchase.price);
}

bool TDLevel::buySpot(TDSpot& spot)
{
    // Both prices are checked before either is spent, so a spot is never half paid.
    if (spot.open || spot.costGold > stats.gold || spot.costGems > stats.gemsCount)
        return false;
    events().tutorialEvent(tutorial_events::kBuildspotBought);
    // A negative gold price is charged as 0.
    stats.spendGold(std::max(0, spot.costGold));
    if (spot.costGems > 0)
    {
        stats.spendGems(spot.costGems);
        events().gemsChanged(stats.gemsCount);
        events().refreshHud(HudItem::Gems);
    }
    events().refreshHud(HudItem::Gold);
    spot.open = true;
    spot.imageName = TDSpot::kOpenImage;
    events().spotBought(spotIndex(spot));
    events().playSound("buySpot");
    return true;
}

// Each collection draws from the level's generator, so the order of collections changes later
// random results and the world hash.
void TDLevel::collectGem(TDCrystallSpecial& gem)
{
    stats.addGems(1);
    events().gemsChanged(stats.gemsCount);
    events().refreshHud(HudItem::Gems);
    gem.setState(TDCrystallSpecial::Collecting, random().next01());
    events().tutorialEvent(tutorial_events::kGemCollected);
}

// The first alive, lying gem in list order whose squared distance is strictly under the click
// radius squared is taken; at most one per click.
bool TDLevel::collectGemAt(float x, float y)
{
    for (const auto& gem : gems)
    {
        if (!gem->alive || !gem->isLying())
            continue;
        const float dx = gem->x - x;
        const float dy = gem->y - y;
        if (dx * dx + dy * dy < TDCrystallSpecial::kClickRadius2)
        {
            collectGem(*gem);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------
// Spells

void TDLevel::setSpells(std::vector<TDSpellEntry> list)
{
    spells = std::move(list);
    resetSpellCooldowns();
}

void TDLevel::resetSpellCooldowns()
{
    spellCooldowns.assign(spells.size(), 0.0f);
}

bool TDLevel::castSpell(size_t index, float x, float y)
{
    // Out-of-range indexes fail; a cooldown list of the wrong size is resized with zeros so the
    // index below stays in range.
    if (index >= spells.size())
        return false;
    if (spellCooldowns.size() != spells.size())
        spellCooldowns.resize(spells.size(), 0.0f);
    if (spellCooldowns[index] > 0.0f)
        return false;
    const TDProto* found = spellRecord(spells[index].protoId);
    if (!found)
    {
        warnings().once(spells[index].protoId, "spell list entry %d names record %d, which does not exist\n",
                int(index), spells[index].protoId);
        return false;
    }
    // The cast uses the upgraded copy; the spell area goes into bullets, and its address tags
    // every map modifier this cast adds.
    const TDProto spell = upgradedRecord(*found);
    events().playSound(EventName("spell", spell.id));
    auto area = std::make_unique<TDSpell>(*this, spell, x, y);
    const void* owner = area.get();
    bullets.push_back(std::move(area));
    if (spell.firesplash)
        mapModifiers.push_back(
            std::make_unique<FireSplashModifier>(spell.strength, spell.speed, 1.0f, x, y, spell.r, owner));
    if (spell.splash)
    {
        auto insideList = scratch().borrow();
        std::vector<TDUnit*>& inside = insideList.list();
        // Splash damage is immediate: units whose draw position is within r/2 of the point, with a
        // negative range treated as 0.
        unitsInRadius(x, y, std::max(0.0f, spell.r), inside);
        for (TDUnit* unit : inside)
            unit->takeDamage(spell.strength);
    }
    if (spell.hold)
        mapModifiers.push_back(std::make_unique<MapImpassableArea>(spell.speed, x, y, spell.r, owner));
    if (spell.dot)
        mapModifiers.push_back(std::make_unique<DotModifierArea>(spell.strength, spell.speed, x, y, spell.r, owner));
    // The boost is a fraction: a strength of 25 gives 0.25.
    if (spell.boostTower)
        mapModifiers.push_back(std::make_unique<TowersBoost>(spell.strength / 100.0f, spell.speed, owner));
    // Names from the record itself: `spell` is a copy that is gone before the drain.
    if (!found->onAmmo.empty())
        events().playEffect(found->onAmmo, x, y);
    if (!found->psd.empty())
        events().spriteEffect(found->psd, x, y);
    events().tutorialEvent(tutorial_events::kSpellCasted);
    // The cooldown starts only after a cast took effect; a negative cooldown leaves the spell
    // castable at once.
    spellCooldowns[index] = std::max(0.0f, spell.cooldown);
    events().refreshHud(HudItem::SpellButtons);
    return true;
}

void TDLevel::updateSpells(float s)
{
    // Cooldowns count down by the step and stop at 0.
    for (float& cooldown : spellCooldowns)
        cooldown = std::max(0.0f, cooldown - s);
}

// ---------------------------------------------------------------------------------
// The world part of the frame

void TDLevel::updateGems(float step)
{
    // Indexes re-read size() on each pass; dead gems are erased only after every gem updated.
    for (size_t i = 0; i < gems.size(); ++i)
    {
        TDCrystallSpecial& gem = *gems[i];
        gem.update(step);
        if (gem.dueForCollection())
            collectGem(gem);
    }
    gems.erase(std::remove_if(gems.begin(), gems.end(), [](const auto& gem) { return !gem->alive; }), gems.end());
}

void TDLevel::updateMapModifiers(float s)
{
    // Every tower's boost is reset before any map modifier runs this step.
    for (const auto& tower : towers)
        tower->resetBoost();
    for (size_t i = 0; i < mapModifiers.size(); ++i)
        mapModifiers[i]->update(*this, nullptr, s);
}

void TDLevel::updateTowers(float s)
{
    // Rebuilt each step from living units whose record blocks or debuffs towers.
    towerAffectors.clear();
    for (const auto& unit : waveManager.units)
        if (unit->record->blocktower || unit->record->debufftower)
            towerAffectors.push_back(unit.get());
    for (size_t i = 0; i < towers.size(); ++i)
    {
        // Upgrade bonuses are applied before each tower's update, every step.
        towers[i]->applyUpgradeBonuses();
        towers[i]->update(s);
    }
}

void TDLevel::updateBullets(float s)
{
    for (size_t i = 0; i < bullets.size(); ++i)
        bullets[i]->update(s);
    // Ended bullets tell their tower before the erase, while the tower() pointer can still be
    // read.
    for (const auto& bullet : bullets)
        if (!bullet->alive && bullet->tower())
            bullet->tower()->dischargeEnded();
    bullets.erase(std::remove_if(bullets.begin(), bullets.end(), [](const auto& bullet) { return !bullet->alive; }),
                  bullets.end());
}

void TDLevel::deleteInactiveMapModifiers()
{
    mapModifiers.erase(std::remove_if(mapModifiers.begin(), mapModifiers.end(),
                                      [](const auto& modifier) { return !modifier->active; }),
                       mapModifiers.end());
}

// ---------------------------------------------------------------------------------
// Level end

namespace
{
void collectLyingGems(TDLevel& level)
{
    // Gems already Collecting were counted when collectGem started them; only the rest are added
    // here, all at once, and every gem object is dropped.
    int32_t count = 0;
    for (const auto& gem : level.gems)
        if (gem->alive && gem->state != TDCrystallSpecial::Collecting)
            ++count;
    level.gems.clear();
    if (count == 0)
        return;
    level.stats.addGems(count);
    level.events().gemsChanged(level.stats.gemsCount);
    level.events().refreshHud(HudItem::Gems);
}
} // namespace

void TDLevel::win()
{
    // The first of win and lose decides; later calls change nothing.
    if (screenState == ScreenState::VictoryResult || screenState == ScreenState::DefeatResult)
        return;
    // Lying gems are added before the score is made, so they count in the result.
    collectLyingGems(*this);
    screenState = ScreenState::VictoryResult;
    gameSpeed = 0.0f;
    events().refreshHud(HudItem::PlayButtons);
    events().playSound("winSound");
    result = LevelScore::Make(stats, lives, maxLives, levelMode, true);
    resultReady = true;
    events().levelEnded(true);
}

void TDLevel::lose()
{
    if (screenState == ScreenState::VictoryResult || screenState == ScreenState::DefeatResult)
        return;
    collectLyingGems(*this);
    screenState = ScreenState::DefeatResult;
    gameSpeed = 0.0f;
    events().refreshHud(HudItem::PlayButtons);
    events().playSound("loseSound");
    result = LevelScore::Make(stats, lives, maxLives, levelMode, false);
    resultReady = true;
    events().levelEnded(false);
}
