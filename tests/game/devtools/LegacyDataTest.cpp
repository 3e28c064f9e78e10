/*
 * Exercises the older configuration, spawn plan, achievement record, game state and lottery clock
 * against files and preferences that the tests write themselves. The fixture points the device's
 * save folder at a temporary one, writes a config.xml into a subfolder there, and the loaders find
 * it by a path such as "/legacy/". The game state is built on a loaded configuration, so its tests
 * start by writing one. The lottery tests add a fixed wall clock, which they move by hand to stand
 * for time spent away from the game.
 */
#include <fstream>

#include "engine/core/WallClock.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "game/devtools/legacy/AchievementState.h"
#include "game/devtools/legacy/GameConfig.h"
#include "game/devtools/legacy/GameState.h"
#include "game/devtools/legacy/SpawnPlan.h"
#include "game/devtools/legacy/TimeMgr.h"
#include "game/foundation/datacenter/StoreDataManager.h"
#include "game/ui/progression/DailyTaskMgr.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

using Testing::RunTest;

// The elements without attributes and the weapon type the loader does not know are there for their
// edge cases.
constexpr std::string_view kConfig = R"(<Config>
  <Global startMoney="500" startDiamond="20" enemyLimit="12" resolution="1.5" />
  <Player hp="100" walkSpeed="4.5" armorPrice="300" upPriceFactor="1.2" maxArmorLevel="5" />
  <Avatar price="0" /><Avatar price="2500" />
  <LevelCfg />
  <LevelCfg id="1" dis="Ward" mission="Kill" recommend="AK47" needFight="10" reward="100" E_NORMAL="0.6" E_DOG="0.1" />
  <LevelCfg id="2" dis="Hall" E_NORMAL="0.5" />
  <Loot giveAtWave="1" />
  <Monster />
  <Monster name="fat" hp="300" rushRate="4" rushAttack="25" score="15" lootCash="7" />
  <Weapon name="AK47" type="Rifle" price="0" startEquip="2" range="30">
    <Damage base="12" upFactor="1.1" basePrice="100" upPriceFactor="1.3" maxLevel="10" />
    <Frequency base="0.1" maxLevel="5" />
    <Loot giveAtWave="3" fromWave="2" toWave="4" lootRate="0.2" increaseRate="0.05" />
  </Weapon>
  <Weapon name="WINCHERSTER" type="ShotGun" startEquip="1" />
  <Weapon name="FLAMER" type="Flamethrower" />
  <Weapon name="M249" type="MachineGun"><Loot fromWave="4" toWave="6" giveAtWave="5" /></Weapon>
  <Weapon name="CHAINSAW" type="Saw" startEquip="2" />
</Config>)";

class LegacyDataTest : public RunTest {
 protected:
  // This must come before the first load, since the loaders resolve their paths beneath this
  // folder.
  LegacyDataTest() { Device().saveFolder = saveFolder.Path(); }

  void WriteConfig(std::string_view folder, std::string_view text) {
    std::filesystem::create_directories(saveFolder.Path() / folder);
    // The stream is a temporary, so it closes at the end of the statement and the text is on disk
    // before a loader opens it.
    std::ofstream(saveFolder.Path() / folder / "config.xml") << text;
  }

  std::shared_ptr<GameConfig> LoadConfig(std::string_view text) {
    WriteConfig("legacy", text);
    auto config = std::make_shared<GameConfig>();
    config->LoadFromXML("/legacy/");
    // Drops what loading logged, such as the error for a gun of unknown type.
    TakeErrors();
    return config;
  }
};

TEST_F(LegacyDataTest, TheOlderConfigurationLoadsEveryTable) {
  const auto config = LoadConfig(kConfig);
  EXPECT_EQ(config->globalConf->startMoney, 500);
  EXPECT_EQ(config->globalConf->startDiamond, 20);
  EXPECT_FLOAT_EQ(config->playerConf->walkSpeed, 4.5f);
  // Attribute and field names differ in places: armorPrice fills upgradeArmorPrice, rushRate fills
  // rushInterval and lootRate fills rate.
  EXPECT_EQ(config->playerConf->upgradeArmorPrice, 300);
  ASSERT_NE(config->GetAvatarConfig(2), nullptr);
  // Avatars carry no id and are numbered from 1 in file order, so 2 is the second element, while 0
  // and 3 find nothing.
  EXPECT_EQ(config->GetAvatarConfig(2)->price, 2500);
  EXPECT_EQ(config->GetAvatarConfig(3), nullptr);
  EXPECT_EQ(config->GetAvatarConfig(0), nullptr);
  // The bare level adds nothing; the bare monster is a zero record under the empty name.
  ASSERT_EQ(config->levelCfg.size(), 2u);
  EXPECT_EQ(config->GetLevelCfg(1)->recommend, "AK47");
  EXPECT_FLOAT_EQ(config->GetLevelEnemyHp(6, 1), 0.6f);
  ASSERT_NE(config->GetMonsterConfig(""), nullptr);
  EXPECT_FLOAT_EQ(config->GetMonsterConfig("fat")->rushInterval, 4);
  EXPECT_FLOAT_EQ(config->GetMonsterConfig("fat")->rushAttackDamage, 25);
  EXPECT_EQ(config->GetMonsterConfig("thin"), nullptr);

  ASSERT_EQ(config->GetWeapons().size(), 5u);
  const WeaponConfig& ak = *config->GetWeaponConfig("AK47");
  EXPECT_EQ(ak.wType, WeaponType::AssaultRifle);
  EXPECT_EQ(ak.startEquip, WeaponExistState::Owned);
  ASSERT_TRUE(ak.damageConf && ak.attackRateConf && ak.lootConf);
  EXPECT_FLOAT_EQ(ak.damageConf->maxLevel, 10);
  EXPECT_FLOAT_EQ(ak.lootConf->rate, 0.2f);
  // A gun with no element for a part has a null pointer there, so users of these parts must test
  // for it.
  EXPECT_EQ(ak.reloadConf, nullptr);
  // An unknown kind is logged and the gun still joins the table.
  EXPECT_EQ(config->GetWeaponConfig("FLAMER")->wType, WeaponType::NoGun);

  // Guns without a loot rule are never offered; both ends of the range count.
  std::vector<std::string> wave4;
  for (const auto& weapon : config->GetPossibleLootWeapons(4)) wave4.push_back(weapon->name);
  EXPECT_EQ(wave4, (std::vector<std::string>{"AK47", "M249"}));
  // Unlocking goes by giveAtWave alone: M249 has 5, and no gun has 7.
  EXPECT_EQ(config->GetUnLockWeapon(5)->name, "M249");
  EXPECT_EQ(config->GetUnLockWeapon(7), nullptr);
  EXPECT_EQ(config->GetRoleAttribute(AvatarType::Sam), nullptr);
}

TEST_F(LegacyDataTest, ABrokenConfigurationIsAnError) {
  // In turn: a number that does not parse, a repeated level id, a repeated monster name and
  // malformed XML. All four raise the same error type.
  const std::vector<std::string> broken{
      R"(<Config><Global startMoney="lots" /></Config>)",
      R"(<Config><LevelCfg id="1" /><LevelCfg id="1" /></Config>)",
      R"(<Config><Monster name="a" /><Monster name="a" /></Config>)",
      R"(<Config><Global startMoney="5" </Config>)",
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    WriteConfig("broken", text);
    // A new object for each text, so that records from one load cannot count as duplicates in the
    // next.
    GameConfig config;
    EXPECT_THROW(config.LoadFromXML("/broken/"), LegacyConfigError);
  }
  GameConfig missing;
  EXPECT_THROW(missing.LoadFromXML("/nowhere/"), LegacyConfigError);
  // The folder is made for the next time.
  EXPECT_TRUE(std::filesystem::is_directory(saveFolder.Path() / "nowhere"));
}

TEST_F(LegacyDataTest, TheSpawnPlanReadsOneLevelAndReplaysTheLastTenBeyondIt) {
  std::string plan = "<Config><EnemySpawns>";
  // Each level's intermission is its index from 0, so the value read back tells which level was
  // picked: level 3 gives 2.
  for (int level = 0; level < 25; ++level)
    plan += fmt::format(R"(<Level><Wave intermission="{}"><Round intermission="3">
      <Enemy id="2" count="4" from="door" /><Enemy count="1" from="Door" /></Round></Wave></Level>)",
                        level);
  plan += "</EnemySpawns></Config>";
  WriteConfig("plan", plan);
  const std::string path = "/plan/";
  GameParametersXML reader;
  const SpawnConfig third = reader.Load(&path, 3);
  ASSERT_EQ(third.Waves.size(), 1u);
  EXPECT_FLOAT_EQ(third.Waves[0].intermission, 2);
  const auto& enemies = third.Waves[0].Rounds.at(0).EnemyInfos;
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[0].Count, 4);
  EXPECT_EQ(enemies[0].From, SpawnFromType::Door);
  // The match is case-sensitive, so "Door" is not known and falls back to Grave.
  EXPECT_EQ(enemies[1].From, SpawnFromType::Grave);
  // Level 30 is past the 25 in the plan, so one of the last ten is drawn, with intermissions 15 to
  // 24. The draw is random, hence the repeats.
  for (int draw = 0; draw < 20; ++draw) {
    const float replayed = reader.Load(&path, 30).Waves.at(0).intermission;
    EXPECT_GE(replayed, 15);
    EXPECT_LE(replayed, 24);
  }
  EXPECT_TRUE(reader.Load(&path, 0).Waves.empty());
  EXPECT_TRUE(reader.Load(nullptr, 1).Waves.empty());
  WriteConfig("short",
              R"(<Config><EnemySpawns><Level><Wave intermission="1" /></Level></EnemySpawns></Config>)");
  const std::string shortPlan = "/short/";
  // With fewer than ten levels the draw must stay within those there are; here the only level is
  // replayed.
  EXPECT_EQ(reader.Load(&shortPlan, 5).Waves.size(), 1u);
}

// Six four-byte numbers take 24 bytes, and sixteen achievements with two one-byte flags each take
// 32, which makes 56. Within a pair submitting comes before complete, so the last submitting flag
// is at 24 + 15 * 2 = 54.
TEST_F(LegacyDataTest, TheAchievementRecordIs56BytesAndRoundTrips) {
  AchievementState state;
  state.score = -7;
  state.newWeaponsGot = 0x01020304;
  state.enemyKills = 1000;
  state.loseTimes = 3;
  state.newAvatarGot = 2;
  state.upgradeTimes = 65536;
  state.sawKills = 7;
  state.achieveList[0].complete = true;
  state.achieveList[15].submitting = true;
  ByteWriter writer;
  state.Save(writer);
  ASSERT_EQ(writer.bytes.size(), AchievementState::kRecordSize);
  EXPECT_EQ(writer.bytes.size(), 56u);
  // Numbers are stored low byte first: -7 becomes F9 FF FF FF and 0x01020304 becomes 04 03 02 01.
  EXPECT_EQ(writer.bytes.substr(0, 8), std::string("\xF9\xFF\xFF\xFF\x04\x03\x02\x01", 8));
  EXPECT_EQ(writer.bytes[24], 0);
  EXPECT_EQ(writer.bytes[25], 1);
  EXPECT_EQ(writer.bytes[54], 1);

  AchievementState loaded;
  // The saw kills are not part of the record, so this 3 must outlast the load although 7 were set
  // when saving.
  loaded.sawKills = 3;
  ByteReader reader(writer.bytes);
  loaded.Load(reader);
  ByteWriter again;
  loaded.Save(again);
  EXPECT_EQ(again.bytes, writer.bytes);
  EXPECT_EQ(loaded.sawKills, 3);

  // A short record changes nothing.
  AchievementState untouched;
  ByteReader cut(std::string_view(writer.bytes).substr(0, 40));
  // Forty bytes hold the whole score of -7, so a score still at 0 shows that no partial load is
  // kept.
  EXPECT_THROW(untouched.Load(cut), ShortRecordError);
  EXPECT_EQ(untouched.score, 0);
}

TEST_F(LegacyDataTest, AchievementsCompleteAtTheirLimits) {
  AchievementState state;
  state.KillEnemy(false);
  EXPECT_TRUE(state.achieveList[int(AchieveType::TookAShoot)].complete);
  EXPECT_FALSE(state.achieveList[int(AchieveType::SawKillers)].complete);
  EXPECT_EQ(state.GetCurNumByAchieveType(AchieveType::SawKillers), 0);
  // The amount is only compared with the limit and not stored, so the kind completes while its
  // current number stays 0.
  state.CheckAchievemnet_RichMan(1 << 30);
  EXPECT_EQ(state.GetCurNumByAchieveType(AchieveType::RichMan), 0);
  EXPECT_TRUE(state.achieveList[int(AchieveType::RichMan)].complete);

  KillAllQuest killAll;
  // The count is hidden from ten upwards and shown from nine down.
  killAll.enemyLeft = 10;
  EXPECT_EQ(killAll.GetQuestInfo(), "Mission: Kill Them All  ???");
  killAll.enemyLeft = 9;
  EXPECT_EQ(killAll.GetQuestInfo(), "Mission: Kill Them All  9");
  SurvivalQuest survival;
  survival.timeSurvive = 125;
  EXPECT_EQ(survival.GetQuestInfo(), "02:05");
  BombQuest bomb;
  bomb.bombLeft = 2;
  bomb.bombTotal = 5;
  EXPECT_EQ(bomb.GetQuestInfo(), "Mission: Bomb 2/5");
}

TEST_F(LegacyDataTest, TheGameStateCountsLevelsStarsAndGuns) {
  std::string levels = "<Config><Global startMoney=\"5\" />";
  for (int id = 1; id <= 30; ++id) levels += fmt::format(R"(<LevelCfg id="{}" />)", id);
  levels += R"(<Weapon name="AK47" type="Rifle" startEquip="2" /><Weapon name="WINCHERSTER" type="ShotGun" />
    <Weapon name="FLAMER" type="Flame" /><Weapon name="SAW" type="Saw" startEquip="2" /></Config>)";
  GameState state(LoadConfig(levels));
  state.Init();
  state.InitLevelData();
  EXPECT_EQ(state.GetCompleteLevelNum(), 0);
  // Unlocking level 4 raises the highest level id but not the number of completed levels.
  for (int id = 1; id <= 3; ++id) state.CompleteLevel(id);
  state.UnlockLevel(4);
  EXPECT_EQ(state.GetCompleteLevelNum(), 3);
  EXPECT_EQ(state.GetMaxLevelID(), 4);
  // With level 1 complete and level 2 locked, one level is complete.
  GameState fresh(LoadConfig(levels));
  fresh.InitLevelData();
  fresh.CompleteLevel(1);
  EXPECT_EQ(fresh.GetCompleteLevelNum(), 1);
  state.SetLevelStar(20, 3);
  // Thirty levels exist, but stars are not kept for all of them: setting them for level 25 is
  // ignored and reads back as 0.
  state.SetLevelStar(25, 3);
  EXPECT_EQ(state.GetLevelStar(20), 3);
  EXPECT_EQ(state.GetLevelStar(25), 0);

  int raised = 0, diamondsRaised = 0;
  // Handlers are keyed by the owner passed in, and removal needs the same owner. They refer to
  // local counters, which go away before the state does.
  state.RegisterCashNum(*this, [&] { ++raised; });
  state.RegisterDiaNum(*this, [&] { ++diamondsRaised; });
  DailyTaskMgr& tasks = *DailyTaskMgr::Instance();
  // The task manager is shared, so its counts may not start at 0; later checks compare against
  // these.
  const int spent = tasks.GetDailyTaskNum(DailyTask::CONSUME_CASH);
  const int spentDiamonds = tasks.GetDailyTaskNum(DailyTask::CONSUME_DIA);
  // Only 5 is held, so spending 10 is refused whole: no change, no handler call and no task
  // progress. Spending exactly 5 is allowed.
  EXPECT_FALSE(state.Alert_cash(-10));
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(tasks.GetDailyTaskNum(DailyTask::CONSUME_CASH), spent);
  EXPECT_TRUE(state.Alert_cash(-5));
  EXPECT_EQ(state.Cash(), 0);
  EXPECT_EQ(raised, 1);
  // Spending counts toward the day's task, and the count is kept at once; earning does not count.
  EXPECT_TRUE(state.Alert_cash(7));
  EXPECT_TRUE(state.Alert_diamond(4));
  EXPECT_TRUE(state.Alert_diamond(-3));
  EXPECT_EQ(tasks.GetDailyTaskNum(DailyTask::CONSUME_CASH), spent + 5);
  EXPECT_EQ(tasks.GetDailyTaskNum(DailyTask::CONSUME_DIA), spentDiamonds + 3);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(diamondsRaised, 2);
  // A removed handler hears no more.
  state.RemoveCashNum(*this);
  state.RemoveDiaNum(*this);
  state.LoseCash(1);
  EXPECT_TRUE(state.Alert_diamond(1));
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(diamondsRaised, 2);
  // Clearing the flag makes the next query load the counts again, which shows that the spending
  // was already stored.
  tasks.isLoad = false;
  EXPECT_EQ(tasks.GetDailyTaskNum(DailyTask::CONSUME_CASH), spent + 5);
  EXPECT_FALSE(state.BuyAvatar(AvatarType::Sam, 0));

  state.InitWeapons();
  // The gun of no known kind is left out.
  ASSERT_EQ(state.GetWeapons().size(), 3u);
  EXPECT_EQ(state.GetBattleWeapons().size(), 2u);
  // The saw is owned too, yet the draw is expected to give the rifle.
  EXPECT_EQ(state.RandomBattleWeapons(), WeaponType::AssaultRifle);
  EXPECT_EQ(state.GetOwnedWeaponNum(), 2);
  // The argument counts owned guns only, and the result is a place in the full list: the second
  // owned gun, SAW, is at 2 behind the unowned WINCHERSTER.
  EXPECT_EQ(state.GetWeaponByOwnedIndex(1), 2);
  EXPECT_EQ(state.GetWeaponByName("SAW")->GetWeaponType(), WeaponType::Saw);
  EXPECT_THROW(GameState(nullptr), LegacyConfigError);
}

// Any reflected record reads from a table of rows, whatever the elements are called; attributes it has no
// field for are passed over and fields with no attribute keep their defaults.
TEST_F(LegacyDataTest, RewardTablesReadIntoAnyRecord) {
  AddFile("Tests/Rewards.xml", R"(<Rewards>
      <Reward ID="3" Name="small" Price="0.5" Stars="2" />
      <Prize ID="7" />
    </Rewards>)");
  const auto rows = GameState::InitArenaReward<DataCenter::ChargePoint>("Tests/Rewards.xml");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ID, 3);
  EXPECT_EQ(rows[0].Name, "small");
  EXPECT_FLOAT_EQ(rows[0].Price, 0.5f);
  EXPECT_EQ(rows[1].ID, 7);
  EXPECT_EQ(rows[1].Name, "");

  // Unlike an attribute with no matching field, a value that does not fit its field is an error,
  // and so is a missing file.
  AddFile("Tests/Broken.xml", R"(<Rewards><Reward ID="many" /></Rewards>)");
  EXPECT_THROW(GameState::InitArenaReward<DataCenter::ChargePoint>("Tests/Broken.xml"), ContentError);
  EXPECT_THROW(GameState::InitArenaReward<DataCenter::ChargePoint>("Tests/Missing.xml"), ContentError);
}

class LotteryClockTest : public LegacyDataTest {
 protected:
  // A set date makes the stored time stamps and the spans measured from them predictable.
  LotteryClockTest() { SetWallClock({.year = 2018, .month = 1, .day = 1}); }

  TimeMgr& Clock() {
    TimeMgr& clock = Make("<Object><TimeMgr /></Object>").Require<TimeMgr>();
    clock.Init();
    return clock;
  }
};

TEST_F(LotteryClockTest, DrawsAndTheirCoolDownSurviveARestart) {
  // A pointer, because the restart discards this object and the variable is then aimed at a new
  // one.
  TimeMgr* clock = &Clock();
  EXPECT_EQ(clock->LotteryTimes(), 3);
  clock->lotteryState = {0, 0, 2};
  // Slots hold the order of use: 0 is free, 1 the latest draw, and higher is older. Drawing slot 1
  // gives it 1 and moves slot 2 from 2 to 3, while the free slot 0 stays 0.
  clock->DoLottery(1);
  EXPECT_EQ(clock->lotteryState, (std::array<int, 3>{0, 1, 3}));
  // The number of draws left is kept apart from the slots: it drops from 3 to 2 although the slots
  // were set by hand.
  EXPECT_EQ(clock->LotteryTimes(), 2);
  EXPECT_FLOAT_EQ(clock->LotteryColdDown, 120);
  Step();
  Restart();
  AdvanceWallClock(50);
  clock = &Clock();
  EXPECT_EQ(clock->LotteryTimes(), 2);
  EXPECT_EQ(clock->lotteryState, (std::array<int, 3>{0, 1, 3}));
  // Time away counts: 120 less the 50 seconds that passed leaves about 70.
  EXPECT_NEAR(clock->LotteryColdDown, 70, 0.5);
  // The draw comes back once the cool-down runs out.
  ASSERT_TRUE(StepUntil([&] { return clock->LotteryTimes() == 3; }, 80));
  EXPECT_EQ(clock->lotteryState, (std::array<int, 3>{0, 1, 0}));
}

TEST_F(LotteryClockTest, WholePeriodsSinceTheLastDrawRefillSlots) {
  Prefs::SetString("lotterystate", "3_2_1");
  TimeMgr& clock = Clock();
  clock.SaveTimeRecorder("lotterytimespan");
  // Written again because Init has already run on the first copy and may have changed it.
  Prefs::SetString("lotterystate", "3_2_1");
  // 250 seconds hold two whole periods of 120, so two slots are freed, the oldest first: the 3,
  // then the 2. The 1 stays.
  AdvanceWallClock(250);
  clock.InitColdDownData();
  EXPECT_EQ(clock.lotteryState, (std::array<int, 3>{0, 0, 1}));
  clock.lotteryState = {2, 5, 5};
  // One refill frees the highest value, and on a tie the earlier slot, so the first 5 goes and the
  // second remains.
  clock.AddLotteryTime(1);
  EXPECT_EQ(clock.lotteryState, (std::array<int, 3>{2, 0, 5}));
  // One unreadable part resets all three slots, including the 3 that could be read.
  Prefs::SetString("lotterystate", "3_x");
  clock.LoadLotteryState();
  EXPECT_EQ(clock.lotteryState, (std::array<int, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace Kestrune
