// What one shop plate shows for its upgrade: the bought stars, the next step's price
// and description, or the completed state. The shop window draws it.
#pragma once

#include <array>
#include <string>
#include <vector>

class UpgradeDef;

class ShopItemPlateState
{
public:
    explicit ShopItemPlateState(const UpgradeDef& upgrade) : upgrade(&upgrade) {}

    static constexpr std::array<float, 4> kPriceColor = {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr std::array<float, 4> kTooExpensiveColor = {0.94f, 0.44f, 0.44f, 1.0f};

    const UpgradeDef* upgrade;
    // One per step: shown when that step is bought.
    std::vector<bool> starShown;
    bool complete = false;
    bool buyVisible = true;
    bool gemIconVisible = true;
    bool priceVisible = true;
    std::u16string priceText;
    std::array<float, 4> priceColor = kPriceColor;
    // Key of the localized description of the next step ("upgrade_3_step1") or of
    // the completed upgrade ("upgrade_3_complete").
    std::string descriptionKey;
    // Key of the bought step's description ("upgrade_3_step0"); empty before the first purchase.
    std::string currentKey;
};
