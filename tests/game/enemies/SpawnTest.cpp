/*
 * Checks how enemies come into a level, through automatic spawners, timed waves and placed scene
 * groups. Small builders write the level's objects as XML text, Open loads that text with the
 * named triggers, and each test then steps simulated time and counts who is alive. Triggers are
 * set off by DoTrigger, by the player standing in a volume, or by the level or an object being
 * switched on. Triggers, Manager and Level share state such as the cap on living enemies, the
 * remaining budget and the kill counts, so the order of steps and kills within a test matters.
 * Enemies are named E_1, E_2 and so on in order of creation, which lets a test pick one by number.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawns.h"
#include "game/enemies/EnemyWard.h"

namespace Kestrune {
namespace {

using Testing::EnemyWardTest;

// The object's name is the key that PointInfo refers to, so a point used by a spawner needs both
// this object and a PointInfo of the same name.
std::string Point(const std::string& name, Vec3 at) {
  return fmt::format(
      R"(<Object name="{0}" position="{1} {2} {3}" layer="12"><BoxCollider size="0.5 0.5 0.5" isTrigger="true" /></Object>)",
      name, at.x, at.y, at.z);
}

// One object serves as both the point's transform and its collider: P1 gives trans and collider
// the same reference, @P1. The bools are written by fmt as true and false, which is the form the
// attributes take.
std::string PointInfo(const std::string& name, bool always = true, bool elite = false) {
  return fmt::format(
      R"(<SpawnPointInfo pt_name="{0}" trans="@{0}" collider="@{0}" alwaysSpawn="{1}" enableElite="{2}" />)",
      name, always, elite);
}

// An automatic spawner over some of the points P1 to P3 beyond the wall; its volume is out of the player's
// way unless put round it.
std::string AutoSpawner(const std::string& name, const std::string& attributes, const std::string& points,
                        const std::string& entries = R"(<Entry type="E_TSHIRT" />)",
                        const std::string& volumeAt = "0 1 -15") {
  // Argument 0 names the spawner and also its volume, so Auto is paired with a separate object
  // called AutoVolume. The two must change together, because the reference in allColliders is
  // built from the same name and a test looks the volume up by it.
  return fmt::format(R"(<Object name="{0}">
    <AutoEnemySpawnTrigger allColliders="@{0}Volume" {1}>
      <bindLevelInfo levels="0" />
      <allPoints>{2}</allPoints>
      <allEnemyInfos>{3}</allEnemyInfos>
    </AutoEnemySpawnTrigger>
  </Object>
  <Object name="{0}Volume" position="{4}" layer="31"><EnemySpawnCollider /><BoxCollider size="2 2 2" isTrigger="true" /></Object>)",
                     name, attributes, points, entries, volumeAt);
}

// The three points stand 6 apart along x. The burst test divides by that spacing to tell which
// point an enemy came from, so moving the points means changing that sum too.
const std::string kPoints = Point("P1", {-6, 0, 12}) + Point("P2", {0, 0, 12}) + Point("P3", {6, 0, 12});

class SpawnTest : public EnemyWardTest {
 protected:
  // Runs before any test body, so the choice of plain bodies is in force when a test calls Open.
  SpawnTest() { UsePlainBodies(); }

  // Returns a sorted copy, so a comparison with an expected set does not depend on the order in
  // which the level keeps its enemies, and a caller can go on to kill them while looping over the
  // result.
  static std::set<std::string> Names() {
    std::set<std::string> names;
    for (const auto& [name, enemy] : Level().GetEnemies()) names.insert(name);
    return names;
  }
};

TEST_F(SpawnTest, AnAutomaticSpawnerKeepsItsIntervalCapAndBudget) {
  // The volume is put at the player's own position, so opening the level is enough to set the
  // spawner off and no DoTrigger is needed.
  GameScene& level = Open(
      "@Auto",
      kPoints +
          AutoSpawner("Auto",
                      R"(maxEnemyInScene="3" totalCreateNum="5" spawnInterval="1" alwaysCanTrigger="false")",
                      PointInfo("P1") + PointInfo("P2") + PointInfo("P3"), R"(<Entry />)", "0 1 0"));
  auto& trigger = *FindComponent<AutoEnemySpawnTrigger>();
  ASSERT_TRUE(trigger.IsActived()) << "the player stands in its volume";
  EXPECT_EQ(Manager().MaxEnemyInScene(), 3);

  // With an interval of 1, 0.9 s is just short of the first spawn, and 0.3 s more brings the clock
  // to 1.2 s, past the first but well before the second. The next 4 s would have room for four
  // more spawns, yet only two come, because the cap is 3.
  StepFor(0.9f);
  EXPECT_EQ(Alive(), 0) << "the first spawn comes one interval after the trigger";
  StepFor(0.3f);
  EXPECT_EQ(Names(), (std::set<std::string>{"E_1"}));
  StepFor(4);
  EXPECT_EQ(Alive(), 3) << "no more than the cap live at once";
  EXPECT_EQ(Manager().SpawnedEnemy(), 3);

  Kill(*EnemyNo(1));
  StepFor(0.1f);
  EXPECT_EQ(Alive(), 2);
  EXPECT_EQ(level.PlayerKill(), 1);
  StepFor(1.1f);
  EXPECT_EQ(Alive(), 3) << "a death makes room for the next interval's spawn";
  // E_4 has filled the place of E_1, so these two kills leave only E_4 alive. Two more intervals
  // pass, but the budget of 5 has one spawn left, which becomes E_5. Numbers of dead enemies are
  // not used again.
  Kill(*EnemyNo(2));
  Kill(*EnemyNo(3));
  StepFor(2.2f);
  EXPECT_EQ(Names(), (std::set<std::string>{"E_4", "E_5"}));
  EXPECT_EQ(Manager().MaxCreateEnemy(), 0);
  EXPECT_FALSE(trigger.IsActived()) << "the fifth spawn uses the budget up and switches the spawner off";
  EXPECT_FALSE(Manager().IsPointRegistered("P1"));
  EXPECT_FALSE(FindObject("P1")->Get<Collider>()->IsEnabled());
  EXPECT_FALSE(FindObject("AutoVolume")->Get<Collider>()->IsEnabled()) << "it cannot be set off again";

  std::set<std::string> left = Names();
  EXPECT_EQ(left.size(), 2u);
  for (const std::string& name : left) Kill(*level.GetEnemyByID(name));
  StepFor(3);
  EXPECT_EQ(Alive(), 0) << "nothing spawns past the budget";
  // SpawnedEnemy follows the living, not the total made: it was 3 at the cap and is back to 0
  // here, while the player's kills add up to 1 + 2 + 2 = 5.
  EXPECT_EQ(Manager().SpawnedEnemy(), 0);
  EXPECT_EQ(level.PlayerKill(), 5);
}

TEST_F(SpawnTest, TheCapNeverFallsAndTheBudgetStartsAfreshOnEachSpawner) {
  Open("@Auto, @Small",
       kPoints + AutoSpawner("Auto", R"(maxEnemyInScene="15" totalCreateNum="7")", PointInfo("P1")) +
           AutoSpawner("Small", R"(maxEnemyInScene="10" totalCreateNum="4")", PointInfo("P2")));
  // No time is stepped in this test, so the figures come from the triggers alone and not from any
  // spawn. The second trigger leaves the cap at the larger of 15 and 10, but replaces the budget
  // of 7 with its own 4 rather than adding to it.
  FindObject("Auto")->Get<AutoEnemySpawnTrigger>()->DoTrigger();
  auto& small = *FindObject("Small")->Get<AutoEnemySpawnTrigger>();
  small.DoTrigger();
  EXPECT_EQ(Manager().MaxEnemyInScene(), 15);
  EXPECT_EQ(Manager().MaxCreateEnemy(), 4);
  ASSERT_EQ(Manager().ActiveTriggers().size(), 1u) << "the newer spawner switched the older one off";
  EXPECT_EQ(Manager().ActiveTriggers().front(), &small);
  EXPECT_FALSE(Manager().IsPointRegistered("P1"));
  EXPECT_TRUE(Manager().IsPointRegistered("P2"));
}

TEST_F(SpawnTest, EntriesAreDrawnByWeight) {
  Open("@Auto", kPoints + AutoSpawner("Auto", {}, PointInfo("P1", true, true),
                                      R"(<Entry type="E_TSHIRT" wi="3" /><Entry type="E_MAN1" wi="0" />
                                         <Entry type="E_FAT1" wi="1" />)"));
  FindComponent<AutoEnemySpawnTrigger>()->DoTrigger();
  std::map<EnemyType, int> drawn;
  constexpr int kDraws = 8000;
  // Draws straight from the manager without stepping time, so neither the interval nor the cap
  // limits the sample. Weights 3, 0 and 1 give shares of 3/4, 0 and 1/4, or about 6000 and 2000 of
  // the 8000 draws. The tolerance of 0.03 is 240 draws, some six standard deviations, so chance
  // alone will hardly ever fail the test.
  for (int i = 0; i < kDraws; ++i) ++drawn[Manager().GetSpawnEnemyData()->type];
  EXPECT_EQ(drawn[EnemyType::E_MAN1], 0) << "a weight of 0 is never drawn";
  EXPECT_NEAR(drawn[EnemyType::E_TSHIRT] / static_cast<float>(kDraws), 0.75f, 0.03f);
  EXPECT_NEAR(drawn[EnemyType::E_FAT1] / static_cast<float>(kDraws), 0.25f, 0.03f);
}

TEST_F(SpawnTest, ElitesBecomePlainZombiesForGoodAtPointsThatBarThem) {
  // Either plain type may replace the elite, so both need a body, and the files must be added
  // before Open loads the level.
  AddFile("Prefabs/zombies/E_MAN1.xml", Testing::kPlainBody);
  AddFile("Prefabs/zombies/E_WOMAN1.xml", Testing::kPlainBody);
  Open("@Auto", kPoints + AutoSpawner("Auto", R"(spawnInterval="0.5")", PointInfo("P1"),
                                      R"(<Entry type="E_SPITTER" /><Entry type="ELITE_RANDOM" wi="0" />)"));
  auto& trigger = *FindComponent<AutoEnemySpawnTrigger>();
  trigger.DoTrigger();
  // Just past one interval of 0.5 s, so exactly one entry has been drawn. The second entry has
  // weight 0 and is never the one drawn, which is why it must still hold its elite type at the
  // end: only the entry in use is rewritten.
  StepFor(0.6f);
  ASSERT_EQ(Alive(), 1);
  EnemyType spawned = EnemyNo(1)->GetEnemyType();
  EXPECT_TRUE(spawned == EnemyType::E_MAN1 || spawned == EnemyType::E_WOMAN1) << EnumName(spawned);
  EXPECT_EQ(trigger.allEnemyInfos[0].type, spawned) << "the entry itself was rewritten";
  EXPECT_EQ(trigger.allEnemyInfos[1].type, EnemyType::ELITE_RANDOM);
}

TEST_F(SpawnTest, AnOpeningBurstUsesEveryPointOnceBeforeAnyAgain) {
  Open("@Auto", kPoints + AutoSpawner("Auto", R"(firstWaveNum="4")",
                                      PointInfo("P1") + PointInfo("P2") + PointInfo("P3")));
  FindComponent<AutoEnemySpawnTrigger>()->DoTrigger();
  // The two steps fall on either side of the 0.1 s delay, at 0.05 s and 0.15 s. Four enemies over
  // three points means that one point is used twice, and all three must appear in the count.
  StepFor(0.05f);
  EXPECT_EQ(Manager().SpawnedEnemy(), 0) << "the burst comes a tenth of a second after the trigger";
  StepFor(0.1f);
  ASSERT_EQ(Alive(), 4);
  std::map<int, int> byPoint;  // by the nearest point, -1, 0 or 1, as they have started walking
  // A zombie that started at x = 6 and has walked to 5 gives 0.83, which rounds to 1. The sum
  // holds as long as nobody has moved 3 or more along x, so the time stepped before it must stay
  // short.
  for (const auto& [name, enemy] : Level().GetEnemies())
    ++byPoint[static_cast<int>(std::round(enemy->Position().x / 6))];
  EXPECT_EQ(byPoint.size(), 3u);
  for (auto [x, count] : byPoint) EXPECT_GE(count, 1) << x;
}

TEST_F(SpawnTest, NoPointMeansNoSpawnAndTheBudgetIsKept) {
  // P4 lies outside the manager's volume, so it never becomes a candidate.
  Open("@Auto", Point("P4", {100, 0, 100}) +
                    AutoSpawner("Auto", R"(spawnInterval="0.5" totalCreateNum="3")", PointInfo("P4")));
  FindComponent<AutoEnemySpawnTrigger>()->DoTrigger();
  // Four intervals of 0.5 s pass, more than the budget of 3, so if failed attempts were charged to
  // it the budget would be used up by now.
  StepFor(2);
  EXPECT_EQ(Alive(), 0);
  EXPECT_EQ(Manager().MaxCreateEnemy(), 3);
}

TEST_F(SpawnTest, APointInSightIsNeverChosenUnlessItMaySpawnAlways) {
  // The camera looks along +z from the player: P2 lies in sight, P5 behind it.
  Open("@Auto", kPoints + Point("P5", {0, 0, -12}) +
                    R"(<Object name="Eye" position="0 2 0" tag="MainCamera"><Camera /></Object>)" +
                    AutoSpawner("Auto", R"(spawnInterval="0.2" totalCreateNum="8")",
                                PointInfo("P2", false) + PointInfo("P5", false)));
  FindComponent<AutoEnemySpawnTrigger>()->DoTrigger();
  // Six spawns at 0.2 s each take about 1.2 s, well within the 3 s limit and the budget of 8.
  // Waiting for several gives P2 repeated chances to be picked, where a single spawn could land
  // behind the camera by luck.
  ASSERT_TRUE(StepUntil([] { return Alive() >= 6; }, 3));
  for (const auto& [name, enemy] : Level().GetEnemies()) EXPECT_LT(enemy->Position().z, 0) << name;
}

// A wave "Wave" and `suffix` of `entries` (each "delay,isBreak,type") at a point beyond the wall; its volume
// is out of the player's way, so a test sets it off.
std::string Wave(const std::string& entries, int cap = 15, const std::string& suffix = {}) {
  std::string list;
  std::string compact = entries;
  // Spaces go first, so that callers can write a readable list with a space after each semicolon
  // and still get clean fields.
  std::erase(compact, ' ');
  for (std::string_view entry : Split(compact, ';')) {
    auto parts = Split(entry, ',');
    // The entry 0.5,true,E_TSHIRT becomes delay 0.5, isBreak true and type E_TSHIRT. The fields
    // are read by index, so each entry must give all three.
    list += fmt::format(R"(<Entry trans="@W{}" delay="{}" isBreak="{}" type="{}" />)", suffix, parts[0],
                        parts[1], parts[2]);
  }
  // The suffix is added to both the point and the wave, which keeps two waves in one level apart:
  // with 2 they are W2 and Wave2, and the entries above refer to @W2.
  return fmt::format(R"(<Object name="W{2}" position="2 0 12" />
  <Object name="Wave{2}" position="0 1 -10" layer="31">
    <WaveEnemySpawnTrigger maxEnemyInScene="{0}"><bindLevelInfo levels="0" /><infos>{1}</infos></WaveEnemySpawnTrigger>
    <EnemySpawnCollider /><BoxCollider size="2 2 2" isTrigger="true" />
  </Object>)",
                     cap, list, suffix);
}

TEST_F(SpawnTest, AWaveWaitsAtTheCapAndAtABreakAndReportsItsLastDeathOnce) {
  Open("@Wave", Wave("0,false,E_TSHIRT; 0.5,true,E_TSHIRT; 0,false,E_TSHIRT; 1,false,E_TSHIRT", 1));
  auto& wave = *FindComponent<WaveEnemySpawnTrigger>();
  int allDead = 0;
  wave.SetOnAllEnemyDie([&] { ++allDead; });
  wave.DoTrigger();
  EXPECT_EQ(Manager().GetEnemyNotCreated(false), 4);

  StepFor(0.1f);
  ASSERT_EQ(Alive(), 1);
  StepFor(1);
  EXPECT_EQ(Alive(), 1) << "an ordinary wave keeps the manager's cap";
  Kill(*EnemyNo(1));
  StepFor(0.1f);
  ASSERT_EQ(Alive(), 1) << "the second entry's delay ran out while the wave waited for room";
  // Raising the cap rules it out as the reason for waiting. The third entry has no delay and there
  // is now room for it, so only the break on the second entry can be holding it back.
  Manager().SetMaxEnemyInScene(5);
  StepFor(1);
  EXPECT_EQ(Alive(), 1) << "after a break entry the wave waits for its living enemies";
  Kill(*EnemyNo(2));
  StepFor(0.1f);
  EXPECT_EQ(Alive(), 1);
  EXPECT_EQ(Manager().GetEnemyNotCreated(false), 1);
  StepFor(1.1f);
  EXPECT_EQ(Alive(), 2);
  EXPECT_TRUE(wave.AllSpawned());
  EXPECT_EQ(Manager().GetEnemyNotCreated(false), 0);

  // Nobody was left alive after E_1 died, nor after E_2 died, but entries were still to come and
  // so neither counted as the end. The report needs both an empty field and a finished list. It
  // then arrives within the last Kill itself, before any step.
  EXPECT_EQ(allDead, 0);
  Kill(*EnemyNo(3));
  Kill(*EnemyNo(4));
  EXPECT_EQ(allDead, 1);
  StepFor(0.1f);
  EXPECT_EQ(allDead, 1);
  EXPECT_EQ(Manager().SpawnedEnemy(), 0);
}

TEST_F(SpawnTest, AWaveThatEndsMidFrameLeavesTheOthersRunning) {
  Open("@Wave, @Wave2", Wave("0,false,E_TSHIRT") + Wave("0,false,E_TSHIRT; 0.5,false,E_TSHIRT", 15, "2"));
  int deaths = 0;
  Spawn(Enemy::IDLE_STATE, Vec3(0, 0, 12), deaths);  // the pool now answers at once, inside the wave's step
  FindObject("Wave")->Get<WaveEnemySpawnTrigger>()->DoTrigger();
  auto& other = *FindObject("Wave2")->Get<WaveEnemySpawnTrigger>();
  other.DoTrigger();
  Step();
  // The first wave has a single entry and finishes during this one step, while the second still
  // has an entry 0.5 s away. The four alive at the end are the idle zombie, one from the first
  // wave and two from the second.
  EXPECT_TRUE(FindObject("Wave")->Get<WaveEnemySpawnTrigger>()->AllSpawned());
  EXPECT_EQ(other.SpawnIndex(), 1) << "the second wave ran in the frame the first one left";
  StepFor(0.6f);
  EXPECT_TRUE(other.AllSpawned());
  EXPECT_EQ(Alive(), 4);
}

TEST_F(SpawnTest, AStoppedWaveHasNothingToComeAndNeverReportsAllDead) {
  Open("@Wave", Wave("0,false,E_TSHIRT; 5,false,E_TSHIRT; 5,false,E_TSHIRT"));
  auto& wave = *FindComponent<WaveEnemySpawnTrigger>();
  int allDead = 0;
  wave.SetOnAllEnemyDie([&] { ++allDead; });
  wave.DoTrigger();
  StepFor(0.2f);
  ASSERT_EQ(Alive(), 1);
  // Stops the wave but leaves E_1 alive, so the kill that follows empties the field. The 11 s
  // afterwards outlast both remaining delays of 5 s, which shows that the entries are dropped and
  // not merely put off.
  Level().RemoveAllEnemySpawnCurrentlyTriggered();
  EXPECT_EQ(Manager().GetEnemyNotCreated(false), 0);
  Kill(*EnemyNo(1));
  StepFor(11);
  EXPECT_EQ(Alive(), 0);
  EXPECT_EQ(allDead, 0);
}

TEST_F(SpawnTest, AWaveWithAnEliteIgnoresTheCapAndSkipsWhatItCannotMake) {
  Open("@Wave",
       Wave("0,false,E_TSHIRT; 0,false,E_TSHIRT; 0,false,E_TSHIRT; 0,false,E_SPITTER; 0,false,40", 1));
  // Five entries meet a cap of 1. The spitter lifts the cap for the plain zombies listed before it
  // as well, so the decision covers the whole list and is made before the first spawn. The last
  // entry makes nothing and leaves one error, giving four alive.
  auto& wave = *FindComponent<WaveEnemySpawnTrigger>();
  EXPECT_TRUE(wave.IgnoreMaxEnemy());
  int allDead = 0;
  wave.SetOnAllEnemyDie([&] { ++allDead; });
  wave.DoTrigger();
  StepFor(0.5f);
  ASSERT_EQ(Alive(), 4) << "one elite entry frees the whole wave from the cap";
  EXPECT_TRUE(wave.AllSpawned()) << "an entry that makes nothing does not hold the wave";
  EXPECT_EQ(TakeErrors().size(), 1u);
  for (int number = 1; number <= 3; ++number) Kill(*EnemyNo(number));
  EXPECT_EQ(allDead, 0);
  Kill(*EnemyNo(4));
  EXPECT_EQ(allDead, 1) << "the skipped entry is not waited for";
}

// A sleeping group of three at S1 to S3, woken by a volume round the player.
std::string SceneGroup(const std::string& extraAttributes = {}, const std::string& groupAttributes = {},
                       const std::string& objectAttributes = {}) {
  // The three arguments land in different places: extraAttributes on every entry, groupAttributes
  // on the trigger and objectAttributes on the object that carries it.
  std::string entries;
  for (int i = 1; i <= 3; ++i)
    entries +=
        fmt::format(R"(<Entry trans="@S{}" type="E_TSHIRT" bornAction="WAIT" {} />)", i, extraAttributes);
  // S1 to S3 are written beside the Group object and not inside it, so switching Group off does
  // not switch off the places where the members stand.
  return R"(<Object name="S1" position="-2 0 12" /><Object name="S2" position="0 0 12" /><Object name="S3" position="2 0 12" />)" +
         fmt::format(R"(<Object name="Group" position="0 1 -10" layer="31" {}>
    <SceneEnemySpawnTrigger {}><bindLevelInfo levels="0" /><infos>{}</infos></SceneEnemySpawnTrigger>
    <EnemySpawnCollider /><BoxCollider size="2 2 2" isTrigger="true" />
  </Object>)",
                     objectAttributes, groupAttributes, entries);
}

TEST_F(SpawnTest, ASleeperShotWakesItsGroupButNotAMemberThatLeft) {
  GameScene& level = Open("@Group", SceneGroup());
  auto& group = *FindComponent<SceneEnemySpawnTrigger>();
  ASSERT_EQ(group.Members().size(), 3u);
  EXPECT_EQ(level.GetSceneEnemiesCount(), 3);
  EXPECT_EQ(Manager().SpawnedEnemy(), 0) << "scene groups do not count against the cap";
  for (Enemy* member : group.Members()) EXPECT_TRUE(member->IsInState(Enemy::WAIT_STATE));

  Enemy& gone = *group.Members()[2];
  // The reference stays usable after the removal, because the group still lists the member. That
  // is why waking the group has to tell present members from departed ones. The hit below does 1
  // damage, enough to wake the sleeper without killing it, so the final count of 2 is down to this
  // removal alone.
  gone.RemoveImmediatelyWithCallBack();
  group.Members()[0]->OnHit(DamageProperty(1), WeaponType::AssaultRifle, Vec3(0), Bone::LeftArm);
  EXPECT_TRUE(group.IsActived());
  EXPECT_FALSE(group.Members()[1]->IsInState(Enemy::WAIT_STATE)) << "the whole group wakes";
  EXPECT_TRUE(gone.IsInState(Enemy::WAIT_STATE)) << "a member that left the level is left alone";
  EXPECT_EQ(level.GetSceneEnemiesCount(), 2);
}

TEST_F(SpawnTest, HiddenSleepersCanBeShotOnceAwakeAndAGroupReportsItsLastDeathOnce) {
  Open("@Group", SceneGroup(R"(hideCollider="true")"));
  auto& group = *FindComponent<SceneEnemySpawnTrigger>();
  ASSERT_EQ(group.Members().size(), 3u);
  int allDead = 0;
  group.SetOnAllEnemyDie([&] { ++allDead; });
  Enemy& first = *group.Members()[0];
  EXPECT_FALSE(first.Attr()->bones[10]->Get<Collider>()->IsEnabled());
  group.DoTrigger();
  StepFor(0.1f);
  for (Enemy* member : group.Members()) {
    EXPECT_TRUE(member->Attr()->bones[10]->Get<Collider>()->IsEnabled()) << member->Name();
    // Waking turns on the colliders that take hits, but the attack boxes must stay off, or a
    // zombie that has only just woken could hurt the player without striking.
    for (const Ref<Collider>& box : member->Attr()->attackBox) EXPECT_FALSE(box->IsEnabled());
  }
  for (Enemy* member : group.Members()) Kill(*member);
  StepFor(0.1f);
  EXPECT_EQ(allDead, 1);
  first.RemoveImmediatelyWithCallBack();
  EXPECT_EQ(allDead, 1) << "removing a kept corpse reports no second death";
  EXPECT_EQ(Level().GetSceneEnemiesCount(), 0);
}

TEST_F(SpawnTest, AGroupHeldBackAppearsEachTimeItsObjectIsSwitchedOn) {
  // Held back by its flag, whether its object starts on or already off: the flag is what holds it.
  for (const char* start : {"", R"(active="false")"}) {
    SCOPED_TRACE(start);
    Open("@Group", SceneGroup({}, R"(spawnWhenActive="false")", start));
    // The search must include inactive objects, since the holder is off. It is reached through the
    // component's owner, so the same lines serve both starting states.
    auto& group = *Stage().GetInChildren<SceneEnemySpawnTrigger>(Search::IncludeInactive);
    Object& holder = group.Owner();
    StepFor(1);
    EXPECT_FALSE(holder.IsActiveSelf());
    EXPECT_EQ(Alive(), 0) << "nothing is made at the level's start";
    holder.SetActive(true);
    StepFor(0.1f);
    EXPECT_EQ(Alive(), 3);
    EXPECT_EQ(group.EnemyNum(), 3);
    // Off and on again with no step between still counts as a fresh switching on. The first three
    // stay alive, so the second set brings the total to 6.
    holder.SetActive(false);
    holder.SetActive(true);
    StepFor(0.1f);
    EXPECT_EQ(Alive(), 6);
  }
}

TEST_F(SpawnTest, AnObjectSwitchedOffDoesNotHoldBackAGroupThatSpawnsWithTheLevel) {
  Open("@Group", SceneGroup({}, {}, R"(active="false")"));
  // Counted straight after Open with no step, so the members are already there when the level has
  // loaded.
  EXPECT_EQ(Alive(), 3) << "the members stand at their own places, not under the group's object";
}

// Sniper patrollers walk their rounds; shooting one alarms the others, who run for their escape points and
// out of the level there.
TEST_F(SpawnTest, ShootingOneSniperPatrollerSendsTheOthersToTheirEscape) {
  std::string scene;
  std::string entries;
  for (int i = 1; i <= 3; ++i) {
    // Each patroller has a lane of its own at x = 2, 4 or 6. Points a and b lead to each other, at
    // z = 12 and 15, so the round never ends by itself. Point e at z = 16 is the escape and leads
    // on to x at z = 19, which has no next point. An entry lists only a, b and e; x is reached
    // through e.
    scene += fmt::format(
        R"(<Object name="R{0}a" position="{1} 0 12"><SnipePatrolPointInfo nextPoint="@R{0}b" /></Object>
      <Object name="R{0}b" position="{1} 0 15"><SnipePatrolPointInfo nextPoint="@R{0}a" /></Object>
      <Object name="R{0}e" position="{1} 0 16"><SnipePatrolPointInfo isEscape="true" nextPoint="@R{0}x" /></Object>
      <Object name="R{0}x" position="{1} 0 19"><SnipePatrolPointInfo /></Object>)",
        i, i * 2);
    entries += fmt::format(
        R"(<Entry trans="@R{0}a" type="E_TSHIRT" bornAction="SNIPE_PATROL" snipePatrolInfos="@R{0}a, @R{0}b, @R{0}e" />)",
        i);
  }
  scene += fmt::format(R"(<Object name="Group" position="0 1 -10" layer="31">
    <SceneEnemySpawnTrigger><bindLevelInfo levels="0" /><infos>{}</infos></SceneEnemySpawnTrigger>
    <EnemySpawnCollider /><BoxCollider size="2 2 2" isTrigger="true" />
  </Object>)",
                       entries);
  GameScene& level = Open("@Group", scene);
  auto& group = *FindComponent<SceneEnemySpawnTrigger>();
  ASSERT_EQ(group.Members().size(), 3u);
  for (Enemy* member : group.Members()) ASSERT_TRUE(member->IsInState(Enemy::SNIPE_PATROL));
  StepFor(2);
  for (Enemy* member : group.Members()) EXPECT_GT(member->Position().z, 12.5f) << "it walks its round";

  Enemy& shot = *group.Members()[0];
  shot.OnHit(DamageProperty(1), WeaponType::Sniper, shot.Position(), Bone::MiddleSpine);
  std::vector<std::string> fleeing;
  for (int i = 1; i < 3; ++i) {
    Enemy& other = *group.Members()[i];
    ASSERT_TRUE(other.curSnipePatrolPoint) << i;
    // Members are counted from 0 in entry order while the points are numbered from 1, so member 1
    // must be heading for R2e. No step has run since the shot, so the alarm changes their target
    // at once.
    EXPECT_EQ(other.curSnipePatrolPoint->Owner().Name(), fmt::format("R{}e", i + 1))
        << "it makes for its escape";
    // Names are kept because leaving is judged by the level no longer finding them; the group's
    // own list still holds the members afterwards.
    fleeing.push_back(other.Name());
  }
  EXPECT_TRUE(StepUntil(
      [&] {
        return std::none_of(fleeing.begin(), fleeing.end(),
                            [&](const std::string& name) { return level.GetEnemyByID(name); });
      },
      20))
      << "and is gone out of the level there";
  // The escape point is at z = 16, so a position beyond 18 shows that they ran on towards the last
  // point at 19 before they were taken out, rather than vanishing at the escape.
  for (int i = 1; i < 3; ++i) EXPECT_GT(group.Members()[i]->Position().z, 18) << i;
}

TEST_F(SpawnTest, ASniperPatrollerWalksABeatShorterThanItsStoppingDistance) {
  // Bodies that close on a target only to 6 m, like the spitter's, each set to walk a beat of 4 m and back:
  // a plain zombie and a spitter, whose agent is held still outside a chase.
  for (const char* kind : {"E_TSHIRT", "E_SPITTER"}) {
    SCOPED_TRACE(kind);
    std::string body = Testing::kPlainBody;
    // The 14 characters replaced are the tag's opening with its trailing space, so the agent's
    // other attributes stay as they are. If the plain body had no such tag, find would return npos
    // and replace would throw.
    body.replace(body.find("<NavMeshAgent "), 14, R"(<NavMeshAgent stoppingDistance="6" )");
    AddFile(fmt::format("Prefabs/zombies/{}.xml", kind), body);
    Open("@Group",
         fmt::format(R"(<Object name="Ra" position="4 0 12"><SnipePatrolPointInfo nextPoint="@Rb" /></Object>
      <Object name="Rb" position="8 0 12"><SnipePatrolPointInfo nextPoint="@Ra" /></Object>
      <Object name="Group" position="0 1 -10" layer="31">
        <SceneEnemySpawnTrigger><bindLevelInfo levels="0" /><infos>
          <Entry trans="@Ra" type="{}" bornAction="SNIPE_PATROL" snipePatrolInfos="@Ra, @Rb" />
        </infos></SceneEnemySpawnTrigger>
        <EnemySpawnCollider /><BoxCollider size="2 2 2" isTrigger="true" />
      </Object>)",
                     kind));
    auto& group = *FindComponent<SceneEnemySpawnTrigger>();
    ASSERT_EQ(group.Members().size(), 1u);
    Enemy& walker = *group.Members()[0];
    const auto near = [&](float x) { return std::abs(walker.Position().x - x) < 0.3f; };
    // The far end must be checked first: the walker starts at x = 4, so near(4) would hold before
    // it had moved. The beat of 4 m is shorter than the stopping distance of 6 m, so an agent that
    // kept that distance on patrol would count as arrived from the start and never set off.
    EXPECT_TRUE(StepUntil([&] { return near(8); }, 20)) << "it walks to the far end: " << Where(walker);
    EXPECT_TRUE(StepUntil([&] { return near(4); }, 20)) << "and back: " << Where(walker);
  }
}

}  // namespace
}  // namespace Kestrune
