/*
 * Checks the shipped tables behind weapons, equipment, props, roles, talents, the store and the
 * rewards: text keys exist, parallel lists agree in length, and IDs lead to real rows. The fixture
 * first gathers the usable keywords of the language table, and its Expect helpers are then called
 * row after row. A `where` string with the table name and row ID goes along, so that a failure
 * names the row to correct. EXPECT lets one run report many bad rows, while ASSERT mainly guards
 * values that the following lines index or dereference.
 */
#include <algorithm>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/EachLevelGiftSystem.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/LevelPassGiftSystem.h"
#include "game/foundation/datacenter/LogonAwardSystem.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "support/RunTest.h"

namespace DataCenter {
namespace {

// One row of the language table. Reflect ties the attribute names in the XML to the members, so a
// renamed attribute has to be changed here too.
struct Text {
  static void Reflect(Schema<Text>& schema) {
    schema.Field("Keyword", &Text::Keyword).Field("English", &Text::English).Field("Chinese", &Text::Chinese);
  }

  std::string Keyword, English, Chinese;
};

// The guns the weapon factory can make.
const std::set<std::string> kGunNames = {
    "AK47", "BREN",   "FAMAS",   "G36",   "HK416",       "M4",          "M10",   "M60",  "M249",
    "MP5",  "P90",    "QBZ95",   "SCAL",  "UMP",         "VECTOR",      "LEWIS", "FN",   "HUDSON",
    "KSG",  "SPAS12", "SPAS12L", "UTS15", "WINCHERSTER", "M1911",       "DE",    "M92F", "P99",
    "M629", "M32",    "H30",     "AWP",   "LEEENFIELD",  "LEEENFIELD2", "M21",   "MSR",  "SR02"};

class ShippedHangarTables : public Testing::RunTest {
 protected:
  // Only keywords with text in both languages enter the set, so an absent key and a
  // half-translated one fail in the same way. GoogleTest builds the fixture anew for each test,
  // which repeats this load.
  ShippedHangarTables() {
    for (const auto& row : DataManager::ParseXmlData<Text>("LanguageData", "LanguageDatas", "LanguageData")) {
      if (!row->English.empty() && !row->Chinese.empty()) texts.insert(row->Keyword);
    }
  }

  void ExpectText(const std::string& key, const std::string& where) {
    EXPECT_TRUE(texts.contains(key)) << where << " names the text " << key
                                     << ", missing in one language or both";
  }

  // The two lists run side by side, a count for each item. A difference in length does not stop
  // the lookups, so missing items are still named; two empty lists pass.
  static void ExpectItems(const std::vector<int>& items, const std::vector<int>& counts,
                          const std::string& where) {
    EXPECT_EQ(items.size(), counts.size()) << where;
    for (int id : items)
      EXPECT_TRUE(ItemDataManager::GetItemData(id)) << where << " names the missing item " << id;
  }

  // Asks only that a name is given, not that a picture of that name exists.
  static void ExpectIcon(const std::string& icon, const std::string& where) {
    EXPECT_FALSE(icon.empty()) << where;
  }

  std::set<std::string> texts;
};

TEST_F(ShippedHangarTables, WeaponsAndTheirPartsAreWhole) {
  // Prefabs met so far. insert() returns false in `second` for a repeated one, so two weapons
  // cannot share a gun.
  std::set<std::string> guns;
  for (const auto& weapon : WeaponDataManager::Weapons()) {
    const std::string where = fmt::format("WeaponData {}", weapon->ID);
    ExpectText(weapon->Name, where);
    ExpectText(weapon->Describe, where);
    ExpectIcon(weapon->Icon, where);
    EXPECT_TRUE(kGunNames.contains(weapon->Prefab)) << where;
    EXPECT_TRUE(guns.insert(weapon->Prefab).second) << where << " shares its gun";
    // The loop over part kinds below reads Parts[0] to Parts[6]; a shorter list would be read past
    // its end, so the test stops here.
    ASSERT_EQ(weapon->Parts.size(), 7u) << where;
    EXPECT_NE(weapon->Parts[0], 0) << where << " has no bullets to upgrade";
    // A DebrisID of 0 means that the weapon has no debris, and there is nothing to look up.
    if (weapon->DebrisID) {
      const ItemData* debris = ItemDataManager::GetItemData(weapon->DebrisID);
      EXPECT_TRUE(debris && debris->ItemTag == ItemType::Debris) << where;
    }
    // For these weapons UnlockPrice holds the ID of a charge point, not an amount. The chain goes
    // from weapon to charge point to store entry, and the items of that entry must include the
    // weapon, or paying would not grant it.
    if (weapon->UnlockType == ItemUnlockType::RMB) {
      const ChargePoint* charge = StoreDataManager::GetChargePoint(weapon->UnlockPrice);
      ASSERT_TRUE(charge) << where;
      const StoreData* entry = StoreDataManager::GetStoreData(charge);
      ASSERT_TRUE(entry) << where;
      EXPECT_NE(std::find(entry->ItemID.begin(), entry->ItemID.end(), weapon->ID), entry->ItemID.end())
          << where;
    }
    for (int kind = 0; kind < 7; ++kind) {
      const WeaponPartData* part =
          WeaponPartSystem::GetWaponPartData(weapon->ID, static_cast<WeaponPartEnum>(kind));
      // Parts holds 0 for a kind the gun lacks. The comparison works both ways: a filled slot
      // needs a part, and an empty slot must give null.
      EXPECT_EQ(part != nullptr, weapon->Parts[kind] != 0) << where << " part " << kind;
    }
    const int scope = WeaponDataManager::GetMaxAttribute(weapon.get(), WeaponAttribute::SCOPETIMES);
    EXPECT_TRUE(scope >= 0 && scope <= 12) << where;
    // Read at MaxLevel, so a table whose upgrades bring either value down to zero or below fails
    // here.
    for (auto attribute : {WeaponAttribute::SHOOTSPEED, WeaponAttribute::RELOADINGTIME}) {
      EXPECT_GT(WeaponDataManager::GetAttribute(weapon.get(), attribute, weapon->MaxLevel), 0) << where;
    }
  }
  std::set<int> ids;
  for (const auto& part : WeaponPartSystem::WeaponParts()) {
    const std::string where = fmt::format("WeaponPartData {}", part->ID);
    EXPECT_TRUE(ids.insert(part->ID).second) << where;
    ExpectText(part->Name, where);
    // The lists are indexed by level from 0 to MaxLevel, so a MaxLevel of 5 needs 6 entries. Going
    // through pointers to the members checks nine lists with one line.
    for (const auto* values :
         {&part->Damage, &part->ShootSpeed, &part->Magazines, &part->Bullets, &part->ReloadingTime,
          &part->Precise, &part->ScopeTimes, &part->RequiredPrice, &part->RequiredTime}) {
      EXPECT_EQ(values->size(), static_cast<size_t>(part->MaxLevel + 1)) << where;
    }
  }
  // Starting at 0 makes the first trial weapon need a positive strength. Each later one must be
  // strictly stronger; equal strength fails.
  int last = 0;
  for (int id : WeaponDataManager::WeaponTryList()) {
    const int strength = WeaponDataManager::GetInitFightingStrength(WeaponDataManager::GetWeaponData(id));
    EXPECT_GT(strength, last) << "trial weapons rise in strength at " << id;
    last = strength;
  }
}

TEST_F(ShippedHangarTables, EquipmentPropsRolesAndTalentsReferToWhatExists) {
  // Counts the pieces by SetID while the rows are walked; the totals are checked after the loop.
  std::map<int, int> pieces;
  const EquipmentData* previous = nullptr;
  for (const auto& piece : EquipmentDataManager::Equipments()) {
    const std::string where = fmt::format("EquipmentData {}", piece->ID);
    ExpectText(piece->Name, where);
    ExpectText(piece->Describe, where);
    ExpectIcon(piece->Icon, where);
    EXPECT_EQ(piece->AttributeType, EquipmentAttribute::HEALTH) << where;
    // Six values have five steps between them, and the price and time lists must hold at least
    // five entries; longer ones pass.
    EXPECT_EQ(piece->AttributeValue.size(), 6u) << where;
    EXPECT_GE(piece->RequiredPrice.size(), 5u) << where;
    EXPECT_GE(piece->RequiredTime.size(), 5u) << where;
    EXPECT_TRUE(EquipmentDataManager::GetSetData(piece->SetID)) << where;
    ++pieces[piece->SetID];
    // std::tie compares from left to right: quality first, then set, then part, with the ID
    // deciding between equals. A strict "less than" also rejects a repeated row. The first piece
    // has no predecessor.
    if (previous) {
      EXPECT_LT(std::tie(previous->Quality, previous->SetID, previous->Part, previous->ID),
                std::tie(piece->Quality, piece->SetID, piece->Part, piece->ID))
          << where;
    }
    previous = piece.get();
  }
  // Exactly three pieces to a set, so a missing piece and a fourth one both fail.
  for (auto [set, count] : pieces) EXPECT_EQ(count, 3) << "set " << set;
  for (int id : {3001, 3002, 3003}) EXPECT_TRUE(EquipmentDataManager::GetEquipmentData(id)) << id;

  // Several props may share a type, so the set counts distinct types and not rows.
  std::set<PropType> kinds;
  for (const auto& prop : PropDataManager::Props()) {
    const std::string where = fmt::format("PropData {}", prop->ID);
    ExpectText(prop->Name, where);
    ExpectText(prop->Describe, where);
    ExpectIcon(prop->Icon, where);
    ExpectIcon(prop->IconInGame, where);
    kinds.insert(prop->Type);
    if (prop->DebrisID) {
      EXPECT_TRUE(ItemDataManager::GetItemData(prop->DebrisID)) << where;
    }
  }
  EXPECT_EQ(kinds.size(), 7u);
  // Pins these IDs to their types, so renumbering the rows fails here even when the table still
  // agrees with itself.
  EXPECT_EQ(PropDataManager::GetPropData(4001)->Type, PropType::MEDKIT);
  EXPECT_EQ(PropDataManager::GetPropData(4003)->Type, PropType::GRENADE);
  EXPECT_EQ(PropDataManager::GetPropData(4008)->Type, PropType::EXPLOSION_BULLET);

  ASSERT_EQ(RoleDataManager::Roles().size(), 3u);
  for (const auto& role : RoleDataManager::Roles()) {
    const std::string where = fmt::format("RoleData {}", role->ID);
    ExpectText(role->Name, where);
    ExpectText(role->Describe, where);
    EXPECT_EQ(role->TalentTree, 1) << where;
    for (int id : role->Attributes) {
      const RoleAttribute* trait = RoleDataManager::GetRoleAttribute(id);
      ASSERT_TRUE(trait) << where << " names the missing trait " << id;
      ExpectText(trait->Name, where);
      ExpectText(trait->Describe, where);
      ExpectIcon(trait->Icon, where);
    }
  }

  std::set<Talent> talentKinds;
  for (const auto& talent : TalentDataManager::Talents()) {
    const std::string where = fmt::format("TalentData {}", talent->ID);
    ExpectText(talent->Name, where);
    ExpectText(talent->Describe, where);
    // One value more than MaxLevel, as with the weapon parts, because level 0 has an entry too.
    EXPECT_EQ(talent->Value.size(), static_cast<size_t>(talent->MaxLevel + 1)) << where;
    talentKinds.insert(talent->Type);
  }
  EXPECT_EQ(talentKinds.size(), 20u);
  for (int tier = 1; tier <= 5; ++tier)
    EXPECT_TRUE(TalentDataManager::GetTalentData(1, tier, 1)) << "tier " << tier;
  EXPECT_EQ(TalentDataManager::GetUnlockNeedPoints(1, 1), 0);
  // Points are counted from 1, and the last one is included: each of them must have a cost above
  // zero.
  const int points = TalentDataManager::GetTotalPoints(1, 0);
  for (int point = 1; point <= points; ++point)
    EXPECT_GT(TalentDataManager::GetTalentCost(point), 0) << point;
}

TEST_F(ShippedHangarTables, StoreAndRewardsGrantWhatExists) {
  std::set<int> charges;
  for (const auto& entry : StoreDataManager::StoreDatas()) {
    const std::string where = fmt::format("StoreData {}", entry->ID);
    ExpectText(entry->Name, where);
    ExpectText(entry->Describe, where);
    ExpectIcon(entry->Icon, where);
    ExpectItems(entry->ItemID, entry->ItemCount, where);
    EXPECT_TRUE(StoreDataManager::GetChargePoint(entry->ChargePoint)) << where;
    // A purchase finds its store entry through the charge point. If two entries shared one, it
    // could not tell which of them was paid for.
    EXPECT_TRUE(charges.insert(entry->ChargePoint).second) << where << " shares its charge point";
    // An entry that lists its own ID would contain itself, and granting its contents would lead
    // back to it.
    EXPECT_EQ(std::find(entry->ItemID.begin(), entry->ItemID.end(), entry->ID), entry->ItemID.end()) << where;
  }
  // The loop above judges only the rows that are present. Naming the IDs also catches a row that
  // has been removed.
  for (int id : {9001, 9002, 9003, 9004, 9005, 9006, 9007, 9008, 9009, 9010, 9011, 9013, 9018, 9020,
                 9021, 9030, 9031, 9032, 9033, 9034, 9035, 9036, 9037, 9038, 9039, 9040, 9041, 9042}) {
    EXPECT_TRUE(StoreDataManager::GetStoreData(id)) << id;
  }
  for (int id : {3, 5, 6, 31, 33, 43, 45, 46, 47}) EXPECT_TRUE(StoreDataManager::GetChargePoint(id)) << id;
  // The daily gift test in RewardDataTest asks for the same minimum of three.
  EXPECT_GE(StoreDataManager::GetCountLimitGifts().size(), 3u);

  std::set<AchievementType> types;
  for (const auto& row : AchievementDataManager::Achievements()) {
    const std::string where = fmt::format("AchievementData {}", row->ID);
    ExpectText(row->Name, where);
    ExpectText(row->Describe, where);
    // Achievements are looked up by type, so a second row of the same type would be ambiguous.
    EXPECT_TRUE(types.insert(row->Type).second) << where;
    EXPECT_EQ(row->Tag, AchievementData::AddsUp) << where;
    // Goals and awards run side by side. Together with the count check in ExpectItems this makes
    // all three lists equally long.
    EXPECT_EQ(row->TargetValue.size(), row->AwardItem.size()) << where;
    ExpectItems(row->AwardItem, row->AwardCount, where);
  }
  EXPECT_TRUE(AchievementDataManager::GetAchievementData(AchievementType::OPEN_BOXES));

  // The number of main-line levels serves as the upper limit for the level requirements of
  // missions and gifts below.
  const int lastLevel = static_cast<int>(CheckpointDataManager::GetMainLineList().size());
  std::set<DailyMissionType> missionTypes;
  for (const auto& mission : DailyMissionSystem::Missions()) {
    const std::string where = fmt::format("DailyMission {}", mission->ID);
    ExpectText(mission->Describe, where);
    ExpectItems(mission->AwardID, mission->AwardCount, where);
    // The range is a pair, first level and last level, and both are read next. Missions may start
    // at level 6 at the earliest and end no later than the main line.
    ASSERT_EQ(mission->LevelRange.size(), 2u) << where;
    EXPECT_GE(mission->LevelRange[0], 6) << where;
    EXPECT_LE(mission->LevelRange[1], lastLevel) << where;
    missionTypes.insert(mission->Type);
  }
  EXPECT_EQ(missionTypes.size(), 10u);

  ASSERT_EQ(LogonAwardSystem::LogonAwards().size(), 30u);
  for (int day = 1; day <= 30; ++day) {
    // Rows are taken by position and must carry the matching ID, which checks order and numbering
    // together: position 19 holds day 20.
    const LogonAward* award = LogonAwardSystem::LogonAwards()[day - 1].get();
    EXPECT_EQ(award->ID, day);
    ExpectText(award->Name, fmt::format("LogonAward {}", day));
    EXPECT_TRUE(ItemDataManager::GetItemData(award->AwardItem)) << day;
  }
  // Whole-number division keeps the thousands: 2005 / 1000 is 2, the range of weapon IDs.
  EXPECT_EQ(LogonAwardSystem::GetLogonAward(20)->AwardItem / 1000, 2) << "the twentieth day gives a weapon";

  for (const auto& gift : EachLevelGiftSystem::GetEachLevelGiftDatas()) {
    EXPECT_EQ(gift->AwardItem, (std::vector<int>{2, 3})) << "EachLevelGift " << gift->ID;
    // Strictly below the last level: with thirty levels, 29 is the highest requirement allowed.
    EXPECT_LT(gift->RequireLevel, lastLevel);
  }
  // From 0 upwards the requirements must rise strictly, so two gifts never wait at the same level
  // and the next one is always clear.
  int previous = 0;
  for (const auto& gift : LevelPassGiftSystem::Gifts()) {
    const std::string where = fmt::format("LevelPassGiftData {}", gift->ID);
    ExpectText(gift->Describe, where);
    ExpectItems(gift->AwardID, gift->AwardCount, where);
    EXPECT_GT(gift->RequireLevel, previous) << where;
    previous = gift->RequireLevel;
  }
}

}  // namespace
}  // namespace DataCenter
