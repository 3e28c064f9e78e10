#include <limits>

#include "CampaignLevel.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/EnemySpawns.h"

namespace Kestrune {
namespace {

class SubwayWaveTest : public Testing::CampaignLevelTest {
 protected:
  static void Shoot(Enemy& enemy) {
    enemy.OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::AssaultRifle,
                enemy.Position(), Bone::MiddleSpine);
  }
};

// Level 42: the noise of the gathering brings the scavengers in while the supplies are still being picked
// up, so the whole wave can fall before its own mission is given. The last of it falls here to the blast of
// the bomber among it.
TEST_F(SubwayWaveTest, AWaveThatFellToABombersBlastBeforeItsMissionWasGivenEndsThatMission) {
  GameScene& level = PlayLevel({42, "Demo_DiTie_Scene_02_03"});
  SceneMissions& missions = *level.sceneMissions();
  ASSERT_TRUE(StepUntil([&] { return missions.CurMission() && missions.CurMission()->mID == 421; }, 8));
  ASSERT_TRUE(StepUntil([] { return FindObject("ScavengerWave") != nullptr; }, 5));
  auto& wave = *FindObject("ScavengerWave")->Get<WaveEnemySpawnTrigger>();

  // Everything that comes falls to the gun at once, but the bomber and the last two of the wave.
  const auto spared = [](const Enemy& enemy) {
    const EnemyType type = enemy.GetEnemyType();
    return type == EnemyType::E_BOMBER || type == EnemyType::E_WOMAN4 || type == EnemyType::E_FAT1;
  };
  ASSERT_TRUE(StepUntil(
      [&] {
        std::vector<Enemy*> coming;
        for (const auto& [name, enemy] : level.GetEnemies())
          if (enemy && !enemy->IsDead() && !spared(*enemy)) coming.push_back(enemy);
        for (Enemy* enemy : coming) Shoot(*enemy);
        return wave.AllSpawned();
      },
      30));
  std::vector<Enemy*> last;
  Enemy* bomber = nullptr;
  for (const auto& [name, enemy] : level.GetEnemies()) {
    if (!enemy || enemy->IsDead()) continue;
    if (enemy->GetEnemyType() == EnemyType::E_BOMBER)
      bomber = enemy;
    else
      last.push_back(enemy);
  }
  ASSERT_NE(bomber, nullptr);
  ASSERT_EQ(last.size(), 2u);
  ASSERT_EQ(wave.EnemyNum(), 3);
  for (Enemy* enemy : last) {
    const Vec3 beside = bomber->Position() + Vec3{1, 0, 0};
    if (NavMeshAgent* agent = enemy->Nav()) agent->Warp(beside);
    enemy->GetTransform()->SetPosition(beside);
  }

  Shoot(*bomber);
  ASSERT_TRUE(StepUntil([&] { return wave.EnemyNum() == 0; }, 6)) << "the bomber's blast takes the last two";
  for (Enemy* enemy : last) EXPECT_TRUE(enemy->IsDead());
  ASSERT_TRUE(missions.CurMission() && missions.CurMission()->mID == 421)
      << "the wave fell while the supplies were still being gathered";

  const std::vector<int> played = PlayMissions(level, 423);
  EXPECT_THAT(played, testing::ElementsAre(421, 422));
  ASSERT_NE(missions.CurMission(), nullptr);
  EXPECT_EQ(missions.CurMission()->mID, 423) << "the wave's mission ends and hands over to the way out";
}

}  // namespace
}  // namespace Kestrune
