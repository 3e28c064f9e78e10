/*
 * Exercises the managers for weapons, weapon parts, equipment, talents, roles, props and the
 * player as one system that shares the Prefs store. A manager's first use creates its rows or
 * loads them from JSON text, changes are written back to that text, and Restart makes the next use
 * read it again. So a test plants its save or table before it first touches the manager concerned,
 * then checks the live rows, the stored text or both. Effects that cross managers, such as
 * achievement counts, equipment bonuses and currency refunds, are read back through the other
 * manager.
 */
#include <gmock/gmock.h>

#include "engine/storage/Prefs.h"
#include "game/foundation/UILabelTick.h"
#include "game/foundation/UITick.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DataManager.h"
#include "game/foundation/datacenter/EquipmentDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/foundation/datacenter/RoleDataManager.h"
#include "game/foundation/datacenter/TalentDataManager.h"
#include "game/foundation/datacenter/WeaponDataManager.h"
#include "game/foundation/datacenter/WeaponPartSystem.h"
#include "game/player/PlayerAttributeData.h"
#include "support/RunTest.h"

namespace DataCenter {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Common fixture for the hangar tests. Helpers used but not declared here, such as Restart,
// AddFile, TakeErrors and the wall clock calls, come from the base class. EquipmentBonus and
// Talents extend it with small tables of their own, so that their sums can be worked out by hand.
class HangarData : public Testing::RunTest {
 protected:
  // Stores a save as an earlier run would have left it, so that the manager reads it at its first use.
  static void Saved(std::string_view marker, std::string_view key, std::string_view json) {
    // A manager leaves "false" under its marker after its first start. Planting that value makes
    // it load the record below instead of dealing out a new game, so this has to run before the
    // test's first call to that manager.
    Prefs::SetString(marker, "false");
    Prefs::SetString(key, json);
  }

  static int Achieved(AchievementType type) {
    return AchievementDataManager::GetAchievementData(type)->CurrentValue;
  }
};

// The same expectations run twice: pass 0 sees the rows a new game creates, pass 1 sees them read
// back from the save after Restart.
TEST_F(HangarData, NewGameOwnsTheStartersAndKeepsThemAcrossARestart) {
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass ? "after a restart" : "new game");
    EXPECT_EQ(WeaponDataManager::GetWeaponData(2001)->State, WeaponState::待升级);
    EXPECT_EQ(WeaponDataManager::GetWeaponData(2002)->State, WeaponState::待升级);
    EXPECT_EQ(WeaponDataManager::GetWeaponData(2005)->State, WeaponState::未解锁);
    // The two starters count as gained weapons. The count must still be 2 on the second pass, so
    // loading owned weapons may not count them again.
    EXPECT_EQ(Achieved(AchievementType::GAIN_WEAPON), 2);

    const PlayerData& player = PlayerDataManager::Player();
    EXPECT_EQ(player.Role, 1001);
    EXPECT_EQ(player.Weapon1, 2001);
    EXPECT_EQ(player.Weapon2, 0);
    EXPECT_EQ(player.Prop1, 0);
    EXPECT_EQ(player.Prop2, 4001);
    EXPECT_EQ(player.Level, 1);
    // The one value here that differs between passes: each start adds a logon, giving 1 and then
    // 2.
    EXPECT_EQ(player.GameLogonTimes, pass + 1);

    for (int prop : {4001, 4003}) {
      EXPECT_EQ(PropDataManager::GetPropData(prop)->Count, 5);
      EXPECT_EQ(PropDataManager::GetPropData(prop)->State, PropState::待制作);
    }
    EXPECT_EQ(PropDataManager::GetPropData(4002)->State, PropState::未解锁);
    for (const auto& role : RoleDataManager::Roles()) EXPECT_EQ(role->Enable, role->ID == 1001) << role->ID;
    for (const auto& piece : EquipmentDataManager::Equipments())
      EXPECT_EQ(piece->State, EquipmentState::未解锁);
    for (const auto& talent : TalentDataManager::Talents())
      EXPECT_EQ(talent->Unlock, talent->Tier == 1) << talent->ID;
    Restart();
  }
}

TEST_F(HangarData, SavesUnderTheirKeysInTheirJsonForm) {
  // These three calls are made for their side effect. First use writes the starting rows to Prefs,
  // and the text checks below would have nothing to read without it.
  WeaponDataManager::Weapons();
  WeaponPartSystem::WeaponParts();
  PlayerDataManager::Player();
  // Field names, their order and the numeric form of State are all part of the save format, so
  // renaming or reordering a field fails here. State 4 is the stored form of 待升级, the state a
  // starter weapon has in a new game. Only the start of the text is compared, which leaves the
  // later table rows free to change.
  EXPECT_THAT(
      Prefs::GetString("WeaponDatas"),
      StartsWith(
          R"({"WeaponDatas":[{"ID":2001,"isNew":false,"isEquip":false,"DebrisCount":0,"State":4,"Level":1},)"));
  EXPECT_THAT(Prefs::GetString(""), StartsWith(R"({"":[{"ID":11,"Level":1,"State":0},)"));
  EXPECT_THAT(
      Prefs::GetString("SAVE_KEY_PLAYER"),
      StartsWith(
          R"({"Name":"Player","Level":1,"Experience":0,"Role":1001,"Weapon1":2001,"Weapon2":0,"Prop1":0,"Prop2":4001,)"));
  EXPECT_EQ(Prefs::GetString("InitWeaponData"), "false");
  EXPECT_EQ(Prefs::GetString("InitPlayerDataManager"), "false");

  // One of the five starting props is spent, so the stored count is 4. The text is read straight
  // after the call, with no restart or other step between, so UseProp itself has to store the
  // change.
  PropDataManager::UseProp(4001);
  EXPECT_THAT(Prefs::GetString("PropDatas"), HasSubstr(R"({"ID":4001,"isNew":false,"State":1,"Count":4})"));
  RoleDataManager::Unlcok(1002);
  EXPECT_THAT(Prefs::GetString("RoleDatas"),
              HasSubstr(R"({"ID":1002,"Level":1,"Enable":true,"isNew":false})"));
}

TEST_F(HangarData, OldWeaponStatesBecomeOwnedAndSavedLevelsStayWithinTheTable) {
  // Each row tries one rule of loading: 2005 and 2006 carry the states 5 and 6, 2007 has a level
  // far above the table, 2008 has an unknown state and a negative level, and 7777 is an extra row
  // that no check reads.
  Saved("InitWeaponData", "WeaponDatas",
        R"({"WeaponDatas":[{"ID":2005,"State":5,"Level":3},{"ID":2006,"State":6,"Level":2},)"
        R"({"ID":2007,"State":4,"Level":9999},{"ID":2008,"State":42,"Level":-3},{"ID":7777,"State":4}]})");
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2005)->State, WeaponState::待升级);
  // A weapon saved in state 5 is loaded as owned and one level higher, 3 becoming 4, whereas state
  // 6 changes to owned and leaves level 2 as it was.
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2005)->Level, 4);
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2006)->State, WeaponState::待升级);
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2006)->Level, 2);
  // Levels out of range are pulled to the nearest end: 9999 becomes the weapon's MaxLevel and -3
  // becomes 0.
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2007)->Level, WeaponDataManager::GetWeaponData(2007)->MaxLevel);
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2008)->Level, 0);
  // A row the save does not mention keeps its table values.
  EXPECT_EQ(WeaponDataManager::GetWeaponData(2001)->State, WeaponState::未解锁);
}

TEST_F(HangarData, FirstPartStartUpCarriesWeaponLevelsIntoBulletsAndNeverPastTheTop) {
  // Only a weapon save is planted. The part system finds no record of its own, so it builds its
  // parts for the first time and takes the bullet levels from the weapons.
  Saved(
      "InitWeaponData", "WeaponDatas",
      R"({"WeaponDatas":[{"ID":2002,"State":4,"Level":5},{"ID":2001,"State":4,"Level":10},{"ID":2101,"State":4,"Level":5}]})");
  const WeaponPartData* smg = WeaponPartSystem::GetWaponPartData(2002, WeaponPartEnum::BULLET);
  EXPECT_EQ(smg->Level, 5);
  EXPECT_EQ(smg->State, WeaponAttributeState::IDEL);
  // Weapon level 10 is more than the pistol's bullets can hold, so the level stops at MaxLevel and
  // the state has to become MAX along with it. The smg's level 5 fits, so it is carried over
  // unchanged and stays open to upgrades.
  const WeaponPartData* pistol = WeaponPartSystem::GetWaponPartData(2001, WeaponPartEnum::BULLET);
  EXPECT_EQ(pistol->Level, pistol->MaxLevel);
  EXPECT_EQ(pistol->State, WeaponAttributeState::MAX);
  // Weapon 2101 is also saved at level 5, yet nothing is carried over for it: each of its parts
  // has to start at 1.
  for (const WeaponPartData* part : WeaponDataManager::GetAllParts(WeaponDataManager::GetWeaponData(2101))) {
    EXPECT_EQ(part->Level, 1) << part->ID;
  }
  // Never started weapons still begin their bullets at level 1.
  EXPECT_EQ(WeaponPartSystem::GetWaponPartData(2005, WeaponPartEnum::BULLET)->Level, 1);
}

TEST_F(HangarData, PartUpgradesStopAtTheTopAndRaiseTheWeapon) {
  WeaponData* rifle = WeaponDataManager::GetWeaponData(2005);
  WeaponPartData* bullets = WeaponPartSystem::GetWaponPartData(2005, WeaponPartEnum::BULLET);
  // Both figures are taken before the upgrade because the weapon's totals are computed from its
  // parts' present levels. One bullet level must add exactly the part's FightingStrength to the
  // total.
  const int before = WeaponDataManager::GetCurrentAttribute(rifle, WeaponAttribute::DAMAGE);
  const int strength = WeaponDataManager::GetCurrentFightingStrength(rifle);
  WeaponPartSystem::StartUpgrade(bullets);
  WeaponPartSystem::FinishUpgrade(bullets);
  EXPECT_EQ(bullets->Level, 2);
  EXPECT_GT(WeaponDataManager::GetCurrentAttribute(rifle, WeaponAttribute::DAMAGE), before);
  EXPECT_EQ(WeaponDataManager::GetCurrentFightingStrength(rifle), strength + bullets->FightingStrength);
  EXPECT_EQ(Achieved(AchievementType::WEAPON_UPGRADE), 1);

  // The level is set by hand to one below the top, which saves running every upgrade in between.
  // The next finish is then the one that must switch the state to MAX.
  bullets->Level = bullets->MaxLevel - 1;
  WeaponPartSystem::FinishUpgrade(bullets);
  EXPECT_EQ(bullets->Level, bullets->MaxLevel);
  EXPECT_EQ(bullets->State, WeaponAttributeState::MAX);
  // A second finish of the same upgrade (a late advert) must not run past the arrays.
  WeaponPartSystem::FinishUpgrade(bullets);
  EXPECT_EQ(bullets->Level, bullets->MaxLevel);
  // Only the bullets were raised, yet current damage and strength must equal the maxima. The test
  // therefore depends on 2005 having nothing left to gain from its other parts.
  EXPECT_EQ(WeaponDataManager::GetCurrentAttribute(rifle, WeaponAttribute::DAMAGE),
            WeaponDataManager::GetMaxAttribute(rifle, WeaponAttribute::DAMAGE));
  EXPECT_EQ(WeaponDataManager::GetCurrentFightingStrength(rifle),
            WeaponDataManager::GetMaxFightingStrength(rifle));
}

TEST_F(HangarData, TrialLendsTheFirstWeaponThenTheFirstLockedOneStrongerThanTheBest) {
  WeaponDataManager::SetTryWeapon();
  EXPECT_EQ(WeaponDataManager::GetTryWeapon()->ID, 2005);
  // With this key set to "false" the first-time offer is over and the choice goes by strength. The
  // answer is still 2005, now as the first locked weapon stronger than the starters.
  Prefs::SetString("FirstWeaponPush", "false");
  WeaponDataManager::SetTryWeapon();
  EXPECT_EQ(WeaponDataManager::GetTryWeapon()->ID, 2005);
  // Owning 2007 raises the bar. 2005 is still locked but no longer beats the best owned weapon, so
  // the offer moves on to 2009.
  WeaponDataManager::CollectWeapon(2007);
  WeaponDataManager::SetTryWeapon();
  EXPECT_EQ(WeaponDataManager::GetTryWeapon()->ID, 2009);
  for (int id : WeaponDataManager::WeaponTryList()) WeaponDataManager::CollectWeapon(id);
  WeaponDataManager::SetTryWeapon();
  EXPECT_EQ(WeaponDataManager::GetTryWeapon()->ID, 2009) << "with nothing left to lend it keeps the last";
}

TEST_F(HangarData, PlayerLevelsUpByExperienceToAHundred) {
  // Level 1 needs 80 points. 79 are not enough, one more reaches the limit exactly, and Upgrade
  // spends them, so the experience left is 80 - 80 = 0.
  EXPECT_EQ(PlayerDataManager::GetLevelUpExp(), 80);
  PlayerDataManager::AddExperience(79);
  EXPECT_FALSE(PlayerDataManager::CanUpgrade());
  PlayerDataManager::AddExperience(1);
  ASSERT_TRUE(PlayerDataManager::CanUpgrade());
  PlayerDataManager::Upgrade();
  EXPECT_EQ(PlayerDataManager::Player().Level, 2);
  EXPECT_EQ(PlayerDataManager::Player().Experience, 0);
  EXPECT_EQ(PlayerDataManager::GetUpgradeAward(), std::make_pair(700, 2));

  // Player() returns a reference to the live record, so the level can be set directly. At 100 no
  // amount of experience allows another upgrade.
  PlayerDataManager::Player().Level = 100;
  PlayerDataManager::AddExperience(1'000'000);
  EXPECT_FALSE(PlayerDataManager::CanUpgrade());

  // The whole stored text is compared before and after, so equipping to Prop3 may not alter any
  // field of the player record.
  const std::string before = Prefs::GetString("SAVE_KEY_PLAYER");
  PlayerDataManager::Equip(EquipmentPosition::Prop3, 4003);
  EXPECT_EQ(Prefs::GetString("SAVE_KEY_PLAYER"), before);
}

TEST_F(HangarData, ShortOfFightingStrengthOnlyWhenNeitherWeaponIsStrongEnough) {
  CheckpointData level;
  level.Type = CheckpointType::MAINLINE;
  const int pistol = WeaponDataManager::GetCurrentFightingStrength(WeaponDataManager::GetWeaponData(2001));
  const int smg = WeaponDataManager::GetCurrentFightingStrength(WeaponDataManager::GetWeaponData(2002));
  // The steps below need a gap between the two weapons. If the pistol were as strong as the smg,
  // requiring the smg's strength would not show a shortage.
  ASSERT_LT(pistol, smg);
  // A requirement equal to the weapon's strength counts as met. Raising it to the smg's figure
  // makes the pistol alone too weak, and wearing the smg in the second slot settles it again.
  level.RequireFighting = pistol;
  EXPECT_FALSE(PlayerDataManager::isFightingStrengthShortage(&level));
  level.RequireFighting = smg;
  EXPECT_TRUE(PlayerDataManager::isFightingStrengthShortage(&level));
  PlayerDataManager::Equip(EquipmentPosition::Weapon2, 2002);
  EXPECT_FALSE(PlayerDataManager::isFightingStrengthShortage(&level));
  // The player's strength is that of the stronger weapon, not the sum of both slots.
  EXPECT_EQ(PlayerDataManager::GetCurrentFighting(), smg);
  level.RequireFighting = 1'000'000;
  EXPECT_TRUE(PlayerDataManager::isFightingStrengthShortage(&level));
  // The requirement is still a million, but a RACING level does not test weapon strength.
  level.Type = CheckpointType::RACING;
  EXPECT_FALSE(PlayerDataManager::isFightingStrengthShortage(&level));
}

TEST_F(HangarData, ADamagedPlayerRecordStartsPlayableAndIsKeptAside) {
  // The text lacks its closing brace and holds a word where Role needs a number. Loading must
  // report one error, fall back to the starting role and weapon, and copy the original text
  // unchanged to the key that UnreadableKey gives.
  Saved("InitPlayerDataManager", "SAVE_KEY_PLAYER", R"({"Name":"Ann","Level":7,"Role":"oops")");
  EXPECT_EQ(PlayerDataManager::Player().Role, 1001);
  EXPECT_EQ(PlayerDataManager::Player().Weapon1, 2001);
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_EQ(Prefs::GetString(DataManager::UnreadableKey("SAVE_KEY_PLAYER")),
            R"({"Name":"Ann","Level":7,"Role":"oops")");
}

TEST_F(HangarData, AMarkedPlayerWithoutARecordGetsANewGame) {
  // The marker says an earlier run took place but there is no record behind it. The manager has to
  // deal out a new game all the same, and HasKey shows that it also stored one.
  Prefs::SetString("InitPlayerDataManager", "false");
  EXPECT_EQ(PlayerDataManager::Player().Role, 1001);
  EXPECT_EQ(PlayerDataManager::Player().Weapon1, 2001);
  EXPECT_TRUE(Prefs::HasKey("SAVE_KEY_PLAYER"));
}

class EquipmentBonus : public HangarData {
 protected:
  // The tables are added in the constructor, before a test body can make a manager load.
  // AttributeValue is indexed by level with entry 0 for level 0, so 3101 gives 10 at level 1 and
  // 50 at level 5. A set's Value is a percentage: 20 multiplies by 1.2 and 50 by 1.5.
  EquipmentBonus() {
    AddFile("DataConfig/EquipmentData.xml", R"(<EquipmentDatas>
  <EquipmentData ID="3101" Quality="1" Part="1" SetID="1" AttributeType="1" AttributeValue="0,10,20,30,40,50" />
  <EquipmentData ID="3102" Quality="1" Part="2" SetID="1" AttributeType="1" AttributeValue="0,5,6,7,8,9" />
  <EquipmentData ID="3103" Quality="1" Part="3" SetID="1" AttributeType="1" AttributeValue="0,5,6,7,8,9" />
  <EquipmentData ID="3201" Quality="2" Part="1" SetID="2" AttributeType="5" AttributeValue="0,1,2,3,4,5" />
  <EquipmentData ID="3202" Quality="2" Part="2" SetID="2" AttributeType="5" AttributeValue="0,2,4,6,8,10" />
  <EquipmentData ID="3203" Quality="2" Part="3" SetID="2" AttributeType="4" AttributeValue="0,7,7,7,7,7" />
</EquipmentDatas>)");
    AddFile("DataConfig/EquipmentSetData.xml", R"(<EquipmentSetDatas>
  <EquipmentSetData ID="1" Type="1" Value="20" />
  <EquipmentSetData ID="2" Type="5" Value="50" />
</EquipmentSetDatas>)");
  }

  // An id of 0 leaves a slot empty. It is still passed to Collect and Equip, so both have to
  // accept it. Collecting brings a new piece to level 1, which the sums in the tests assume.
  static void Wear(int cap, int coat, int shoes) {
    for (int id : {cap, coat, shoes}) EquipmentDataManager::Collect(id);
    PlayerDataManager::Equip(EquipmentPosition::Cap, cap);
    PlayerDataManager::Equip(EquipmentPosition::Coat, coat);
    PlayerDataManager::Equip(EquipmentPosition::Shoes, shoes);
  }
};

TEST_F(EquipmentBonus, PiecesAddTheirLevelsValueAndAWholeSetAddsItsShare) {
  Wear(3101, 3102, 0);
  // Two of the three pieces are worn, so the set adds nothing yet: 10 from the cap and 5 from the
  // coat make 15.
  EXPECT_EQ(EquipmentDataManager::isSetsActivated(1), 2);
  EXPECT_FLOAT_EQ(PlayerDataManager::GetEquipmentAttribute().attrHP, 15);
  PlayerDataManager::Equip(EquipmentPosition::Shoes, 3103);
  EquipmentDataManager::Collect(3103);
  // The shoes bring the sum to 10 + 5 + 5 = 20, and the complete set raises it by 20 percent to
  // 24.
  EXPECT_FLOAT_EQ(PlayerDataManager::GetEquipmentAttribute().attrHP, 20 * 1.2f);
  // The cap is at level 1 of 5, so the figure for the top level is five times the present one.
  EXPECT_EQ(EquipmentDataManager::GetFighting(3101, false), 100);
  EXPECT_EQ(EquipmentDataManager::GetFighting(3101, true), 500);
}

TEST_F(EquipmentBonus, TheLaterBlastPieceWinsAndItsSetRaisesIt) {
  Wear(3201, 3202, 3203);
  // This takes the coat from level 1 to 2. The result must be 4 * 1.5 = 6; adding cap and coat
  // together would give 7.5. The shoes have another AttributeType, so they complete the set
  // without adding to this value.
  EquipmentDataManager::FinishUpgrade(3202);
  // The coat at level 2 gives 4 and replaces the cap's 1; the set then adds half as much again.
  EXPECT_FLOAT_EQ(PlayerDataManager::GetEquipmentAttribute().bombDefense, 4 * 1.5f);
}

TEST_F(EquipmentBonus, CollectingAndUpgradingMoveThroughTheStatesToLevelFive) {
  EquipmentDataManager::Unlock(3101);
  EquipmentDataManager::StartFabricate(3101);
  EquipmentDataManager::FinishFabricate(3101);
  EquipmentDataManager::Collect(3101);
  const EquipmentData* cap = EquipmentDataManager::GetEquipmentData(3101);
  EXPECT_EQ(cap->State, EquipmentState::待升级);
  EXPECT_EQ(cap->Level, 1);
  EXPECT_TRUE(cap->isNew);
  // A piece that is already owned can be collected again, but the achievement must count it once.
  EquipmentDataManager::Collect(3101);
  EXPECT_EQ(Achieved(AchievementType::GAIN_EQUIPMENT), 1);
  // Four upgrades lead from level 1 to 5. The two extra rounds check that the level stays inside
  // the value array and the state stays at 已满级.
  for (int upgrade = 0; upgrade < 6; ++upgrade) {
    EquipmentDataManager::StartUpgrade(3101);
    EquipmentDataManager::FinishUpgrade(3101);
  }
  EXPECT_EQ(cap->Level, 5);
  EXPECT_EQ(cap->State, EquipmentState::已满级);
}

TEST_F(EquipmentBonus, SavedPiecesPairByIdWhateverTheTableOrder) {
  // The rows are in a different order from the table and include 3999, which the table does not
  // have. Pairing by position would give 3101 the values of 3203. The saved level 77 is cut to 5.
  Saved("InitEquipmentData", "EquipmentDatas",
        R"({"EquipmentDatas":[{"ID":3203,"isNew":true,"State":4,"Level":3},{"ID":3999,"State":4,"Level":2},)"
        R"({"ID":3101,"isNew":false,"State":6,"Level":77}]})");
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3203)->Level, 3);
  EXPECT_TRUE(EquipmentDataManager::GetEquipmentData(3203)->isNew);
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3101)->State, EquipmentState::已满级);
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3101)->Level, 5);
  EXPECT_EQ(EquipmentDataManager::GetEquipmentData(3102)->State, EquipmentState::未解锁);
}

class Talents : public HangarData {
 protected:
  // Talents 1 and 2 open at once, while talent 3 waits for ten points in its root. Three talents
  // of five levels make fifteen points at most, so the cost table has fifteen rows of 100 each.
  Talents() {
    AddFile("DataConfig/TalentData.xml", R"(<TalentDatas>
  <TalentData ID="1" Root="1" Tier="1" Index="1" RequirePoints="0" MaxLevel="5" Type="12" Value="0,100,200,300,400,500" />
  <TalentData ID="2" Root="1" Tier="1" Index="2" RequirePoints="0" MaxLevel="5" Type="12" Value="0,50,100,150,200,250" />
  <TalentData ID="3" Root="1" Tier="2" Index="1" RequirePoints="10" MaxLevel="5" Type="17" Value="0,1000,2000,3000,4000,5000" />
</TalentDatas>)");
    std::string costs = "<TalentCosts>\n";
    for (int point = 1; point <= 15; ++point)
      costs += fmt::format("<TalentCost Level=\"{}\" Cost=\"100\" />\n", point);
    AddFile("DataConfig/TalentCost.xml", costs + "</TalentCosts>");
  }
};

TEST_F(Talents, PointsOpenTiersAndAResetRefundsNineTenths) {
  EXPECT_FALSE(TalentDataManager::isTierUnlocked(1, 2));
  for (int point = 0; point < 5; ++point) {
    TalentDataManager::Upgrade(1);
    TalentDataManager::Upgrade(2);
  }
  // Five levels in each of two talents make the ten points tier 2 requires, at a total cost of 10
  // * 100 = 1000.
  EXPECT_TRUE(TalentDataManager::isTierUnlocked(1, 2));
  EXPECT_EQ(TalentDataManager::GetTotalCost(1), 1000);
  EXPECT_EQ(TalentDataManager::GetUpgradeCost(1), 100);
  // Both talents have the same Type, so their top values add up: 500 + 250 = 750, read as parts of
  // ten thousand, is 0.075. Talent 3 has no level yet and gives 0.
  EXPECT_FLOAT_EQ(TalentDataManager::GetTalentValue(Talent::DOUBLE_COIN_PROBABILITY), 0.075f);
  EXPECT_FLOAT_EQ(TalentDataManager::GetTalentValue(Talent::CRITICAL_PROBABILITY), 0);
  EXPECT_EQ(Achieved(AchievementType::TALENT_UPGRADE), 10);

  const int dna = ItemDataManager::GetCurrency(CommonDataType::DNA);
  TalentDataManager::Reset(1);
  // The reset pays back 900 of the 1000 spent. It also closes tier 2 again, while the tier without
  // a requirement stays open.
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::DNA), dna + 900);
  EXPECT_EQ(TalentDataManager::GetCurrentPoints(1, 0), 0);
  EXPECT_TRUE(TalentDataManager::GetTalentData(1)->Unlock);
  EXPECT_FALSE(TalentDataManager::GetTalentData(3)->Unlock);

  // The table has no tier 6, so the answer is false and one error is logged. The error has to be
  // taken here and matched.
  EXPECT_FALSE(TalentDataManager::isTierUnlocked(1, 6));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("serial number error")));
}

TEST_F(Talents, ATalentAddedToTheTableCostsTheOthersNothing) {
  TalentDataManager::Upgrade(2);
  TalentDataManager::Upgrade(2);
  TalentDataManager::Upgrade(3);
  // The new table puts talent 9 between 1 and 2, so levels paired by position would end up on the
  // wrong talent. It also lowers talent 3's MaxLevel to 2.
  AddFile("DataConfig/TalentData.xml", R"(<TalentDatas>
  <TalentData ID="1" Root="1" Tier="1" Index="1" MaxLevel="5" Type="12" Value="0,100,200,300,400,500" />
  <TalentData ID="9" Root="1" Tier="1" Index="3" MaxLevel="5" Type="0" Value="0,1,2,3,4,5" />
  <TalentData ID="2" Root="1" Tier="1" Index="2" MaxLevel="5" Type="12" Value="0,50,100,150,200,250" />
  <TalentData ID="3" Root="1" Tier="2" Index="1" RequirePoints="10" MaxLevel="2" Type="17" Value="0,1,2" />
</TalentDatas>)");
  // Talent 3 was saved at level 1 and its text is changed to 8 before the restart. The load then
  // has to cut it to the new maximum of 2.
  Prefs::SetString("TalentDatas",
                   ReplaceAll(Prefs::GetString("TalentDatas"), R"("ID":3,"Level":1)", R"("ID":3,"Level":8)"));
  Restart();
  EXPECT_EQ(TalentDataManager::GetTalentData(2)->Level, 2);
  EXPECT_EQ(TalentDataManager::GetTalentData(9)->Level, 0);
  EXPECT_EQ(TalentDataManager::GetTalentData(3)->Level, 2)
      << "a saved level past the table is kept within it";
}

TEST_F(HangarData, RolesCountTheirFirstUnlockOnlyAndUpgradeToTwenty) {
  RoleDataManager::Unlcok(1003);
  RoleDataManager::Unlcok(1003);
  EXPECT_EQ(Achieved(AchievementType::FAMILY_PORTRAIT), 1);
  EXPECT_EQ(RoleDataManager::GetUpgradeTime(1003), 100);
  // Thirty calls are more than the way to the top needs, so the surplus ones must leave the level
  // at MaxLevel.
  for (int level = 0; level < 30; ++level) RoleDataManager::Upgrade(1003);
  EXPECT_EQ(RoleDataManager::GetRoleData(1003)->Level, RoleDataManager::MaxLevel);
  PlayerDataManager::SelectRole(1003);
  // GetRole gives a position counted from 0, not an ID: role 1001 would be 0, so 1003 is 2.
  EXPECT_EQ(PlayerDataManager::GetRole(), 2);
  Restart();
  EXPECT_TRUE(RoleDataManager::GetRoleData(1003)->Enable);
  EXPECT_FALSE(RoleDataManager::GetRoleData(1003)->isNew);
  for (bool qte : {true, false}) {
    // The flag splits a role's traits in two groups: with true each has a Mastery of at least 100,
    // with false each is below it.
    for (const RoleAttribute* trait :
         RoleDataManager::GetAttribute(RoleDataManager::GetRoleData(1003), qte)) {
      EXPECT_EQ(static_cast<int>(trait->Mastery) >= 100, qte) << trait->ID;
    }
  }
}

TEST_F(HangarData, PropsRunProductionAndAreUsedUpInLevels) {
  PropDataManager::StartFabricate(4001);
  PropDataManager::FinishFabricate(4001);
  PropDataManager::CollectProp(4001, 3);
  // Making a prop only moves its state and leaves the count alone. CollectProp is what adds: 5 + 3
  // = 8.
  EXPECT_EQ(PropDataManager::GetPropData(4001)->Count, 8);
  EXPECT_EQ(PropDataManager::GetPropData(4001)->State, PropState::待制作);
  EXPECT_TRUE(PropDataManager::GetPropData(4001)->isNew);
  PropDataManager::GetPropData(4002)->Count = 0;
  const std::string before = Prefs::GetString("PropDatas");
  // Using a prop that has run out must neither take the count to -1 nor change the stored text.
  PropDataManager::UseProp(4002);
  EXPECT_EQ(PropDataManager::GetPropData(4002)->Count, 0);
  EXPECT_EQ(Prefs::GetString("PropDatas"), before);
}

}  // namespace
}  // namespace DataCenter

namespace DataCenter {
namespace {

// The role page's count-down label, which also gives the level once the upgrade's time is up.
TEST_F(HangarData, TheRoleUpgradeLabelGivesAStartedUpgradeOnceAndStopsAtTheTop) {
  // The clock is set to a fixed moment, so the time that passes is exactly what the test adds.
  SetWallClock({.year = 2024, .month = 3, .day = 5, .hour = 12});
  RoleDataManager::Unlcok(1003);
  RoleData* role = RoleDataManager::GetRoleData(1003);
  auto& label = Make(R"(<Object name="RoleUp"><UILabelTick /></Object>)").Require<UILabelTick>();
  label.labelTickKind = tickKind::roleup;
  label.id = role->ID;
  const int level = role->Level;

  AdvanceWallClock(100000);
  label.Refresh();
  EXPECT_EQ(role->Level, level) << "a clock that never started gives nothing";

  UITick::setRoleUpSec(*role, 1);
  // The upgrade takes 100 seconds at this level. At 99 the label must give nothing; two more
  // seconds make 101 and the level is due.
  AdvanceWallClock(RoleDataManager::GetUpgradeTime(role->ID) - 1);
  label.Refresh();
  EXPECT_EQ(role->Level, level);
  AdvanceWallClock(2);
  // The first refresh gives the level and stops the clock, so the other two find nothing running
  // and must not give it again.
  for (int refresh = 0; refresh < 3; ++refresh) label.Refresh();
  EXPECT_EQ(role->Level, level + 1);
  EXPECT_FALSE(UITick::isRoleUpRunning(*role));

  while (role->Level < RoleDataManager::MaxLevel) RoleDataManager::Upgrade(role->ID);
  // A clock can still be started at the top level. When it runs out, the refresh has to clear it
  // without raising the level.
  UITick::setRoleUpSec(*role, 1);
  AdvanceWallClock(100000);
  label.Refresh();
  EXPECT_EQ(role->Level, RoleDataManager::MaxLevel);
  EXPECT_FALSE(UITick::isRoleUpRunning(*role));
}

// Levels index the parts' and roles' value arrays, so a save never takes them past the table.
TEST_F(HangarData, SavedPartAndRoleLevelsStayWithinTheTable) {
  // The parts are stored under the empty key.
  Saved("InitWeaponPartSystem", "",
        R"({"":[{"ID":11,"Level":999,"State":0},{"ID":21,"Level":-4,"State":77}]})");
  Saved("InitRoleDataManager", "RoleDatas",
        R"({"RoleDatas":[{"ID":1001,"Enable":true,"Level":500},{"ID":1002,"Enable":true,"Level":-1}]})");
  const WeaponPartData* high = WeaponPartSystem::WeaponParts()[0].get();
  // The rows are fetched by position, so their IDs are asserted first; otherwise the level checks
  // could be reading other parts.
  ASSERT_EQ(high->ID, 11);
  EXPECT_EQ(high->Level, high->MaxLevel);
  const WeaponPartData* low = WeaponPartSystem::WeaponParts()[1].get();
  ASSERT_EQ(low->ID, 21);
  EXPECT_EQ(low->Level, 0);
  // 77 is no known state, and such a part is loaded as MAX.
  EXPECT_EQ(low->State, WeaponAttributeState::MAX);
  EXPECT_EQ(RoleDataManager::GetRoleData(1001)->Level, RoleDataManager::MaxLevel);
  // The lower limit differs by kind: a role saved at -1 comes back at level 1, while the part
  // saved at -4 comes back at 0.
  EXPECT_EQ(RoleDataManager::GetRoleData(1002)->Level, 1);
}

}  // namespace
}  // namespace DataCenter
