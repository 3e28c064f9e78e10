#include <algorithm>
#include <cmath>
#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BattleFixture.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySceneParts.h"
#include "game/foundation/ResourceConfigScript.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

using EnemySceneTest = Testing::BattleTest;

// A focus sensor switched on in the first level draws every zombie onto itself, waking the one that slept,
// and offers itself again to one that comes later; switched off, they all turn back to the player.
TEST_F(EnemySceneTest, AFocusSensorDrawsEveryEnemyWhileItIsOn) {
  GameScene& level = PlayCheckpoint(1);
  Player& player = *level.GetPlayer();
  const Vec3 at = player.GetTransform()->Position();
  Enemy& near = Spawn(at + Vec3(0, 0, 6));
  Enemy& sleeper = Spawn(at + Vec3(1.2f, 0, 9));
  sleeper.SetState(Enemy::WAIT_STATE, true);
  StepFor(0.2f);
  ASSERT_EQ(near.Target(), &player);

  Object& point = Object::Create("Sensor");
  point.SetPosition(at + Vec3(0, 0, 20));
  point.SetActive(false);
  auto& sensor = point.Add<EnemyFocusSensor>();
  point.SetActive(true);
  Step();
  EXPECT_EQ(near.Target(), &sensor);
  EXPECT_EQ(sleeper.Target(), &sensor);
  EXPECT_FALSE(sleeper.IsInState(Enemy::WAIT_STATE)) << "the sleeper woke";

  Enemy& late = Spawn(at + Vec3(-1.2f, 0, 7));
  StepFor(0.2f);
  EXPECT_EQ(late.Target(), &player) << "not before the next offer";
  StepFor(0.4f);
  EXPECT_EQ(late.Target(), &sensor) << "offered again within half a second";

  point.SetActive(false);
  Step();
  for (Enemy* enemy : {&near, &sleeper, &late}) EXPECT_EQ(enemy->Target(), &player);
  EXPECT_TRUE(TakeErrors().empty());
}

// The second bomber's burst throws seven scraps out along seven ways spread evenly round the vertical, a
// metre a second, and takes them away with it.
TEST_F(EnemySceneTest, ABurstBodysScrapsSpreadEvenlyAndAreGone) {
  GameScene& level = PlayCheckpoint(1);
  const Vec3 at = level.GetPlayer()->GetTransform()->Position() + Vec3(0, 0, 4);
  Object& burst = Instantiate(ResourceConfigScript::Instance()->Bomber2Explod(), at, Quat(1, 0, 0, 0));
  const Ref<Object> kept(&burst);
  auto& gibs = burst.Find("Gibs")->Require<BodyExplodeScript>();
  Step();
  ASSERT_EQ(gibs.trans.size(), 7u);
  std::set<int> headings;
  for (Vec3 d : gibs.dir) {
    EXPECT_NEAR(d.y, 0, 1e-4f);
    EXPECT_NEAR(glm::length(d), 1, 1e-4f);
    headings.insert(static_cast<int>(std::lround(glm::degrees(std::atan2(d.x, d.z)) + 360)) % 360);
  }
  ASSERT_EQ(headings.size(), 7u);
  std::vector<int> sorted(headings.begin(), headings.end());
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_NEAR(sorted[i] - sorted[i - 1], 51.4, 1.1);
  EXPECT_NEAR(Length(gibs.Owner().Forward() - Vec3(0, 0, 1)), 0, 1e-4f) << "it ends as it began";

  std::vector<Vec3> before;
  for (const auto& piece : gibs.trans) before.push_back(piece->Position());
  StepFor(1);
  // The first is the scraps' own root, which carries the rest along its way.
  EXPECT_NEAR(Distance(gibs.trans[0]->Position(), before[0]), 1, 0.05f);
  for (size_t i = 1; i < gibs.trans.size(); ++i) {
    const Vec3 moved = gibs.trans[i]->Position() - before[i];
    EXPECT_NEAR(glm::length(moved - (gibs.dir[0] + gibs.dir[i])), 0, 0.06f) << "scrap " << i;
  }
  StepFor(3);
  EXPECT_FALSE(kept) << "the burst removes itself, scraps and all";
  EXPECT_TRUE(TakeErrors().empty());
}

// A loose body part in the survivor's way is knocked along the way the survivor walks, at two metres a
// second, from the first touch; a loose thing of another name is only shouldered aside by the body.
TEST_F(EnemySceneTest, TheSurvivorKnocksALooseBodyPartAlong) {
  GameScene& level = PlayCheckpoint(1);
  Object& body = *level.GetPlayer()->GetTransform();
  ASSERT_TRUE(body.Get<ControllerHitScript>());
  for (const char* name : {"E_Scrap", "Crate"}) {
    SCOPED_TRACE(name);
    Object& part = Object::Create(name);
    part.SetLayer(18);
    part.SetPosition(body.Position() + Vec3(0, 0.9f, 0.8f));
    part.Add<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    auto& rigidbody = part.Add<Rigidbody>();
    rigidbody.SetUseGravity(false);
    Step();
    // Walk into it along +z.
    // Walk into it along +z; the first touch sets its pace.
    Vec3 first{0};
    for (int frame = 0; frame < 20 && glm::length(first) < 1e-3f; ++frame) {
      body.SetPosition(body.Position() + Vec3(0, 0, 0.05f));
      Step();
      first = rigidbody.Velocity();
    }
    if (std::string_view(name) == "E_Scrap")
      EXPECT_NEAR(glm::length(first - Vec3(0, 0, 2)), 0, 1e-3f);
    else
      EXPECT_GT(glm::length(first - Vec3(0, 0, 2)), 0.2f) << "the body's own shove, not the knock";
    part.Destroy();
    Step();
  }
}

// A walking body with the fat zombie's push shoves what stands on layer 13 along the level way it walks, at
// twenty times its pace's direction, whatever the thing's name.
TEST_F(EnemySceneTest, TheFatZombiesPushShovesWhatStandsOnItsLayer) {
  GameScene& level = PlayCheckpoint(1);
  Object& body = *level.GetPlayer()->GetTransform();
  body.Add<FatZombieControllerHitScript>();
  for (int layer : {13, 18}) {
    SCOPED_TRACE(layer);
    Object& thing = Object::Create("Barrel");
    thing.SetLayer(layer);
    thing.SetPosition(body.Position() + Vec3(0.3f, 0.9f, 0.8f));
    thing.Add<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    auto& rigidbody = thing.Add<Rigidbody>();
    rigidbody.SetUseGravity(false);
    Step();
    Vec3 first{0};
    for (int frame = 0; frame < 20 && glm::length(first) < 1e-3f; ++frame) {
      body.SetPosition(body.Position() + Vec3(0.02f, 0.01f, 0.05f));
      Step();
      first = rigidbody.Velocity();
    }
    const Vec3 shove = 20.f * Normalized(Vec3(0.02f, 0, 0.05f));
    if (layer == 13)
      EXPECT_NEAR(glm::length(first - shove), 0, 0.3f) << "level, though the walk also rose";
    else
      EXPECT_GT(glm::length(first - shove), 5);
    thing.Destroy();
    Step();
  }
}

}  // namespace
}  // namespace Kestrune
