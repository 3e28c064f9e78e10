#include <limits>

#include "BattleFixture.h"
#include "engine/scene/Scenes.h"
#include "game/enemies/Enemy.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

class HitEffectsTest : public Testing::BattleTest {
 protected:
  // How many copies of the level's pool `name` show now.
  static int Showing(std::string_view name) {
    Object* folder = FindObject(name);
    if (!folder) return -1;
    int shown = 0;
    for (Object* copy : folder->Children()) shown += copy->IsActiveSelf() ? 1 : 0;
    return shown;
  }
};

// A bullet that goes in draws blood, and a head shot that tears the body apart sends the head flying.
TEST_F(HitEffectsTest, AHitBleedsAndATearingHeadShotThrowsTheHead) {
  GameScene& level = PlayCheckpoint(1);
  const Vec3 ahead = level.GetPlayer()->GetTransform()->Position() + Vec3{0, 0, 3};
  Enemy& zombie = Spawn(ahead);
  ASSERT_EQ(Showing("HitBlood"), 0);
  zombie.OnHit(DamageProperty(1), WeaponType::AssaultRifle, zombie.Position() + Vec3{0, 1.2f, 0},
               Bone::MiddleSpine);
  EXPECT_EQ(Showing("HitBlood"), 1);

  ASSERT_EQ(Showing("limbsHead"), 0);
  zombie.OnHit(DamageProperty(std::numeric_limits<float>::infinity(), 10, {0, 0, 1}, true),
               WeaponType::ShotGun, zombie.Position() + Vec3{0, 1.7f, 0}, Bone::Head);
  Step();
  EXPECT_TRUE(zombie.IsDead());
  EXPECT_EQ(Showing("limbsHead"), 1);
}

}  // namespace
}  // namespace Kestrune
