/*
 * Sets off oil drums and fires a mounted cannon in small scenes built from XML strings, then reads
 * the health of whoever stood near. The drum tests call OnHit on a drum directly and compare
 * distances with losses. The cannon tests first wait for the level to enter Cannon mode, because
 * the gun is fetched from its CannonCreater after that, and then fire through the level's control
 * or straight through DoFire.
 */
#include "BattleFixture.h"
#include "game/battle/BreakAble.h"
#include "game/battle/Cannon.h"
#include "game/battle/DropItemManager.h"
#include "game/battle/missions/SceneNPC.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

// The tests spawn at most three enemies of their own, so those deaths cannot reach the target of
// five and finish the mission early.
const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

// Two drums within blast reach of each other and a third out of it.
const std::string kDrums = R"(
  <Object name="DrumA" base="Prefabs/Props/OilDrum" position="10 0 0" />
  <Object name="DrumB" base="Prefabs/Props/OilDrum" position="12 0 0" />
  <Object name="DrumC" base="Prefabs/Props/OilDrum" position="20 0 0" />)";

class DrumsAndCannonTest : public Testing::BattleTest {};

TEST_F(DrumsAndCannonTest, DrumsChainAndEachBlastHurtsWhatStandsRoundIt) {
  GameScene& level = Play(LevelScene(kSpawn, kKill, kDrums));
  // About 1.4 from DrumA but 3.2 from DrumB, so it must lose 0.8 of its health once, not twice.
  // The next enemy is 2.5 from DrumB and 4.5 from DrumA, so its loss proves the chain.
  Enemy& nearA = Spawn({9, 0, 1});
  Enemy& nearB = Spawn({14.5f, 0, 0});
  Enemy& farAway = Spawn({17, 0, 3});
  float full = farAway.HP();
  Step(2);
  OilDrum* a = FindObject("DrumA")->Get<OilDrum>();
  OilDrum* c = FindObject("DrumC")->Get<OilDrum>();
  a->OnHit(DamageProperty(1), WeaponType::AssaultRifle, Vec3{0}, Bone::None);
  // One hit already sets a drum off, as the next test shows, so this one strikes a drum that has
  // blown up. It must not cause a second blast on nearA.
  a->OnHit(DamageProperty(1), WeaponType::AssaultRifle, Vec3{0}, Bone::None);
  Step();
  EXPECT_FALSE(FindObject("DrumA"));
  EXPECT_FALSE(FindObject("DrumB")) << "the blast sets off the drum next to it";
  EXPECT_TRUE(FindObject("DrumC"));
  EXPECT_FALSE(c->Exploded());
  EXPECT_FLOAT_EQ(nearA.HP(), full * (1 - 0.8f));
  EXPECT_FLOAT_EQ(nearB.HP(), full * (1 - 0.8f)) << "only the second drum reaches it";
  EXPECT_FLOAT_EQ(farAway.HP(), full);
  EXPECT_FLOAT_EQ(level.GetPlayer()->Hp(), Player::kBaseHp) << "the player stands well away";
}

TEST_F(DrumsAndCannonTest, ABlastSparesThePlayerAtItsEdgeAndHurtsOneInside) {
  GameScene& level = Play(LevelScene(kSpawn, kKill, R"(
  <Object name="Edge" base="Prefabs/Props/OilDrum" position="3 0 0" />
  <Object name="Inside" base="Prefabs/Props/OilDrum" position="0 0 -8" />)"));
  Step(2);
  FindObject("Edge")->Get<OilDrum>()->OnHit(DamageProperty(1), WeaponType::HandGun, Vec3{0}, Bone::None);
  EXPECT_FLOAT_EQ(level.GetPlayer()->Hp(), Player::kBaseHp);
  level.GetPlayer()->WrapToPosition({0, 0, -6}, Quat{1, 0, 0, 0});
  // The player now stands 2 from this drum with full health, and loses a fifth where an enemy
  // loses four fifths. No step follows, so the harm must be done inside OnHit.
  FindObject("Inside")->Get<OilDrum>()->OnHit(DamageProperty(1), WeaponType::HandGun, Vec3{0}, Bone::None);
  EXPECT_FLOAT_EQ(level.GetPlayer()->Hp(), Player::kBaseHp * 0.8f);
}

// A character to guard at the cannon, and the cannon facing down the ward, in the level's group.
const std::string kGuard = R"(
  <Object name="Guard">
    <NPCCreater npcPrefabName="Survivor" startState="IDLE"><bindLevelInfo levels="0" /></NPCCreater>
  </Object>
  <Object name="Wall" position="0 1 40" layer="11"><BoxCollider size="20 6 1" /></Object>)";
// startX of 50 lies beyond the upper limit of 20, so the start pitch has to come out as 20.
const std::string kCannon = R"(
  <Object name="Emplacement" position="0 0 2">
    <CannonCreater controllCannon="true" npcCreater="@Guard" minXAxisValue="-20" maxXAxisValue="20"
                   minYAxisValue="-45" maxYAxisValue="45" startX="50" startY="0">
      <bindLevelInfo levels="0" />
    </CannonCreater>
  </Object>)";

TEST_F(DrumsAndCannonTest, TheCannonIsMannedSpinsUpFiresAndKills) {
  GameScene& level = Play(LevelScene(kSpawn, kKill, kGuard, "@Guard", kCannon));
  ASSERT_TRUE(StepUntil([&] { return level.PlayingMode() == GamePlayingMode::Cannon; }, 4));
  Cannon* cannon = FindObject("Emplacement")->Get<CannonCreater>()->GetCannon();
  ASSERT_NE(cannon, nullptr);
  ASSERT_NE(cannon->BindNPC(), nullptr);
  EXPECT_EQ(level.OverrideTarget(), static_cast<EnemyTarget*>(cannon->BindNPC()))
      << "the character was bound before the cannon was manned";
  EXPECT_FLOAT_EQ(cannon->xAxisValue, 20) << "the start pitch keeps within the limits";
  // This replaces the limited pitch, so it has to follow the check above. The target spawned below
  // stands 12 straight ahead of the emplacement.
  cannon->SetStartRotate(0, 0);
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 4));

  Enemy& target = Spawn({0, 0, 14});
  level.DoControlCannonShoot(true);
  StepFor(0.5f);
  EXPECT_EQ(cannon->ShotsFired(), 0) << "the barrels are still winding up";
  ASSERT_TRUE(StepUntil([&] { return target.IsDead(); }, 6)) << "hp " << target.HP();

  level.DoControlCannonShoot(false);
  // Counted at the moment of release, so the difference below holds just the rounds fired while
  // the barrels run down.
  int fired = cannon->ShotsFired();
  StepFor(2);
  EXPECT_LT(cannon->AniSpeed(), 0.95f);
  EXPECT_LT(cannon->ShotsFired() - fired, 5) << "it fires on only while the spin stays up";

  // Drops in a cannon level are collected by themselves and bring no ammunition or blood.
  for (int i = 0; i < 200; ++i) {
    for (DropItemType item : DropItemManager::Instance()->GetDropItem(EnemyProbability::ELITE)) {
      ASSERT_NE(item, DropItemType::BULLET);
      ASSERT_NE(item, DropItemType::BLOOD);
    }
  }
  TakeErrors();
}

TEST_F(DrumsAndCannonTest, ACannonRoundIntoAWallStrikesSparksAndHurtsNoOne) {
  GameScene& level = Play(LevelScene(kSpawn, kKill, kGuard, "@Guard", kCannon));
  ASSERT_TRUE(StepUntil([&] { return level.PlayingMode() == GamePlayingMode::Cannon; }, 4));
  Cannon* cannon = FindObject("Emplacement")->Get<CannonCreater>()->GetCannon();
  cannon->SetStartRotate(0, 0);
  // The wall spans x from -10 to 10, and this enemy at 15 stands clear of the line of fire.
  Enemy& aside = Spawn({15, 0, 14});
  // Calling DoFire directly goes round the trigger and the wind-up. No step follows, so the sparks
  // must exist as soon as the calls return.
  for (int i = 0; i < 20; ++i) cannon->DoFire();
  EXPECT_FLOAT_EQ(aside.HP(), aside.MaxHp());
  EXPECT_TRUE(FindObject("CannonSparks")) << "the pool of sparks is in use";
  TakeErrors();
}

}  // namespace
}  // namespace Kestrune
