/*
 * Fires one round through a zombie's head and one through another's body, then checks that the
 * level's tallies, the daily missions, the achievements and the player's statistics all moved by
 * just that much. Most counters are read before the shots and compared as differences, so progress
 * made earlier does not matter. The order counts: checkpoints are passed first, then the missions
 * are dealt, and only then are the starting values taken.
 */
#include "engine/render/Camera.h"
#include "game/battle/BattleFixture.h"
#include "game/foundation/datacenter/AchievementDataManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/DailyMissionSystem.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/weapons/Projectiles.h"
#include "game/player/weapons/WeaponFactory.h"

namespace Kestrune {
namespace {

using namespace DataCenter;
using Testing::kSpawn;
using Testing::LevelScene;

// Today's count of every running mission of a kind, and how many there are.
std::pair<int, int> Today(DailyMissionType type) {
  int count = 0, missions = 0;
  for (const DailyMission* mission : DailyMissionSystem::GetCurrentMissions()) {
    if (mission->Type != type) continue;
    // Every mission of the kind keeps its own count, so one kill raises this sum once per mission:
    // with two such missions, two kills add 4.
    count += mission->CurrentValue;
    ++missions;
  }
  return {count, missions};
}

int Achieved(AchievementType type) { return AchievementDataManager::GetAchievementData(type)->CurrentValue; }

class DayCountsTest : public Testing::BattleTest {};

TEST_F(DayCountsTest, AShotThroughTheHeadAndOneThroughTheBodyCountOnceEachTowardTheDay) {
  // The level wants five kills, so the two made here leave its mission short of its target.
  GameScene& level =
      Play(LevelScene(kSpawn, R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)"));
  // A player some levels in is offered the kill and head-shot missions.
  for (CheckpointData* passed : CheckpointDataManager::GetMainLineList()) {
    // Stops at the first ID of 8 or more, so only the entries listed before it are passed.
    if (passed->ID >= 8) break;
    CheckpointDataManager::SetCheckpointPassed(passed);
  }
  DailyMissionSystem::ResetDailyMission();
  // With no mission of a kind running, the sums compared at the end would be zero on both sides
  // and prove nothing.
  ASSERT_GT(Today(DailyMissionType::KILL_ZOMBIE).second, 0);
  ASSERT_GT(Today(DailyMissionType::HEAD_SHOOT).second, 0);
  Enemy& near = Spawn({0, 0, 30});
  Enemy& far = Spawn({8, 0, 30});

  // A rifle in the player's hands, strong enough to drop a zombie with one round.
  Object& rig = level.GetCamera()->Owner();
  if (!rig.Find("Root/Main Camera"))
    Object::Create("Main Camera", &Object::Create("Root", &rig)).Add<Camera>();
  auto made = WeaponFactory::GetInstance().CreateWeapon("AWP");
  made->Name = "AWP";
  WeaponStats stats;
  stats.damage = 100000;
  stats.bullets = 5;
  stats.magazines = 2;
  made->SetStats(stats);
  // Taken before the move below, which leaves `made` without the weapon; the lambda goes on firing
  // through this reference.
  Weapon& rifle = *made;
  level.GetPlayer()->AddWeapon(std::move(made));
  const auto shoot = [&](Vec3 at) {
    Object& camera = level.GetCamera()->MainCamera()->Owner();
    const Vec3 from{0, 1.7f, 0};
    camera.SetPose(from, LookRotation(glm::normalize(at - from)));
    rifle.Fire(0, false);
  };

  const auto kills = Today(DailyMissionType::KILL_ZOMBIE).first;
  const auto heads = Today(DailyMissionType::HEAD_SHOOT).first;
  const int killed = Achieved(AchievementType::KILL_ENEMY), headed = Achieved(AchievementType::HEADSHOT);
  const int counted = PlayerDataManager::GetStatisticsDatas(PlayerStatistics::KillZombieCounts);
  const int aimed = PlayerDataManager::GetStatisticsDatas(PlayerStatistics::ShootHeadTimes);
  // Level with the muzzle at 1.7, this goes through the head; the next aims 0.5 lower, at the body
  // of the zombie 8 to the side.
  shoot({0, 1.7f, 30});
  shoot({8, 1.2f, 30});
  ASSERT_TRUE(StepUntil([&] { return near.IsDead() && far.IsDead(); }, 3));
  // Dead bodies lie on; nothing is counted again as they do.
  StepFor(2);
  EXPECT_EQ(level.PlayerKill(), 2);
  EXPECT_EQ(level.PlayerHeadShot(), 1);
  EXPECT_EQ(Today(DailyMissionType::KILL_ZOMBIE).first,
            kills + 2 * Today(DailyMissionType::KILL_ZOMBIE).second);
  EXPECT_EQ(Today(DailyMissionType::HEAD_SHOOT).first, heads + Today(DailyMissionType::HEAD_SHOOT).second);
  // Checked against zero rather than a starting value: neither zombie may count as an elite.
  EXPECT_EQ(Today(DailyMissionType::KILL_ELITE).first, 0);
  EXPECT_EQ(Achieved(AchievementType::KILL_ENEMY), killed + 2);
  EXPECT_EQ(Achieved(AchievementType::HEADSHOT), headed + 1);
  EXPECT_EQ(PlayerDataManager::GetStatisticsDatas(PlayerStatistics::KillZombieCounts), counted + 2);
  EXPECT_EQ(PlayerDataManager::GetStatisticsDatas(PlayerStatistics::ShootHeadTimes), aimed + 1);
}

}  // namespace
}  // namespace Kestrune
