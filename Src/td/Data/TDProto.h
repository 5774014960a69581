// One record of the units, towers or ammunition sheet: every column the simulation
// reads, converted once, with the column's default when it is absent or does not
// convert. Top-level records carry their child rows (tower levels and the like).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tinyxml2
{
class XMLElement;
}

class TDSpriteSet;

// What the simulation needs of a record's sprite: how many frames its timed
// animations have, how large a unit's frame is (a click hits that rectangle) and
// where a turning tower's muzzle is in each of its turret frames. Read from the
// sprite set's layers when the records are built, so that the simulation never
// asks a view and a headless run plays exactly as the game.
struct SpriteFrames
{
    int walk = 0;
    int special = 0;
    int death = 0;
    int blast = 0;
    float width = 0.0f;
    float height = 0.0f;
    // The muzzle of turret frame K ("fire" frame K) from the tower's position.
    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    static constexpr int kMaxMuzzles = 32;
    std::array<Point, kMaxMuzzles> muzzles{};
    int muzzleCount = 0;
};

class TDProto
{
public:
    int parent = 0;
    int type = 0;
    int id = 0;
    float strength = 0.0f;
    float cooldown = 0.0f;
    float health = 0.0f;
    float speed = 0.0f;
    float r = 0.0f;
    std::string special;
    std::string psd;
    bool haste_buff = false;
    bool fire_dmg_only = false;
    float explodeStr = 0.0f;
    float explodeRadius = 0.0f;
    bool debufftower = false;
    bool poisonImmun = false;
    bool regen = false;
    bool raiseDead = false;
    bool invisible = false;
    bool invisibleArea = false;
    bool blocktower = false;
    bool healer = false;
    bool commander = false;
    bool summon = false;
    bool carrier = false;
    bool straight = false;
    bool ice = false;
    bool stone = false;
    bool pierce = false;
    bool splash = false;
    bool firesplash = false;
    bool dot = false;
    bool aoe = false;
    bool hold = false;
    bool stun = false;
    bool boostTower = false;
    bool showInvisible = false;
    bool air = false;
    bool aimed = false;
    bool rotating = false;
    int ammoid = 0;
    int tierUpdates = 0;
    float tierK = 0.0f;
    float cost = 0.0f;
    float tierCost = 0.0f;
    int require = 0;
    int levelid = 0;
    int level = 0;
    float fps = 0.0f;
    float timeout = 0.0f;
    bool teleportEnemy = false;
    int goldIncome = 0;
    int stars = 0;
    int dropChance = 0;
    uint32_t fillColor = 0xFFFFFFFFu;
    std::string onFire;
    std::string onAmmo;
    std::string onHit;
    std::string addons;
    std::vector<std::string> addonList;
    std::vector<TDProto> children;
    TDSpriteSet* sprite = nullptr;
    SpriteFrames frames;

    // Converts the attributes of one "unit" row element; children and sprite are
    // filled by the list builder.
    void Read(const tinyxml2::XMLElement& unit);
};
