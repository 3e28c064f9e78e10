#pragma once

#include <string>
#include <vector>

#include "game/Prelude.h"

namespace DataCenter {

// What kind of thing an item is. The id alone decides who owns it: see `ItemDataManager::CollectItem`.
enum class ItemType { Common = 0, Role = 1, Weapon = 2, Equipment = 3, Prop = 4, Debris = 8, Gift = 9 };

// The currency of an unlock price.
enum class ItemUnlockType { NONE = 0, RMB = 1, GOLD = 2, DIAMOND = 3, DNA = 4 };

// The ids of the common items: currencies, boxes, flags and counters.
enum class CommonDataType {
  GOLD = 1,
  DIAMOND = 2,
  DNA = 3,
  REVIVE_COIN = 4,
  VIP = 101,
  MONTHLY_CARD = 102,
  EACH_LEVEL_AWARD_GIFT = 103,
  DOUBLE = 201,
  ADDITIONAL_GOLD = 301,
  ADDITIONAL_DIAMOND = 302,
  ADDITIONAL_DNA = 303,
  BOX_COPPER = 401,
  BOX_SILVER = 402,
  BOX_GOLDEN = 403,
  RANDOM_WEAPON_DEBRIS_0 = 520,
  RANDOM_WEAPON_DEBRIS_1 = 521,
  RANDOM_WEAPON_DEBRIS_2 = 522,
  RANDOM_WEAPON_DEBRIS_3 = 523,
  RANDOM_WEAPON_DEBRIS_4 = 524,
  RANDOM_WEAPON_DEBRIS_5 = 525,
  RANDOM_PROP_DEBRIS_1 = 541,
  RANDOM_PROP_DEBRIS_2 = 542,
  RANDOM_PROP_DEBRIS_3 = 543,
  RANDOM_PROP_DEBRIS_4 = 544,
  RANDOM_PROP_DEBRIS_5 = 545,
};

// Everything the player can own. Common items are plain rows of this; roles, weapons, equipment, props,
// debris and store entries extend it.
struct ItemData {
  static void Reflect(Schema<ItemData>& schema) {
    schema.Field("ID", &ItemData::ID)
        .Field("ItemTag", &ItemData::ItemTag)
        .Field("Name", &ItemData::Name)
        .Field("Describe", &ItemData::Describe)
        .Field("Icon", &ItemData::Icon)
        .Field("Prefab", &ItemData::Prefab)
        .Field("DropID", &ItemData::DropID)
        .Field("Level", &ItemData::Level)
        .Field("Quality", &ItemData::Quality)
        .Field("Count", &ItemData::Count);
  }

  virtual ~ItemData() = default;

  int ID = 0;
  ItemType ItemTag = ItemType::Common;
  // Text keys.
  std::string Name;
  std::string Describe;
  // A sprite name.
  std::string Icon;
  // The item's template: a weapon's gun name, a prop under "GameProp/".
  std::string Prefab;
  // Where the item can be had, as the lack-of-material popup lists it.
  std::vector<int> DropID;
  int Level = 0;
  int Quality = 0;
  // Owned, for a common item; collected, for debris.
  int Count = 0;
};

}  // namespace DataCenter
