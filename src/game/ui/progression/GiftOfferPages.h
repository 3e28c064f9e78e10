#pragma once

#include <vector>

#include "game/foundation/GamePage.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct EachLevelGiftData;
struct StoreData;
}  // namespace DataCenter
class RewardItem;

// One count-limited daily gift: what it holds, its price, and once sold out, the time to midnight.
class DailyLimitedChild : public Component {
 public:
  static void Reflect(Schema<DailyLimitedChild>& schema);

  Ref<Text> Name, Describe, Price;
  Ref<Image> Icon;
  Ref<Button> BuyButton;
  Ref<Text> Timer;
  float count_down = 0;

  void Refresh(const DataCenter::StoreData& data);

 private:
  void OnFrame() override;
  // The offer shown; table rows keep their addresses.
  const DataCenter::StoreData* shown_ = nullptr;
};

// The daily gifts, each bought a few times a day.
class DailyLimitedPage : public GamePage {
 public:
  static void Reflect(Schema<DailyLimitedPage>& schema);

  static inline Ref<DailyLimitedPage> dailylimitpage;

  Ref<CanvasGroup> Content;
  Ref<Text> TitleText, TipText;
  std::vector<Ref<DailyLimitedChild>> GiftObjects;
  std::vector<DataCenter::StoreData*> CountLimitGifts;

  void Show() override;
  void Refresh() override;
  void Close() override;
  void ClickOnBuy(int index);
  void OnclickClose();

 private:
  void OnCreate() override;
};

// One level's payout of the each-level pack.
class EachLevelGiftItem : public Component {
 public:
  static void Reflect(Schema<EachLevelGiftItem>& schema);

  Ref<Text> Name;
  Ref<Image> SelectImage, ReceivedMask;
  std::vector<Ref<Image>> AwardIcon;
  // Diamonds, DNA.
  std::vector<Ref<Text>> AwardCount;
  Ref<Button> ReceiveButton;
  Ref<Text> ButtonName;
  DataCenter::EachLevelGiftData* gift = nullptr;

  void Refresh(DataCenter::EachLevelGiftData* data);
  static std::string SetName(int level);
  void ReceiveAward();
  static std::string GetSprite(int id);
};

// The each-level pack: bought once, then diamonds and DNA for every level won.
class EachLevelGiftPage : public GamePage {
 public:
  static void Reflect(Schema<EachLevelGiftPage>& schema);

  static constexpr int kChargePoint = 43;
  static constexpr float kItemWidth = 180, kItemHeight = 410;
  static inline Ref<EachLevelGiftPage> levelgiftpage;

  Ref<Object> ChildrenRoot;
  Ref<Object> ItemPrefab;
  Ref<Text> Title;
  Ref<Button> BuyButton;
  Ref<Text> BuyPrice, BuyDescribe;
  Ref<Object> Progress;
  Ref<Text> ProgressText;
  std::vector<Ref<EachLevelGiftItem>> EachLevelGifts;
  std::vector<DataCenter::EachLevelGiftData*> gifts;

  void CreateChildren();
  void Refresh() override;
  void Close() override;
  void BuyGift();
  void OnclickClose();

 private:
  void OnCreate() override;
};

// One store entry sold once on a page of its own: the holiday packs, and the gifts the lobby pushes.
class HolidayGiftPage : public GamePage {
 public:
  static void Reflect(Schema<HolidayGiftPage>& schema);

  Ref<CanvasGroup> Content;
  Ref<Text> Title, Describe, BuyName;
  DataCenter::StoreData* gift = nullptr;

  void Show() override;
  void Refresh() override;
  void ClickOnBuy();
  void ClociOnClose();

 protected:
  virtual int EntryId() const { return 0; }
};

class HallowmasGiftPage final : public HolidayGiftPage {
 public:
  static void Reflect(Schema<HallowmasGiftPage>& schema);

 protected:
  int EntryId() const override { return 9041; }
};

class ChristmasGiftPage final : public HolidayGiftPage {
 public:
  static void Reflect(Schema<ChristmasGiftPage>& schema);

 protected:
  int EntryId() const override { return 9042; }
};

// A gift the lobby pushes: any store entry, named by its opener, with what it holds laid out and its
// discount.
class RecommendGiftPage final : public HolidayGiftPage {
 public:
  static void Reflect(Schema<RecommendGiftPage>& schema);

  // The store entry offered; `UiManager::ShowPushGift` sets it before the page shows.
  int Id = 0;
  Ref<Image> Picture;
  Ref<Object> DiscountObject;
  Ref<Text> Discount;
  // One cell per item the entry holds; cells past its last item are hidden.
  std::vector<Ref<RewardItem>> Contents;

  void Refresh() override;

 protected:
  int EntryId() const override { return Id; }
};
