#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/battle/BattleFixture.h"
#include "game/player/weapons/Projectiles.h"
#include "game/player/weapons/WeaponFactory.h"
#include "game/player/weapons/WeaponKinds.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

class SnipeAndGrenadeTest : public Testing::BattleTest {
 protected:
  // A gun of `name` in the player's hands, its rounds as a row of `damage` and a magazine of 5 would give.
  Weapon& Carry(GameScene& level, std::string_view name, float damage) {
    // The ward's rig gets the camera that shots leave from.
    Object& rig = level.GetCamera()->Owner();
    if (!rig.Find("Root/Main Camera"))
      Object::Create("Main Camera", &Object::Create("Root", &rig)).Add<Camera>();
    auto made = WeaponFactory::GetInstance().CreateWeapon(name);
    made->Name = std::string(name);
    WeaponStats stats;
    stats.damage = damage;
    stats.bullets = 5;
    stats.magazines = 2;
    made->SetStats(stats);
    Weapon& gun = *made;
    level.GetPlayer()->AddWeapon(std::move(made));
    return gun;
  }

  // Puts the level's camera at `from`, looking at `at`, as a shot leaves it.
  void Aim(GameScene& level, Vec3 from, Vec3 at) {
    Object& camera = level.GetCamera()->MainCamera()->Owner();
    camera.SetPose(from, LookRotation(glm::normalize(at - from)));
  }

  std::vector<SnipeBullet*> Bullets() {
    std::vector<SnipeBullet*> flying;
    for (SnipeBullet* bullet : FindComponents<SnipeBullet>()) {
      if (bullet->IsFlying()) flying.push_back(bullet);
    }
    return flying;
  }
};

TEST_F(SnipeAndGrenadeTest, EachSniperBulletCarriesItsOwnHitsAndDeliversThemOnArrival) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  Enemy& target = Spawn({0, 0, 40});
  float full = target.HP();
  Weapon& rifle = Carry(level, "AWP", 10);
  Aim(level, {0, 1.7f, 0}, {0, 1.2f, 40});
  rifle.Fire(0, false);
  Aim(level, {0, 1.7f, 0}, {0, 1.2f, 40});
  rifle.Fire(0, false);
  auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 2u) << "one bullet per shot";
  for (SnipeBullet* bullet : bullets) {
    ASSERT_EQ(bullet->HitInfo().size(), 1u)
        << "the later shot neither empties nor doubles the earlier's list";
    EXPECT_EQ(bullet->HitInfo()[0].enemy, &target);
    EXPECT_EQ(bullet->HitInfo()[0].hitBone, Bone::MiddleSpine);
  }
  EXPECT_FLOAT_EQ(target.HP(), full) << "nothing lands before the bullet does";
  EXPECT_EQ(rifle.BulletCount(), 3);
  ASSERT_TRUE(StepUntil([&] { return Bullets().empty(); }, 3));
  EXPECT_FLOAT_EQ(target.HP(), full - 20) << "each bullet's hit lands once";
}

TEST_F(SnipeAndGrenadeTest, ABulletWhoseTargetLeftMeanwhileDeliversNothing) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  Enemy& target = Spawn({0, 0, 40});
  Weapon& rifle = Carry(level, "AWP", 10);
  Aim(level, {0, 1.7f, 0}, {0, 1.7f, 40});
  rifle.Fire(0, true);
  auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 1u);
  ASSERT_EQ(bullets[0]->HitInfo().size(), 1u);
  EXPECT_EQ(bullets[0]->HitInfo()[0].hitBone, Bone::Head);
  EXPECT_FLOAT_EQ(bullets[0]->HitInfo()[0].damage, 30) << "a special round to the head: 2 x 1.5";
  level.UnregisterEnemy(target);
  ASSERT_TRUE(StepUntil([&] { return Bullets().empty(); }, 3)) << "it arrives and goes without a fault";
}

// The round is wider than the cross. With the head sunk onto the shoulders, a cross low on the chin leaves
// the round's edge on the chest first; the part under the cross is the one struck, for the damage and for
// the head-shot mark alike.
TEST_F(SnipeAndGrenadeTest, TheHeadUnderTheCrossTakesTheHeadShotsDamage) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  Enemy& target = Spawn({0, 0, 40});
  Step(2);
  // Held still, with its head sunk until the bottom of the head's ball is just inside the top of the chest.
  level.FreezeAllEnemies();
  Object* head = target.EnemyObject()->FindDescendant(target.Name() + "|Head");
  Object* chest = target.EnemyObject()->FindDescendant(target.Name() + "|MiddleSpine");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(chest, nullptr);
  const float chestTop = chest->Require<Collider>().WorldBounds().max.y;
  head->SetPosition(head->Position() +
                    Vec3{0, chestTop - head->Require<Collider>().WorldBounds().min.y - 0.02f, 0});
  Step();
  const Vec3 chin = head->Require<Collider>().WorldBounds().Center() - Vec3{0, 0.06f, 0};
  ASSERT_GT(chin.y, chestTop) << "the cross is on the head";
  Weapon& rifle = Carry(level, "AWP", 10);
  Aim(level, {chin.x, chin.y, 0}, chin);
  rifle.Fire(0, false);
  auto bullets = Bullets();
  ASSERT_EQ(bullets.size(), 1u);
  ASSERT_EQ(bullets[0]->HitInfo().size(), 1u);
  EXPECT_EQ(bullets[0]->HitInfo()[0].hitBone, Bone::Head);
  EXPECT_FLOAT_EQ(bullets[0]->HitInfo()[0].damage, 15) << "a plain round to the head: 1.5";
}

TEST_F(SnipeAndGrenadeTest, AShellBurstsOnWhatItMeetsAndHurtsWhatStandsRoundItOnce) {
  GameScene& level = Play(LevelScene(kSpawn, kKill));
  Enemy& target = Spawn({0, 0, 6});
  float full = target.HP();
  Step(2);
  Object& shell =
      Instantiate("Prefabs/Effect/GrenadeLauncherBullet", {0, 0.9f, 5.6f}, LookRotation({0, 0, 1}));
  auto& flight = shell.Require<GrenadeLauncherBullet>();
  flight.Init(12);
  // Nine bone boxes sit on one another at the hips: the shell meets them all in one step.
  ASSERT_TRUE(StepUntil([&] { return !flight.IsFlying(); }, 1)) << "it bursts on what it meets";
  Step(3);
  EXPECT_FLOAT_EQ(target.HP(), full - 12) << "one launch, one blast";
  EXPECT_FALSE(shell.IsActiveSelf());
  (void)level;
}

}  // namespace
}  // namespace Kestrune
