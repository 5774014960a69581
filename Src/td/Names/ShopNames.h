// Names the upgrade shop asks the data for: its layout, the layers of the plate,
// the scroll bar, the header and footer, its buttons, fonts, string keys and the
// tutorial events it sends. Kept beside ScreenNames.h so a data checker can read
// this list as well.
#pragma once

namespace shop_names
{
inline constexpr const char16_t* kShopLayout = u"td/shop";

// Fonts.
inline constexpr const char16_t* kFontCaption = u"td/data/fonts/main_80";
inline constexpr const char16_t* kFontName = u"td/data/fonts/main_32_2";
inline constexpr const char16_t* kFontDescription = u"td/data/fonts/main_32_1";
inline constexpr const char16_t* kFontPrice = u"td/data/fonts/main_42_3";

// Layers drawn over the list.
inline constexpr const char16_t* kBackHeader = u"back_header";
inline constexpr const char16_t* kBackFooter = u"back_footer";
inline constexpr const char16_t* kTextCaptionLayer = u"text/caption";
inline constexpr const char16_t* kTextGemsLayer = u"text/gems";
inline constexpr const char16_t* kScrollBar = u"scroll/bar";
inline constexpr const char16_t* kScrollSlider = u"scroll/slider_in";

// The plate: every layer's position is taken relative to kPlateRoot.
inline constexpr const char16_t* kPlateRoot = u"item_plate/Layer_1";
inline constexpr const char16_t* kClearStar = u"item_plate/stars/clear_star";
// Followed by the step number from 1: "item_plate/stars/star_01" ... "star_05".
inline constexpr const char16_t* kStarPrefix = u"item_plate/stars/star_0";
inline constexpr int kStarCount = 5;
inline constexpr const char16_t* kBuyNormal = u"item_plate/buy_in";
inline constexpr const char16_t* kBuyHover = u"item_plate/buy_ac";
inline constexpr const char16_t* kPlateGem = u"item_plate/grem";
// Followed by the upgrade's icon name.
inline constexpr const char16_t* kIconPrefix = u"icons/";

// Buttons (layer stems under "button").
inline constexpr const char16_t* kBackAc = u"back_ac";
inline constexpr const char16_t* kReturnAc = u"return_ac";
inline constexpr const char16_t* kDownIn = u"down_in";
inline constexpr const char16_t* kUpIn = u"up_in";

// String keys: the caption, the tabs ("shop_tab_0" ... "shop_tab_2") and the
// plates ("upgrade_<id>_name", "upgrade_<id>_step<n>", "upgrade_<id>_complete").
inline constexpr const char16_t* kStrShop = u"shop";
inline constexpr const char16_t* kStrTabPrefix = u"shop_tab_";
inline constexpr int kSectionCount = 3;
inline constexpr const char* kStrUpgradePrefix = "upgrade_";
inline constexpr const char16_t* kTextCaption = u"caption";
// A plate's description: the bought step's effect and the next step's, each filling a "%s".
inline constexpr const char16_t* kStrEffectNow = u"shop_effect_now";
inline constexpr const char16_t* kStrEffectNext = u"shop_effect_next";
inline constexpr const char16_t* kStrEffectNone = u"shop_effect_none";

// The upgrade definitions.
inline constexpr const char16_t* kUpgradesFile = u"td/upgrades.xml";

// Tutorial events.
inline constexpr const char* kEventShopOpen = "shop_open";
inline constexpr const char* kEventShopStateChanged = "shop_state_changed";
inline constexpr const char* kEventShopUpgradeBought = "shop_upgrade_bought";

// Sound tag of a tab or a purchase.
inline constexpr const char* kSoundSimple = "simple";
} // namespace shop_names
