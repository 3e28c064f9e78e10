#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/foundation/datacenter/ItemData.h"

namespace DataCenter {

// The store's first three entry kinds. Kind 4 is a pack that may be bought once, kind 5 a limited gift.
enum class StoreType { None = 0, Function = 1, Gift = 2, Currency = 3 };

// A real-money price point.
struct ChargePoint {
  static void Reflect(Schema<ChargePoint>& schema);

  int ID = 0;
  std::string Name;
  // As the offer pages show it.
  float Price = 0;
};

// A store entry. The inherited `Count` is how often a count-limited gift was bought today.
struct StoreData : ItemData {
  static void Reflect(Schema<StoreData>& schema);

  static constexpr int OneTimePack = 4;
  static constexpr int LimitedGift = 5;

  int Type = 0;
  // For a pack: 1 sells it once. For a limited gift: 1 makes it a daily gift, anything else a one-time one.
  int Tag = 0;
  // The `ID` of its price point.
  int ChargePoint = 0;
  int Discount = 0;
  int LimitCount = 0;
  // List order.
  int Priority = 0;
  std::string PushIcon;
  // The contents: item ids and their counts.
  std::vector<int> ItemID;
  std::vector<int> ItemCount;
  // A one-time entry was bought, or everything in it is owned.
  bool Purchased = false;
  bool Display = false;
};

struct StoreSaveData {
  static void Reflect(Schema<StoreSaveData>& schema);

  int ID = 0;
  bool Purchased = false;
  bool Display = false;
  int Count = 0;
};

// A weapon pack that the main page may push, with the strength of its weapon.
struct WeaponGift {
  int ID = 0;
  int Fighting = 0;
};

// The store entries, price points and gifts, saved under "StoreDatas".
class StoreDataManager {
 public:
  static const std::vector<std::unique_ptr<StoreData>>& StoreDatas();
  static const std::vector<std::unique_ptr<ChargePoint>>& Charges();
  static const std::vector<int>& PushGifts();

  static StoreData* GetStoreData(int id);
  static StoreData* GetStoreData(const ChargePoint* charge);
  static ChargePoint* GetChargePoint(int id);
  // The entries of a kind by `Priority`, then `ID`.
  static std::vector<StoreData*> GetStoreList(int type);

  // Grants a paid or bought entry: its contents, and its count or purchase mark.
  static void Buy(int id);
  static void BuyChargePoint(int id);

  // Whether every role, weapon and piece of equipment in the entry is owned already.
  static bool isContentBought(const StoreData* data);
  // Called whenever a role, weapon or piece becomes owned: packs whose contents are now all owned count as
  // bought.
  static void SetGiftPurchased(int id);
  static void SetDisplayItemList(std::vector<std::unique_ptr<ItemData>>& list, int id);

  static std::vector<StoreData*> GetCountLimitGifts();
  static bool IsAllLimitGiftsBought();
  // A new day: every daily gift can be bought again.
  static void ResetCountLimitGifts();
  static void ResetFunctionGift(int id);

  // The weapon pack to push: the weakest one that beats the player's best weapon, or now and then the next.
  static StoreData* GetPushGift();
};

}  // namespace DataCenter
