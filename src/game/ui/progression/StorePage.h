#pragma once

#include <string>
#include <vector>

#include "game/foundation/GamePage.h"
#include "game/ui/progression/ShopItem.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
class Toggle;
class ScrollRect;
}  // namespace Engine
namespace DataCenter {
struct StoreData;
}

// The text of `key` with each backslash-n of the tables turned into a line break, as the store and offer
// descriptions are written.
std::string DescriptionText(std::string_view key);
// The price of a charge point in dollars, as the cards show it.
std::string PriceText(int chargePoint);

// One entry of the store: its picture, name, amount or details, discount and price.
class StoreItem : public Component {
 public:
  static void Reflect(Schema<StoreItem>& schema);

  Ref<Text> Name, Discount, Price, Count, Description;
  Ref<Button> BuyButton, InfoButton;
  Ref<Image> Icon, Backlight;
  Ref<Object> DiscountObject;
  // One backlight per entry type, from type 1.
  std::vector<std::string> LightSprites;
  DataCenter::StoreData* data = nullptr;

  void Refresh(DataCenter::StoreData* entry);
  void ClickOnBuy();
  void ClickOnInstructions();

  // What a paid order of `entry` grants, once: a one-time pack bought twice before the first answer is paid
  // for once.
  static void Grant(DataCenter::StoreData& entry);
  // The booking part of a grant: the entry's goods and purchase, and what it starts (the monthly card's days,
  // the membership's date). False, with nothing booked, for a one-time pack already bought.
  static bool Settle(DataCenter::StoreData& entry);
};

// The shop: gift packs, gold, diamonds and DNA for money, ten diamonds for an advert, and the way to the
// treasure boxes.
class StorePage : public GamePage {
 public:
  static void Reflect(Schema<StorePage>& schema);

  static constexpr int kAdvertDiamonds = 10, kBoxesFrom = 4;
  static constexpr float kCardStep = 250;
  // The store type of each tab.
  static constexpr int kTabTypes[] = {4, 1, 2, 3};

  // The gift tab's cards, and the currency tabs' cards that show the bonus.
  Ref<Object> CardTemplate, ShopTemplate;
  Ref<Object> ItemRoot;
  Ref<Text> BtnBoxTxt, GiftName, GoldName, DiamondName;
  Ref<Object> AdvertisementButton;
  std::vector<Ref<Toggle>> PageTags;
  std::vector<Ref<Object>> panels;
  Ref<ScrollRect> scroller;
  // The tab shown.
  int PageIndex = 0;
  std::vector<DataCenter::StoreData*> StoreDatas;
  std::vector<Ref<StoreItem>> StoreItems;
  std::vector<Ref<ShopItem>> ShopItems;

  void Show() override;
  void Refresh() override;
  void RefreshItems();
  void ClickOnAdvertisement();
  void ClickOnTag(bool isOn, int tag);
  void OnclickBox();

 private:
  void OnCreate() override;
  void OnDeactivate() override;
};

// The full description of one store entry.
class ShopItemPage : public GamePage {
 public:
  static void Reflect(Schema<ShopItemPage>& schema);

  Ref<Text> NameTxt, DescTxt, BtnTxt;
  DataCenter::StoreData* sd = nullptr;
  Ref<CanvasGroup> canvasGroup;

  void OnclickClose();

 private:
  void OnActivate() override;
};
