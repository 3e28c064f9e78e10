/*
 * Gives the player what a payment bought, without charging. `GrantMissOrder` is the way in for
 * late orders: it reads a charge point from the order text and passes it to the store entry, gift,
 * membership or unlock grant that fits. The other grants can also be called directly, and the
 * first-payment bonus is guarded by a saved flag.
 */
#include "game/publisher/PurchaseGrants.h"

#include "engine/storage/Prefs.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"

using namespace DataCenter;

namespace {

constexpr int kMembershipEntry = 9010;
constexpr int kMonthlyCardEntry = 9013;
constexpr int kMonthlyCardDays = 30;
constexpr int kEachLevelGiftPoint = 43;
constexpr int kWeeklyPlan = 45, kYearlyPlan = 47;
constexpr int kMembersWeapon = 2004;
constexpr size_t kOrderPrefix = 2;
constexpr std::string_view kFirstPayKey = "FirstPay";
constexpr int kFirstPayBoxes = 3;

}  // namespace

bool PurchaseGrants::GrantFirstPayment() {
  // A missing key counts as not yet paid. The flag is turned before the boxes are given, so later
  // calls return false.
  if (Prefs::GetString(kFirstPayKey, "true") != "true") return false;
  Prefs::SetString(kFirstPayKey, "false");
  ItemDataManager::SetCurrency(CommonDataType::BOX_GOLDEN, kFirstPayBoxes);
  return true;
}

void PurchaseGrants::GrantStoreEntry(int entryId) {
  StoreDataManager::Buy(entryId);
  // Two entries need more than `Buy`: the monthly card stores its 30 days and daily award flag,
  // and the membership sets the VIP time and resets today's reward.
  if (entryId == kMonthlyCardEntry) {
    Prefs::SetInt(GlobalData::MonthlyCard, kMonthlyCardDays);
    Prefs::SetInt(GlobalData::MonthlyCardDailyAward, 1);
  } else if (entryId == kMembershipEntry) {
    UITick::SetVipTime();
    if (GlobalData* global = GlobalData::Instance()) global->SetTodayVIPReward(0);
  }
}

bool PurchaseGrants::GrantMembership(int chargePoint) {
  if (chargePoint < kWeeklyPlan || chargePoint > kYearlyPlan) return false;
  // Plans 45 to 47 become member indexes 1 to 3.
  if (GlobalData* global = GlobalData::Instance()) global->SetMemberIndex(chargePoint - kWeeklyPlan + 1);
  // Read before the day count is raised below; afterwards it would no longer show a first
  // membership, and the weapon would be missed.
  const bool first = GlobalData::BecomeMemberDays() <= 0;
  ItemDataManager::CollectItem(static_cast<int>(CommonDataType::BOX_SILVER), 1);
  if (first) ItemDataManager::CollectItem(kMembersWeapon, 1);
  GlobalData::SetBecomeMemberDays(GlobalData::BecomeMemberDays() + 1);
  GlobalData::SetDailyMemberRemind(true);
  return first;
}

bool PurchaseGrants::GrantUnlock(int chargePoint) {
  for (const auto& weapon : WeaponDataManager::Weapons()) {
    // For RMB unlocks `UnlockPrice` is compared as a charge point id, not as an amount. Weapons
    // are searched before equipment, and the first match ends the search.
    if (weapon->UnlockType == ItemUnlockType::RMB && weapon->UnlockPrice == chargePoint) {
      WeaponDataManager::CollectWeapon(weapon->ID);
      return true;
    }
  }
  for (const auto& piece : EquipmentDataManager::Equipments()) {
    if (piece->UnlockType == ItemUnlockType::RMB && piece->UnlockPrice == chargePoint) {
      EquipmentDataManager::Collect(piece->ID);
      return true;
    }
  }
  return false;
}

void PurchaseGrants::GrantMissOrder(std::string_view order) {
  Log::Info("漏单ID：{}", order);
  // The first two characters are skipped: "xx45" gives 45, while "xx" has nothing left and is
  // refused.
  const auto id = order.size() > kOrderPrefix ? ParseInt(order.substr(kOrderPrefix)) : std::nullopt;
  if (!id) {
    Log::Warning("The late order \"{}\" names no charge point; skipped", order);
    return;
  }
  const ChargePoint* point = StoreDataManager::GetChargePoint(*id);
  if (!point) return;
  // A store entry takes precedence; the special charge points are tried only when the point has
  // none.
  if (const StoreData* entry = StoreDataManager::GetStoreData(point)) {
    GrantStoreEntry(entry->ID);
  } else if (*id == kEachLevelGiftPoint) {
    ItemDataManager::SetCurrency(CommonDataType::EACH_LEVEL_AWARD_GIFT, 1);
  } else if (!GrantMembership(*id) && !GrantUnlock(*id)) {
    Log::Info("The late order for charge point {} has nothing to grant", *id);
  }
}
