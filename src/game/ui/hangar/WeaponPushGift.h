#pragma once

#include "game/foundation/GamePage.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct WeaponData;
}

// Offers a locked weapon once for diamonds, a fifth below its price. Bought, the weapon is unlocked and still
// has to be built in the weapon panel.
class WeaponPushGift : public GamePage {
 public:
  static void Reflect(Schema<WeaponPushGift>& schema);

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kDiscount = 0.8f;
  // Gold to diamonds, and a money price to diamonds.
  static constexpr float kGoldPerDiamond = 30, kDiamondsPerMoney = 100;

  Ref<CanvasGroup> Content;
  Ref<Image> WeaponIcon;
  Ref<Text> TitleName, Describe, DiscountText, OriginalPrice;
  Ref<Image> OriginalPriceIcon;
  Ref<Text> CurrentPrice;
  DataCenter::WeaponData* Weapon = nullptr;
  int DiamondCount = 0;

  // The offer's price in diamonds; 0 for a weapon that is not sold for diamonds, gold or money.
  static int OfferPrice(const DataCenter::WeaponData& weapon);

  void Show() override;
  void Refresh() override;
  void ClickOnClose();
  void ClickOnBuy();
};
