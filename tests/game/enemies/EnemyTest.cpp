#include <map>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/NormalEnemy.h"
#include "support/RunTest.h"

namespace Kestrune {
namespace {

// A level that keeps a registry and counts what enemies report, always playing.
class CountingLevel : public EnemyLevel {
 public:
  bool IsPlaying() const override { return playing; }
  bool IsPlayingOrWaitForEnd() const override { return playing; }
  bool IsWaitForEnd() const override { return false; }
  bool IsSnipeMode() const override { return false; }
  bool IsInBulletTime() const override { return false; }
  EnemyTarget* CheckTarget(Vec3, float) const override { return nullptr; }
  float FightPowerRatio() const override { return 1; }
  Object* PlayerObject() const override { return nullptr; }
  void HitPlayer(float, bool, AttackType) override {}
  Object* LevelCamera() const override { return nullptr; }
  int GetNextEnemyID() override { return ++lastID; }
  void RegisterEnemy(Enemy& enemy) override { registry[enemy.Name()] = &enemy; }
  void UnregisterEnemy(Enemy& enemy) override {
    auto found = registry.find(enemy.Name());
    if (found != registry.end() && found->second == &enemy) registry.erase(found);
  }
  Enemy* GetEnemyByID(const std::string& name) const override {
    auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second;
  }
  AsyncPool* GetEnemyPool(EnemyType) const override { return nullptr; }
  void CreateSceneSpawnedEnemy(Enemy&) override {}
  void DeleteSceneSpawnedEnemy(Enemy&) override {}
  void DoKillEnemy(EnemyType, WeaponType, bool headShot, bool) override {
    ++kills;
    headShots += headShot;
  }
  void DoDropItem(EnemyProbability, Vec3) override { ++drops; }
  void ShowHitBlood(Vec3, Quat) override {}
  Object* GetLimbs(int) override { return nullptr; }
  void SetUIDisplayEvnt(UIDisplayEvnt, std::span<const float>) override {}
  void ShakeMainCamera(CameraShakeType) override {}
  void DoCheckEnemyEnough2Mission() override {}
  void CheckEnemyEscapedOrReachPathEnd() override {}

  bool playing = true;
  int lastID = 0;
  int kills = 0, headShots = 0, drops = 0;
  std::map<std::string, Enemy*> registry;
};

// A body with the eleven hit bones, each with a collider and a piece of mesh, and no clips.
constexpr const char* kBody = R"(<Object name="E_TSHIRT" layer="9">
  <NavMeshAgent speed="0.5" />
  <EnemyAttr bones="@Pelvis, @LeftHips, @LeftKnee, @RightHips, @RightKnee, @LeftArm, @LeftElbow, @RightArm, @RightElbow, @MiddleSpine, @Head"
             boneNames="Pelvis, LeftHips, LeftKnee, RightHips, RightKnee, LeftArm, LeftElbow, RightArm, RightElbow, MiddleSpine, Head"
             meshs="@Pelvis, @LeftHips, @LeftKnee, @RightHips, @RightKnee, @LeftArm, @LeftElbow, @RightArm, @RightElbow, @MiddleSpine, @Head" />
  <Object name="Pelvis"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="LeftHips"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="LeftKnee"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="RightHips"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="RightKnee"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="LeftArm"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="LeftElbow"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="RightArm"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="RightElbow"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="MiddleSpine"><BoxCollider /><SkinnedMeshRenderer /></Object>
  <Object name="Head"><BoxCollider /><SkinnedMeshRenderer /></Object>
</Object>)";

class EnemyTest : public Testing::RunTest {
 protected:
  EnemyTest() {
    AddFile("Prefabs/zombies/E_TSHIRT.xml", kBody);
    Restart();
    EnemyLevel::SetCurrent(&level);
  }
  ~EnemyTest() override { EnemyLevel::SetCurrent(nullptr); }

  Enemy& Spawn(Object& body, EnemyState* state) {
    auto& enemy = *enemies.emplace_back(MakeEnemy(EnemyType::E_TSHIRT));
    enemy.enemyType = EnemyType::E_TSHIRT;
    enemy.Init(body, state, 0, false, false, false);
    enemy.SetName("E_" + std::to_string(level.GetNextEnemyID()));
    enemy.SetDieCallBack([this](const std::string&) { ++deaths; });
    level.RegisterEnemy(enemy);
    return enemy;
  }

  CountingLevel level;
  std::vector<std::unique_ptr<Enemy>> enemies;
  int deaths = 0;
};

TEST(EnemySpawnTypeTest, RandomCodesResolveToTheirKindsAndVariants) {
  for (int i = 0; i < 200; ++i) {
    auto elite = GetSpawnType(EnemyType::ELITE_RANDOM);
    ASSERT_TRUE(elite);
    EXPECT_LE(static_cast<int>(elite->eType), 2);
    EXPECT_NE(elite->isArmored, elite->isArmed);
    EXPECT_FALSE(elite->isRedEye);

    auto redEye = GetSpawnType(EnemyType::REDEYE_RANDOM);
    ASSERT_TRUE(redEye);
    EXPECT_TRUE(redEye->isRedEye);
    EXPECT_LE(static_cast<int>(redEye->eType), redEye->isArmored || redEye->isArmed ? 2 : 8);

    auto fat = GetSpawnType(EnemyType::E_FAT_ARMOR);
    EXPECT_TRUE(fat->eType == EnemyType::E_FAT1 || fat->eType == EnemyType::E_FAT2);
  }
  EXPECT_EQ(GetSpawnType(EnemyType::E_SPITTER)->eType, EnemyType::E_SPITTER);
  EXPECT_FALSE(GetSpawnType(static_cast<EnemyType>(40)));
  EXPECT_FALSE(GetSpawnType(EnemyType::E_NONE));
  EXPECT_EQ(GetEnemyTypeByName("E_WOMAN3"), EnemyType::E_WOMAN3);
  EXPECT_EQ(GetEnemyTypeByName("E_NOBODY"), EnemyType::E_NONE);
}

TEST_F(EnemyTest, HitCollidersAnswerToTheEnemyWhileItLivesAndToThemselvesAfter) {
  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT");
  Enemy& enemy = Spawn(body, Enemy::IDLE_STATE);
  EXPECT_EQ(body.Find("E_1|Head"), enemy.Attr()->bones[10].Get());
  EXPECT_EQ(body.Find("E_1|Pelvis"), enemy.Attr()->bones[0].Get());

  enemy.OnHit(DamageProperty(enemy.MaxHp()), WeaponType::AssaultRifle, Bone::Head);
  Step();
  enemy.DoLogic(Testing::kFrame);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_NE(body.Find("Head"), nullptr);
  EXPECT_EQ(level.headShots, 1);
  TakeErrors();  // no dead body template in this run
}

TEST_F(EnemyTest, DeathIsReportedOnceHoweverItComesAbout) {
  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT");
  Enemy& enemy = Spawn(body, Enemy::IDLE_STATE);
  enemy.OnHit(DamageProperty(enemy.MaxHp() / 2), WeaponType::AssaultRifle, Bone::MiddleSpine);
  enemy.OnHit(DamageProperty(enemy.MaxHp()), WeaponType::AssaultRifle, Bone::MiddleSpine);
  enemy.OnHit(DamageProperty(enemy.MaxHp()), WeaponType::AssaultRifle, Bone::MiddleSpine);
  enemy.DoLogic(Testing::kFrame);
  enemy.DoLogic(Testing::kFrame);
  // A late event or a kept corpse removed afterwards changes nothing.
  enemy.SetState(Enemy::CATCHING_STATE, true);
  enemy.RemoveImmediatelyWithCallBack();
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(level.kills, 1);
  EXPECT_EQ(level.drops, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(level.GetEnemyByID("E_1"), nullptr);
  TakeErrors();
}

TEST_F(EnemyTest, ASleeperKilledWithoutATellingHitStillDies) {
  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT");
  Enemy& enemy = Spawn(body, Enemy::WAIT_STATE);
  enemy.hp = 0;
  enemy.DoLogic(Testing::kFrame);
  EXPECT_TRUE(enemy.IsDead());
  EXPECT_EQ(level.kills, 1);
  TakeErrors();
}

TEST_F(EnemyTest, AHurtEnemyGetsItsAgentSpeedBackWhenItChasesAgain) {
  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT");
  Enemy& enemy = Spawn(body, Enemy::IDLE_STATE);
  enemy.OnHit(DamageProperty(1), WeaponType::AssaultRifle, Bone::LeftArm);
  ASSERT_TRUE(enemy.IsInState(Enemy::GOTHIT_STATE));
  EXPECT_EQ(enemy.Nav()->speed, 0);
  enemy.SetAnimationEnd(E_ANIMATION::HURT);
  enemy.DoLogic(Testing::kFrame);
  enemy.SetState(Enemy::CATCHING_STATE, true);
  EXPECT_FLOAT_EQ(enemy.Nav()->speed, 0.5f);
}

TEST_F(EnemyTest, APooledBodyComesBackWholeAfterACrushingDeath) {
  Object& body = Instantiate("Prefabs/zombies/E_TSHIRT");
  Enemy& first = Spawn(body, Enemy::IDLE_STATE);
  first.Freeze();
  first.OnHit(DamageProperty(first.MaxHp(), 0, Vec3(0), true), WeaponType::GrenadeRifle, Bone::Pelvis);
  first.DoLogic(Testing::kFrame);
  ASSERT_TRUE(first.IsDead());
  ASSERT_FALSE(body.IsActiveSelf());
  EXPECT_FALSE(first.Attr()->bones[10]->IsActiveSelf());

  body.SetActive(true);
  Enemy& second = Spawn(body, Enemy::IDLE_STATE);
  for (const Ref<Object>& bone : second.Attr()->bones) {
    EXPECT_TRUE(bone->IsActiveSelf()) << bone->Name();
    EXPECT_TRUE(bone->Get<Collider>()->IsEnabled()) << bone->Name();
  }
  for (const Ref<SkinnedMeshRenderer>& mesh : second.Attr()->meshs) EXPECT_TRUE(mesh->IsEnabled());
  EXPECT_FLOAT_EQ(second.Nav()->speed, 0.5f);
  EXPECT_FLOAT_EQ(second.NavNormalSpeed(), 0.5f);
  EXPECT_EQ(body.Find("E_2|Head"), second.Attr()->bones[10].Get());
  TakeErrors();
}

TEST_F(EnemyTest, APatrolPathRunsRoundItsPointsAndTheCentreIsSetOnce) {
  std::vector<Object*> points;
  EnemyPatrolInfo info;
  info.patrolInPath = true;
  for (int i = 0; i < 3; ++i) {
    Object& point = Object::Create("Point" + std::to_string(i));
    point.SetPosition(Vec3(static_cast<float>(i), 0, 0));
    info.patrolPath.push_back({&point, 0});
    points.push_back(&point);
  }
  info.SetPatrolCenter(Vec3(5, 0, 0));
  info.SetPatrolCenter(Vec3(9, 0, 0));
  EXPECT_EQ(info.patrolCenter, Vec3(5, 0, 0));
  std::vector<float> targets{info.patrolTarget.x};
  for (int i = 0; i < 3; ++i) {
    info.ResetPatrolRestTime();
    targets.push_back(info.patrolTarget.x);
  }
  EXPECT_EQ(targets, (std::vector<float>{1, 2, 0, 1}));
  for (Object* point : points) point->DestroyNow();
}

}  // namespace
}  // namespace Kestrune
