#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/Scenes.h"
#include "game/battle/scenery/Scenery.h"
#include "game/devtools/legacy/LegacyEnemies.h"
#include "game/devtools/legacy/LegacyWeapons.h"
#include "game/devtools/legacy/ProjectileScript.h"
#include "game/devtools/legacy/SpawnPlan.h"
#include "game/devtools/legacy/TopWatching.h"
#include "game/enemies/EnemyWard.h"
#include "game/player/Player.h"
#include "game/player/weapons/FireLineScript.h"
#include "game/player/weapons/WeaponFactory.h"

namespace Kestrune {
namespace {

// The ward, with a main camera under the rig so that the guns aim from it, looking down the z axis.
constexpr std::string_view kRig = R"(<Object name="Camera"><TPSSimpleCameraScript /></Object>)";
constexpr std::string_view kRigWithCamera = R"(<Object name="Camera"><TPSSimpleCameraScript />
    <Object name="Root"><Object name="Main Camera" position="0 1 -2"><Camera /></Object></Object></Object>)";

constexpr const char* kRocket = R"(<Object name="Rocket" layer="8">
  <SphereCollider radius="0.1" isTrigger="true" />
  <Rigidbody isKinematic="true" />
  <ProjectileScript />
</Object>)";

class LegacyKindsTest : public Testing::EnemyWardTest {
 protected:
  GameScene& OpenWard() {
    UsePlainBodies();
    std::string scene = Testing::WardScene("", "");
    scene.replace(scene.find(kRig), kRig.size(), kRigWithCamera);
    AddFile("Scenes/LegacyWard.xml", scene);
    for (const char* language : {"CH", "EN"})
      AddFile(fmt::format("DataConfig/Ward_MissionDescription_{}.xml", language), "<MissionData />");
    Scenes::Load("LegacyWard");
    FindComponent<GameScript>()->DoLoadScene("LegacyWard");
    GameScene& level = Level();
    EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 4));
    return level;
  }

  // An enemy of the older kind `T` on a plain body, made and registered as a spawner would.
  template <class T>
  T& Place(Vec3 at, EnemyState* state = Enemy::IDLE_STATE) {
    GameScene& level = Level();
    Object& body = Instantiate("Prefabs/zombies/E_TSHIRT", at, Quat(1, 0, 0, 0));
    body.SetName("E_" + std::to_string(level.GetNextEnemyID()));
    auto& enemy = static_cast<T&>(level.KeepEnemy(std::make_unique<T>()));
    enemy.enemyType = EnemyType::E_TSHIRT;
    enemy.Init(body, state, 0, false, false, false);
    enemy.SetName(body.Name());
    enemy.SetTarget(level.CheckTarget(at, enemy.AttackRange()));
    level.RegisterEnemy(enemy);
    return enemy;
  }

  template <class T>
  T& Gun(WeaponType type, float range = 6) {
    weapon = WeaponFactory::GetInstance().CreateWeapon(type);
    auto* gun = dynamic_cast<T*>(weapon.get());
    EXPECT_NE(gun, nullptr);
    WeaponStats stats;
    stats.damage = 40;
    stats.bullets = 30;
    stats.magazines = 2;
    stats.range = range;
    gun->SetStats(stats);
    gun->Init(&Level(), Level().GetPlayer());
    return *gun;
  }

  std::unique_ptr<Weapon> weapon;
};

TEST_F(LegacyKindsTest, EachOlderEnemyKindRunsInALevel) {
  OpenWard();
  auto& plain = Place<Zombie_2>({2, 0, 12});
  auto& boomer = Place<Zombie_Boomer>({-4, 0, 12});
  // Bystanders that stand still and only die.
  GraveBornState still;
  auto& near = Place<Zombie_2>({-4, 0, 15}, &still);
  auto& edge = Place<Zombie_2>({1, 0, 12}, &still);
  auto& thrower = Place<Zombie_Throw>({6, 0, 12});
  auto& swat = Place<Swat>({8, 0, 12});
  auto& hunter = Place<Hunter>({10, 0, 12});
  hunter.lookAroundStartTime = Time::Now();
  hunter.SetState(&Hunter::LOOKAROUND_STATE(), true);
  StepFor(1);
  for (Enemy* enemy : std::initializer_list<Enemy*>{&plain, &boomer, &thrower, &swat, &hunter})
    EXPECT_FALSE(enemy->IsDead());

  // The hunter gives up looking around after two seconds and gives chase; it never leaps.
  EXPECT_TRUE(hunter.IsInState(&Hunter::LOOKAROUND_STATE()));
  StepFor(1.2f);
  EXPECT_FALSE(hunter.IsInState(&Hunter::LOOKAROUND_STATE()));
  EXPECT_FALSE(hunter.IsDead());
  // Half a second into a rush, on the ground, a jump ends in a strike.
  ASSERT_LE(hunter.Position().y, 0.2f);
  hunter.lastRushingTime = Time::Now() - 0.6f;
  hunter.Jump(::Testing::kFrame);
  EXPECT_EQ(hunter.strikes, 1);
  EXPECT_TRUE(hunter.JumpEnded());

  boomer.GetTransform()->SetPosition({-4, 0, 12});
  // The blast kills the boomer and whatever is nearer than five units; at five units an enemy survives.
  boomer.CheckHit();
  Step();
  EXPECT_TRUE(boomer.IsDead());
  EXPECT_TRUE(near.IsDead());
  EXPECT_FALSE(edge.IsDead());

  // The thrower first only loses its jerrican; outside that mode it dies as any other.
  EXPECT_TRUE(thrower.isSpecial);
  thrower.OnDead();
  EXPECT_FALSE(thrower.isSpecial);

  swat.RandomRunAnimation();
  EXPECT_EQ(swat.runAnimationName, "Run");

  StepFor(1);
}

TEST_F(LegacyKindsTest, TheOlderStatesMoveOnAsTheirEnemiesAllow) {
  OpenWard();
  PathEndState pathEnd({"LookLeft", "LookRight"}, {1, 1});
  auto& walker = Place<Zombie_2>({0, 0, 14}, &pathEnd);
  StepFor(0.5f);
  // The older enemies never report the end of a path animation, so the state holds.
  EXPECT_TRUE(walker.IsInState(&pathEnd));
  EXPECT_EQ(pathEnd.aniIndex, 0);
  walker.hp = 0;
  Step();
  EXPECT_TRUE(walker.IsDead());

  StopState stop;
  auto& stopped = Place<Zombie_2>({2, 0, 14}, &stop);
  stopped.hp = 0;
  StepFor(0.2f);
  EXPECT_TRUE(stopped.IsInState(&stop));
}

TEST_F(LegacyKindsTest, EachOlderGunFiresInALevel) {
  OpenWard();
  StopState stop;
  auto& target = Place<Zombie_2>({0.6f, 0, 3}, &stop);
  target.hp = 1000;
  // Lifted off the walkable floor into the camera's line, and struck where the older guns aim: the
  // enemies' layer.
  target.GetTransform()->Require<NavMeshAgent>().SetEnabled(false);
  target.GetTransform()->SetPosition({0.6f, 1, 3});
  target.GetTransform()->SetLayerRecursively(9);
  StepFor(0.2f);
  const float full = target.HP();

  auto& saw = Gun<Saw>(WeaponType::Saw);
  EXPECT_TRUE(saw.HaveBullets());
  saw.Fire(::Testing::kFrame);
  EXPECT_EQ(target.HP(), full);

  auto& machineGun = Gun<MachineGun>(WeaponType::MachineGun);
  const int rounds = machineGun.BulletCount();
  machineGun.Fire(::Testing::kFrame);
  EXPECT_LT(target.HP(), full);
  EXPECT_EQ(machineGun.BulletCount(), rounds - 1);
  machineGun.FireUpdate(::Testing::kFrame);
  EXPECT_LE(std::abs(machineGun.deflection.x), machineGun.maxDeflection);

  auto& laser = Gun<LaserGun>(WeaponType::LaserGun);
  laser.Fire(::Testing::kFrame);
  laser.StopFire();

  const float beforeRocket = target.HP();
  AddFile("Prefabs/Tests/Rocket.xml", kRocket);
  // Its blast reaches as far as the gun's range.
  auto& launcher = Gun<RocketLauncher>(WeaponType::RocketLauncher, 10);
  launcher.projectile = &LoadTemplate("Prefabs/Tests/Rocket");
  launcher.rocketFlySpeed = 20;
  launcher.Fire(::Testing::kFrame);
  ASSERT_TRUE(launcher.lastRocket);
  ASSERT_NE(launcher.lastRocket->Get<ProjectileScript>(), nullptr);
  EXPECT_GT(launcher.lastRocket->Get<ProjectileScript>()->flySpeed, 0);
  EXPECT_EQ(launcher.BulletCount(), 29);
  // Its life counts from its launch, so it flies until it strikes.
  ASSERT_TRUE(StepUntil([&] { return !launcher.lastRocket; }, 2));
  EXPECT_LT(target.HP(), beforeRocket);
}

// The copies of a pool that are out.
std::vector<Object*> OutOf(const ObjectPool& pool) {
  std::vector<Object*> out;
  if (Object* folder = pool.Folder())
    for (Object* copy : folder->Children())
      if (copy->IsActive()) out.push_back(copy);
  return out;
}

TEST_F(LegacyKindsTest, TheMachineGunFansFireLinesAtWhatIsFarAndNotAtWhatIsNear) {
  GameScene& level = OpenWard();
  StopState stop;
  auto& target = Place<Zombie_2>({0.6f, 0, 6}, &stop);
  target.hp = 1000;
  target.GetTransform()->Require<NavMeshAgent>().SetEnabled(false);
  // Lifted well into the camera's line, which sways a little as the rig settles.
  target.GetTransform()->SetPosition({0.6f, 1.4f, 6});
  target.GetTransform()->SetLayerRecursively(9);
  StepFor(0.2f);
  // In range, so every round lands whatever the gun's accuracy.
  auto& gun = Gun<MachineGun>(WeaponType::MachineGun, 10);
  ASSERT_EQ(gun.firelineObjectPool.Count(), MachineGun::kFireLines);
  level.GetPlayer()->powerBuff = 2;
  const float full = target.HP();
  gun.Fire(::Testing::kFrame);
  // The older damage factor doubles the blow.
  EXPECT_FLOAT_EQ(full - target.HP(), 80);
  const auto lines = OutOf(gun.firelineObjectPool);
  ASSERT_EQ(lines.size(), 5u);
  for (Object* line : lines) {
    const auto& tracer = line->Require<FireLineScript>();
    EXPECT_NEAR(tracer.endPos.z, 6, 0.6f);
    // Turned about, so that each streak trails back towards the gun.
    EXPECT_LT(glm::dot(line->Forward(), tracer.endPos - line->Position()), 0);
  }
  EXPECT_EQ(OutOf(gun.bulletsObjectPool).size(), 1u) << gun.bulletsObjectPool.Count();
  // Each tracer flies on towards the hit, and the pool takes them all back within half a second.
  const Vec3 before = lines[2]->Position();
  StepFor(0.1f);
  EXPECT_GT(glm::length(lines[2]->Position() - before), 1);
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    gun.DoLogic(::Testing::kFrame);
  }
  EXPECT_TRUE(OutOf(gun.firelineObjectPool).empty());

  // Beyond the gun's reach a round lands only when the accuracy beats the draw.
  MachineGun& shortGun = Gun<MachineGun>(WeaponType::MachineGun, 5);
  const float beyond = target.HP();
  for (int shot = 0; shot < 5; ++shot) shortGun.Fire(::Testing::kFrame);
  EXPECT_EQ(target.HP(), beyond);
  shortGun.accuracy = 100;
  shortGun.Fire(::Testing::kFrame);
  EXPECT_LT(target.HP(), beyond);

  // Struck two units or less ahead of the player: no lines, though the round still lands.
  Object& body = *level.GetPlayer()->GetTransform();
  target.GetTransform()->SetPosition(body.TransformPoint({0.6f, 0, 1.5f}) + Vec3{0, 1, 0});
  StepFor(0.1f);
  const float near = target.HP();
  MachineGun& nearGun = Gun<MachineGun>(WeaponType::MachineGun, 10);
  nearGun.Fire(::Testing::kFrame);
  EXPECT_LT(target.HP(), near);
  EXPECT_TRUE(OutOf(nearGun.firelineObjectPool).empty());
}

constexpr const char* kShot = R"(<Object name="Shot" layer="8">
  <BoxCollider size="0.6 0.6 0.6" isTrigger="true" />
  <Rigidbody isKinematic="true" />
  <ProjectileScript life="100" damage="4" />
</Object>)";

TEST_F(LegacyKindsTest, TheBeamBurnsWhatItTouchesAndSpitOnlyLooksForTheFloor) {
  GameScene& level = OpenWard();
  StopState stop;
  auto& target = Place<Zombie_2>({0.6f, 0, 6}, &stop);
  target.hp = 1000;
  target.GetTransform()->Require<NavMeshAgent>().SetEnabled(false);
  target.GetTransform()->SetLayerRecursively(9);
  Object& box =
      Make(R"(<Object name="Box" position="-3 1 6" layer="19"><BoxCollider /><WoodBoxScript /></Object>)");
  AddFile("Prefabs/Tests/Shot.xml", kShot);
  AddFile("Prefabs/Tests/Burn.xml", R"(<Object name="Burn" />)");
  StepFor(0.2f);
  auto shoot = [&](WeaponType type, Vec3 at) -> ProjectileScript& {
    Object& shot = Instantiate(LoadTemplate("Prefabs/Tests/Shot"), at, Quat{1, 0, 0, 0});
    auto& script = shot.Require<ProjectileScript>();
    script.gunType = type;
    script.gameScene = &level;
    script.laserHitObject = &LoadTemplate("Prefabs/Tests/Burn");
    return script;
  };
  const Vec3 chest = target.Position() + Vec3{0, 1, 0};

  // The beam burns an enemy once as it meets it, and no more while the gun in hand is not a beam gun.
  float before = target.HP();
  ProjectileScript& beam = shoot(WeaponType::LaserGun, chest);
  StepFor(0.3f);
  EXPECT_FLOAT_EQ(before - target.HP(), 4);
  EXPECT_EQ(FindObject("Burn"), nullptr);
  // With the beam gun in hand it goes on burning at the gun's rate, a mark left at each burn.
  auto laser = WeaponFactory::GetInstance().CreateWeapon(WeaponType::LaserGun);
  Weapon& inHand = *laser;
  level.GetPlayer()->AddWeapon(std::move(laser));
  inHand.Init(&level, level.GetPlayer());
  level.GetPlayer()->ChangeWeapon(inHand);
  before = target.HP();
  StepFor(0.3f);
  EXPECT_GE(before - target.HP(), 8);
  EXPECT_NE(FindObject("Burn"), nullptr);
  beam.Owner().Destroy();

  // It wears down a wooden box it meets.
  shoot(WeaponType::LaserGun, box.Position());
  StepFor(0.1f);
  EXPECT_FLOAT_EQ(box.Require<WoodBoxScript>().hp, 6);

  // Spit harms neither, and is still there.
  before = target.HP();
  ProjectileScript& spitOnEnemy = shoot(WeaponType::NurseSaliva, chest);
  ProjectileScript& spitOnBox = shoot(WeaponType::NurseSaliva, box.Position());
  StepFor(0.1f);
  EXPECT_FLOAT_EQ(target.HP(), before);
  EXPECT_FLOAT_EQ(box.Require<WoodBoxScript>().hp, 6);
  EXPECT_TRUE(spitOnEnemy.Owner().IsActive());
  EXPECT_TRUE(spitOnBox.Owner().IsActive());
}

TEST_F(LegacyKindsTest, TheViewFromAboveHoldsStillAndItsStickPinsFingersToTheRim) {
  GameScene& level = OpenWard();
  Player& player = *level.GetPlayer();
  Object& body = *player.GetTransform();
  auto& overhead = Make(R"(<Object name="Overhead" position="0 12 -3"><TopWatchingCameraScript /></Object>)")
                       .Require<TopWatchingCameraScript>();
  overhead.Init(nullptr);
  EXPECT_EQ(overhead.GetCameraType(), CameraType::TopWatchingCamera);
  EXPECT_EQ(overhead.moveTo, body.TransformPoint(overhead.cameraDistanceFromPlayer));
  EXPECT_EQ(overhead.absoluteDistanceFromPlayer, overhead.moveTo - body.Position());
  const Vec3 toPlayer = glm::normalize(body.Position() - overhead.Owner().Position());
  EXPECT_NEAR(glm::dot(overhead.Owner().Forward(), toPlayer), 1, 1e-4f);
  // It never moves of itself.
  StepFor(0.5f);
  EXPECT_EQ(overhead.Owner().Position(), Vec3(0, 12, -3));

  TopWatchingInputController controls;
  controls.Init(&level, &player);
  controls.thumbCenterToScreen = {200, 200};
  controls.shootThumbCenterToScreen = {1000, 200};
  controls.thumbRadius = 100;
  Object& spawn = Make(R"(<Object name="OldSpawn" rotation="0 90 0" />)");
  player.respawnTrans = &spawn;
  InputInfo info;
  auto frame = [&] {
    Step();
    controls.ProcessInput(::Testing::kFrame, info);
  };
  using Input::PointerAction;
  // A finger that only went down neither steers nor fires.
  Input::QueuePointer(PointerAction::Down, 0, {250, 200});
  frame();
  EXPECT_EQ(controls.touchX, 0);
  EXPECT_EQ(controls.thumbTouchFingerId, -1);
  frame();
  EXPECT_FLOAT_EQ(controls.touchX, 0.5f);
  EXPECT_EQ(controls.thumbTouchFingerId, 0);
  // Held and slid out of the circle, it is pinned to the rim along its stronger axis.
  const std::pair<Vec2, Vec2> slides[] = {{{400, 300}, {1, 0.5f}}, {{200, -100}, {0, -1}}};
  for (const auto& [at, stick] : slides) {
    Input::QueuePointer(PointerAction::Move, 0, at);
    frame();
    EXPECT_FLOAT_EQ(controls.touchX, stick.x) << at.x << "," << at.y;
    EXPECT_FLOAT_EQ(controls.touchY, stick.y) << at.x << "," << at.y;
  }
  // Backwards on the stick is backwards in the spawn point's frame, which faces along x.
  EXPECT_NEAR(controls.moveDirection.x, -1, 1e-5f);
  EXPECT_NEAR(controls.moveDirection.z, 0, 1e-5f);
  EXPECT_LT(controls.moveDirection.y, 0);

  // A third finger is not read, even on the fire circle; a second one there fires.
  Input::QueuePointer(PointerAction::Down, 1, {300, 600});
  Input::QueuePointer(PointerAction::Down, 2, {1000, 210});
  frame();
  frame();
  EXPECT_EQ(controls.shootingTouchFingerId, -1);
  Input::QueuePointer(PointerAction::Up, 1, {300, 600});
  frame();
  frame();
  EXPECT_EQ(controls.shootingTouchFingerId, 2);
  EXPECT_EQ(controls.lastShootTouch, Vec2(1000, 210));
  // Lifting a finger lets go of what it held.
  Input::QueuePointer(PointerAction::Up, 0, {200, -100});
  Input::QueuePointer(PointerAction::Up, 2, {1000, 210});
  frame();
  EXPECT_EQ(controls.thumbTouchFingerId, -1);
  EXPECT_EQ(controls.shootingTouchFingerId, -1);
}

TEST_F(LegacyKindsTest, TheArenaMarksWhereEachEnemyLastHeaded) {
  OpenWard();
  StopState stop;
  auto& headed = Place<Zombie_Boomer>({2, 0, 12}, &stop);
  Place<Zombie_Boomer>({-2, 0, 12}, &stop);
  headed.lastTarget = {1, 0, 9};
  Make("<Object><ArenaTriggerFromConfigScript /></Object>");
  const Color blue{0, 0, 1, 1};
  Gizmos::Show(true);
  Step();
  // One sphere of radius 0.3 about the point; the enemy that never headed anywhere has none.
  int marks = 0;
  for (const Gizmos::Segment& segment : Gizmos::Queued()) {
    if (segment.color != blue) continue;
    ++marks;
    EXPECT_NEAR(glm::length(segment.from - headed.lastTarget), 0.3f, 1e-4f);
  }
  EXPECT_GT(marks, 0);
  headed.lastTarget = Vec3{0};
  Step();
  EXPECT_TRUE(Gizmos::Queued().empty());
  Gizmos::Show(false);
}

}  // namespace
}  // namespace Kestrune
