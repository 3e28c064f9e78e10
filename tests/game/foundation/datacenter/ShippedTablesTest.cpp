/*
 * Checks the shipped tables for levels, enemies, dialogues, items, debris and boxes, then works
 * out whether the fire power that levels ask for can be reached. The fixture loads the language
 * rows, and its helpers look up text keys and item IDs for the row at hand. The enemy manager
 * keeps a current data ID between calls, so the tests set it before they read any damage. The last
 * test plays the campaign as a calculation: gold and part levels carry over from one main-line
 * level to the next, and the strengths found there then judge the side levels.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "engine/content/Content.h"
#include "game/foundation/datacenter/BoxDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/DebrisDataManager.h"
#include "game/foundation/datacenter/DialogueDataManager.h"
#include "game/foundation/datacenter/EnemyDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "support/RunTest.h"

namespace DataCenter {
namespace {

// One row of the language table, filled by ParseXmlData through the attribute names given in
// Reflect.
struct LanguageRow {
  static void Reflect(Schema<LanguageRow>& schema) {
    schema.Field("Keyword", &LanguageRow::Keyword)
        .Field("English", &LanguageRow::English)
        .Field("Chinese", &LanguageRow::Chinese);
  }

  std::string Keyword;
  std::string English;
  std::string Chinese;
};

// The table that owns each id range, so that an id is only checked once its owner's table ships.
std::string OwnerTable(int id) {
  // The first match wins, so a plain upper bound is enough: 2005 passes the first two lines and
  // stops at the third. IDs from 5000 to 7999 and from 9000 upwards fall through to StoreData.
  if (id < 1000) return "CommonItemData";
  if (id < 2000) return "RoleData";
  if (id < 3000) return "WeaponData";
  if (id < 4000) return "EquipmentData";
  if (id < 5000) return "PropData";
  if (id >= 8000 && id < 9000) return "DebrisData";
  return "StoreData";
}

class ShippedTables : public Testing::RunTest {
 protected:
  // Loading is a check in itself: emplace refuses a keyword that is already there, and both
  // translations must be filled. As this runs in the constructor, a bad language row fails each
  // test that uses the fixture.
  ShippedTables() {
    for (const auto& row :
         DataManager::ParseXmlData<LanguageRow>("LanguageData", "LanguageDatas", "LanguageData")) {
      EXPECT_TRUE(texts.emplace(row->Keyword, *row).second) << row->Keyword << " twice";
      EXPECT_FALSE(row->English.empty()) << row->Keyword;
      EXPECT_FALSE(row->Chinese.empty()) << row->Keyword;
    }
  }

  void ExpectText(const std::string& key, const std::string& where) {
    EXPECT_TRUE(texts.contains(key)) << where << " names the missing text " << key;
  }

  void ExpectItem(int id, const std::string& where) {
    if (!Content::Exists(DataManager::TablePath(OwnerTable(id) + ".xml"))) return;
    EXPECT_TRUE(ItemDataManager::GetItemData(id)) << where << " names the missing item " << id;
  }

  std::map<std::string, LanguageRow> texts;
};

TEST_F(ShippedTables, EveryLevelNamesItsSceneTextsAndRewards) {
  // A level's place is chapter and index together: index 3 may occur in several chapters, but only
  // once within one.
  std::set<std::pair<ChapterEnum, int>> places;
  std::set<int> sceneIds;
  for (const auto& row : CheckpointDataManager::GetCheckpoints()) {
    const std::string where = fmt::format("CheckpointData {}", row->ID);
    for (const std::string& key : {row->Name, row->Mission, row->Describe}) ExpectText(key, where);
    EXPECT_FALSE(CheckpointDataManager::GetScene(row->SceneID).empty()) << where;
    EXPECT_TRUE(sceneIds.insert(row->SceneID).second) << where << " shares its scene id";
    EXPECT_TRUE(places.insert({row->Chapters, row->Index}).second) << where << " shadows another level";
    EXPECT_EQ(row->AwardItem.size(), row->AwardCount.size()) << where;
    for (const int item : row->AwardItem) ExpectItem(item, where);
    for (const EnemyDataType type : {EnemyDataType::NORMAL, EnemyDataType::BOMBER2}) {
      // Has to come before the damage is read, because it selects the enemy data of this level and
      // GetEnemyDamage takes no level of its own.
      EnemyDataManager::InitEnemyDataByLevel(row->DataID);
      EXPECT_GT(EnemyDataManager::GetEnemyDamage(type), 0) << where;
    }
  }
  const auto line = CheckpointDataManager::GetMainLineList();
  // Positions count from 0 and IDs from 1, so the first level has ID 1 and the list has no gaps.
  for (size_t at = 0; at < line.size(); ++at) EXPECT_EQ(line[at]->ID, static_cast<int>(at) + 1);
}

TEST_F(ShippedTables, EnemiesDialoguesItemsDebrisAndBoxesReferToWhatExists) {
  for (int type = 1; type <= 11; ++type) {
    // Set back to 0 on each pass, so that the damage of every type is read from the same data.
    EnemyDataManager::dataID() = 0;
    EXPECT_GT(EnemyDataManager::GetEnemyDamage(static_cast<EnemyDataType>(type)), 0) << "enemy type " << type;
  }
  TakeErrors();
  for (const auto& line : DialogueDataManager::GetDialogues()) {
    const std::string where = fmt::format("DialogueData {}", line->ID);
    ExpectText(line->RoleName, where);
    ExpectText(line->Content, where);
    EXPECT_FALSE(line->RoleIcon.empty()) << where;
    EXPECT_TRUE(line->Position == 1 || line->Position == 2) << where;
  }
  for (const auto& item : ItemDataManager::CommonDatas()) {
    const std::string where = fmt::format("CommonItemData {}", item->ID);
    ExpectText(item->Name, where);
    ExpectText(item->Describe, where);
    EXPECT_FALSE(item->Icon.empty()) << where;
  }
  for (const auto& debris : DebrisDataManager::Debris()) {
    const std::string where = fmt::format("DebrisData {}", debris->ID);
    ExpectText(debris->Name, where);
    ExpectText(debris->Describe, where);
    // The item behind the debris may live in any of several tables: an ID of 2005 is looked for
    // among the weapons, 4001 among the props.
    ExpectItem(debris->ItemID, where);
  }
  for (const auto& box : BoxDataManager::BoxList()) {
    ExpectItem(box->ItemID, fmt::format("BoxData {}", box->ID));
    EXPECT_EQ(box->Weight.size(), 3u);
  }
  // Bosses are numbered from 0, but the extra awards are looked up by the ID of the level, not by
  // this number.
  for (int boss = 0; boss < CheckpointDataManager::GetBossCheckpointCount(); ++boss) {
    const CheckpointData* level = CheckpointDataManager::GetBossCheckpoint(boss);
    const auto awards = ItemDataManager::GetBossExtraAwardList(level->ID);
    EXPECT_FALSE(awards.empty()) << "boss level " << level->ID;
    for (const BossExtraAward* award : awards)
      ExpectItem(award->AwardID, fmt::format("BossExtraAward {}", award->ID));
  }
}

// The levels that the game names by chapter and index, or by kind, are there.
TEST_F(ShippedTables, TheCampaignHoldsTheLevelsTheGameNames) {
  const auto line = CheckpointDataManager::GetMainLineList();
  ASSERT_EQ(line.size(), 30u) << "three chapters of ten";
  for (const CheckpointData* level : line) {
    // Taking 1 off first keeps the tenth level in its chapter: ID 20 gives 19 % 10 + 1 = 10 and 19
    // / 10 + 1 = 2.
    EXPECT_EQ(level->Index, (level->ID - 1) % 10 + 1) << level->ID;
    EXPECT_EQ(static_cast<int>(level->Chapters), (level->ID - 1) / 10 + 1) << level->ID;
    if (level->ID < 5) {
      EXPECT_NE(level->Type, CheckpointType::MAINLINE_SNIPE) << level->ID;
    }
  }
  for (const auto& level : CheckpointDataManager::GetCheckpoints()) {
    ASSERT_FALSE(level->AwardItem.empty()) << level->ID;
    // Gold has to come first because the fire power test below adds AwardCount[0] to the player's
    // gold without looking at the item.
    EXPECT_EQ(level->AwardItem[0], static_cast<int>(CommonDataType::GOLD)) << level->ID;
    EXPECT_GE(level->AwardCount[0], 80) << level->ID;
  }
  ASSERT_EQ(CheckpointDataManager::GetBossCheckpointCount(), 3);
  for (int boss = 0; boss < 3; ++boss) {
    EXPECT_EQ(static_cast<int>(CheckpointDataManager::GetBossCheckpoint(boss)->Chapters), boss + 1);
  }
  // Gathers the kinds of the first chapter only, so a kind that first appears in a later chapter
  // does not count.
  std::set<CheckpointType> kinds;
  for (const auto& level : CheckpointDataManager::GetCheckpoints()) {
    if (level->Chapters == ChapterEnum::CHAPTERNAME_01) kinds.insert(level->Type);
  }
  for (const CheckpointType kind :
       {CheckpointType::GOLD, CheckpointType::WEAPON, CheckpointType::SNIPE, CheckpointType::WIPE_OUT}) {
    EXPECT_TRUE(kinds.contains(kind)) << "the first chapter has no level of kind " << static_cast<int>(kind);
  }
}

// The fire power a level asks for is what a player who never buys anything has by then: the gold they start
// with and the awards of the levels behind them spent on upgrading the guns they were given, cheapest step
// first. A level asking for more makes its zombies several times as tough and as hard-hitting.
TEST_F(ShippedTables, EveryLevelAsksForTheFirePowerItsGoldBuys) {
  constexpr int kPistol = 2001, kSecondGun = 2002, kFreeRifle = 2101;
  // The second gun comes with the weapon guide before level 5, the rifle with the sniper level's gift.
  constexpr int kSecondGunLevel = 5;
  // Holds only parts that have been upgraded; a part that is absent is at level 1. Readers ask
  // contains() first, because operator[] would insert the part with level 0.
  std::map<const WeaponPartData*, int> levels;
  // Basic power plus, for each part, its strength times its level: a gun of 100 with two parts of
  // 10 at levels 1 and 3 has 100 + 10 + 30 = 140. `levels` is captured by reference, so the result
  // follows the upgrades.
  const auto strength = [&](int id) {
    const WeaponData* gun = WeaponDataManager::GetWeaponData(id);
    int total = gun->BasicPower;
    for (const WeaponPartData* part : WeaponDataManager::GetAllParts(gun))
      total += part->FightingStrength * (levels.contains(part) ? levels[part] : 1);
    return total;
  };
  // Worked out while no part is upgraded and never again, so the rifle counts as it was given for
  // the whole campaign.
  const int rifle = strength(kFreeRifle);
  int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  // The strongest gun at each enemy strength of the main line.
  std::map<int, int> reached;
  for (const CheckpointData* level : CheckpointDataManager::GetMainLineList()) {
    std::vector<int> guns{kPistol};
    if (level->ID >= kSecondGunLevel) guns.push_back(kSecondGun);
    // The first two levels come before the player sees the hangar.
    while (level->ID > 2) {
      // Each round buys one step. The search starts afresh because the last purchase changed the
      // next price of that part.
      const WeaponPartData* cheapest = nullptr;
      int price = 0;
      for (int gun : guns) {
        for (const WeaponPartData* part :
             WeaponDataManager::GetAllParts(WeaponDataManager::GetWeaponData(gun))) {
          const int at = levels.contains(part) ? levels[part] : 1;
          if (at >= part->MaxLevel) continue;
          // RequiredPrice[at] is the price of leaving level `at`: a part at level 1 pays entry 1
          // to reach 2. Parts at MaxLevel were skipped above, and of equal prices the first found
          // is kept.
          if (!cheapest || part->RequiredPrice[at] < price) cheapest = part, price = part->RequiredPrice[at];
        }
      }
      // Stops when all parts are at their top level or when the cheapest step is too dear, since
      // no other can then be paid. The gold left over is carried to the next level.
      if (!cheapest || price > gold) break;
      gold -= price;
      levels[cheapest] = (levels.contains(cheapest) ? levels[cheapest] : 1) + 1;
    }
    int best = 0;
    for (int gun : guns) best = std::max(best, strength(gun));
    // If two levels share a DataID, the later one's value stands.
    reached[level->DataID] = best;
    // On a sniper level the rifle sets the limit as well: with a best gun of 300 and a rifle of
    // 220, the level may ask for 220 at most.
    const int asked = level->Type == CheckpointType::MAINLINE_SNIPE ? std::min(best, rifle) : best;
    EXPECT_LE(level->RequireFighting, asked) << "level " << level->ID;
    // Added after the check, so the award of a level pays only for upgrades before the levels
    // behind it.
    if (!level->AwardCount.empty()) gold += level->AwardCount[0];
  }
  for (const auto& level : CheckpointDataManager::GetCheckpoints()) {
    // Leaves the side levels: rows without a chapter are passed over, and indexes up to 10 belong
    // to the main line judged above.
    if (level->Chapters == ChapterEnum{} || level->Index <= 10) continue;
    // The main-line level of its enemy strength, or the strongest one below it.
    auto found = reached.upper_bound(level->DataID);
    // upper_bound gives the first strength above the wanted one, and stepping back gives the equal
    // or next lower one: with 1, 2 and 4 known, 3 leads to 4 and then back to 2. At begin() there
    // is nothing lower, and stepping back would be undefined.
    ASSERT_NE(found, reached.begin()) << "level " << level->ID;
    --found;
    const int asked = level->Type == CheckpointType::SNIPE ? std::min(found->second, rifle) : found->second;
    EXPECT_LE(level->RequireFighting, asked) << "level " << level->ID;
  }
  // Upgrades count: the guns as given fall well short by the last chapter.
  EXPECT_LT(WeaponDataManager::GetInitFightingStrength(WeaponDataManager::GetWeaponData(kSecondGun)),
            CheckpointDataManager::GetMainLineList().back()->RequireFighting * 0.8f);
}

}  // namespace
}  // namespace DataCenter
