#include <algorithm>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "game/battle/CampaignLevel.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySceneParts.h"
#include "game/enemies/EnemySpawns.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {
namespace {

// The pharmacy hall of level 3, as shipped: its loose carts, the nurse on her rounds and the fire alarm.
class PharmacyTest : public Testing::CampaignLevelTest {
 protected:
  GameScene& Level() { return *GameApp::GetInstance().GetGameScene(); }

  // Makes an enemy of `type` at `at`, walking at the player.
  Enemy* Make(EnemyType type, Vec3 at) {
    Object& where = Object::Create("Where");
    where.SetPosition(at);
    Enemy* made = nullptr;
    EXPECT_TRUE(Level().GetEnemyManager()->CreateEnemyPrefab(where, type, Enemy::CATCHING_STATE, 0,
                                                             [&](Enemy& enemy) { made = &enemy; }));
    EXPECT_TRUE(StepUntil([&] { return made != nullptr; }, 1)) << static_cast<int>(type);
    return made;
  }

  // Plays level 3 on past the opening words, during which the dead stand idle.
  GameScene& PlayPharmacy() {
    GameScene& level = PlayCheckpoint(3);
    EXPECT_TRUE(StepUntil([&] { return !level.GetGamePlotState(); }, 10));
    return level;
  }

  // A picture of the level from `at`, the camera over the shoulder turned to `bearing`.
  void Look(const char* name, Vec3 at, float bearing) {
    FindComponent<TPSSimpleCameraScript>()->angelH = bearing;
    Pictures(Level(), "pharmacy", {{name, at, bearing}});
  }

  std::vector<Enemy*> Standing() {
    std::vector<Enemy*> standing;
    for (const auto& [name, enemy] : Level().GetEnemies())
      if (enemy && !enemy->IsDead()) standing.push_back(enemy);
    return standing;
  }
};

// The scene's object of that name, shown or not.
Object& Named(std::string_view name) {
  Object* found = Stage().FindDescendant(name);
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

float Flat(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

// A fat zombie that walks at the player through a loose cart sends it skidding away at a shove's pace; a
// common zombie on the same line walks through it and leaves it where it stood.
TEST_F(PharmacyTest, TheHeavyDeadBargeALooseCartAsideAndTheCommonDeadDoNot) {
  PlayPharmacy();
  // The sleepers are taken away, so that nothing else comes near.
  Level().RemoveAllEnemiesInSceneWithCallback();
  Step(2);
  Object& cart = Named("LooseCartA");
  auto& body = cart.Require<Rigidbody>();
  Object& player = *Level().GetPlayer()->GetTransform();
  ASSERT_TRUE(player.Require<NavMeshAgent>().Warp(cart.Position() + Vec3(0, 0, 2.4f)));
  for (EnemyType type : {EnemyType::E_TSHIRT, EnemyType::E_FAT2}) {
    SCOPED_TRACE(static_cast<int>(type));
    const Vec3 stood = cart.Position();
    Enemy* walker = Make(type, stood - Vec3(0, 0, 1.6f));
    ASSERT_NE(walker, nullptr);
    float fastest = 0;
    for (int frame = 0; frame < 200 && Flat(walker->Position(), stood) > 0.05f; ++frame) {
      Step();
      fastest = std::max(fastest, Flat(body.Velocity(), Vec3(0)));
    }
    StepFor(0.5f);
    if (type == EnemyType::E_FAT2) {
      EXPECT_GT(fastest, 10.f) << "shoved at twenty times its walk's heading";
      EXPECT_GT(Flat(cart.Position(), stood), 0.5f) << "the cart went skidding";
    } else {
      EXPECT_LT(fastest, 0.5f);
      EXPECT_LT(Flat(cart.Position(), stood), 0.05f) << "a common zombie passes it by";
    }
    walker->RemoveImmediatelyWithCallBack();
    StepFor(0.2f);
  }
}

// The nurse behind the counter walks her rounds, the middle aisle, its east end, the back shelves and round
// again, until the player comes near, when she turns on the player.
TEST_F(PharmacyTest, TheNurseWalksHerRoundsUntilThePlayerComesNear) {
  PlayPharmacy();
  Object& path = Named("Rounds");
  const std::vector<Vec3> rounds{path.Find("Aisle")->Position(), path.Find("East")->Position(),
                                 path.Find("Back")->Position()};
  Enemy* nurse = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (Enemy* enemy : Standing())
          if (enemy->IsInState(Enemy::PATROL_STATE)) nurse = enemy;
        return nurse != nullptr;
      },
      3));
  EXPECT_EQ(nurse->GetEnemyType(), EnemyType::E_WOMAN1);
  Look("rounds", Vec3(13.4f, 1.6f, 12.2f), 290);

  // The points in the order she reaches them.
  std::vector<int> reached;
  for (int frame = 0; frame < 60 * 40 && reached.size() < 5; ++frame) {
    Step();
    ASSERT_TRUE(nurse->IsInState(Enemy::PATROL_STATE)) << "still on her rounds at " << reached.size();
    for (int i = 0; i < 3; ++i)
      if (Flat(nurse->Position(), rounds[i]) < 0.6f && (reached.empty() || reached.back() != i))
        reached.push_back(i);
  }
  ASSERT_EQ(reached.size(), 5u) << "she kept walking";
  for (size_t i = 1; i < reached.size(); ++i)
    EXPECT_EQ(reached[i], (reached[i - 1] + 1) % 3) << "round the points in turn, at " << i;

  Object& player = *Level().GetPlayer()->GetTransform();
  ASSERT_TRUE(player.Require<NavMeshAgent>().Warp(nurse->Position() + Vec3(0, 0, -2.5f)));
  EXPECT_TRUE(StepUntil([&] { return !nurse->IsInState(Enemy::PATROL_STATE); }, 2)) << "she saw the player";
  StepFor(1);
  EXPECT_EQ(nurse->Target(), Level().GetPlayer());
}

// Once the cartons are taken the fire alarm by the south door rings: every one of the dead in the hall,
// sleepers and the nurse too, turns to it; ten seconds later it falls silent, is gone, and they come for the
// player again.
TEST_F(PharmacyTest, TheFireAlarmDrawsTheHallsDeadForTenSeconds) {
  PlayPharmacy();
  StepFor(1);
  const std::vector<Enemy*> dead = Standing();
  ASSERT_GE(dead.size(), 5u) << "the sleepers and the nurse";
  Object& alarm = Named("FireAlarm");
  ASSERT_FALSE(alarm.IsActive()) << "silent until the cartons are taken";
  auto& sensor = alarm.Require<EnemyFocusSensor>();

  // As the plot that follows the last carton shows it.
  alarm.SetActive(true);
  Step();
  for (Enemy* enemy : dead) {
    EXPECT_EQ(enemy->Target(), &sensor);
    EXPECT_FALSE(enemy->IsInState(Enemy::WAIT_STATE) || enemy->IsInState(Enemy::PATROL_STATE)) << "woken";
  }
  std::vector<float> before;
  for (Enemy* enemy : dead) before.push_back(Flat(enemy->Position(), alarm.Position()));
  StepFor(7);
  Look("alarm", Vec3(9.4f, 0, 9.4f), 205);
  int closer = 0;
  for (size_t i = 0; i < dead.size(); ++i)
    if (Flat(dead[i]->Position(), alarm.Position()) < before[i] - 1) ++closer;
  EXPECT_GE(closer, static_cast<int>(dead.size()) - 1) << "they made for the alarm";

  const Ref<Object> kept(&alarm);
  StepFor(2.5f);
  EXPECT_FALSE(kept) << "the alarm is spent";
  for (Enemy* enemy : dead) {
    if (!enemy->IsDead()) {
      EXPECT_EQ(enemy->Target(), Level().GetPlayer());
    }
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace Kestrune
