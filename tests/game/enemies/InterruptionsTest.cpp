/*
 * Loads checkpoint 1, sends four zombies at the player, then lets a seeded generator decide on
 * each frame whether to toggle the pause, toggle the freeze or start bullet time. Whatever is
 * still paused or frozen afterwards is lifted, and the play state, the clock, the enemy count and
 * each zombie's movement must be back to normal. Open has to come before Send, which spawns
 * through the loaded level's enemy manager.
 */
#include <random>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/battle/BattleFixture.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/PausePage.h"

namespace Kestrune::Testing {
namespace {

// The first level with the real HUD and four shipped zombies coming on, struck at random moments by the
// pause page, the freeze of every enemy and bullet time, in any order and overlapping, for each seed.
class InterruptionsTest : public BattleTest, public testing::WithParamInterface<int> {
 protected:
  GameScene& Open() {
    using DataCenter::CheckpointDataManager;
    DataCenter::CheckpointData* row = CheckpointDataManager::GetCheckpointData(1);
    CheckpointDataManager::SelectCheckpoint(row);
    const std::string scene = CheckpointDataManager::GetScene(row->SceneID);
    Scenes::Load(scene);
    UiManager::Instance()->ShowPage(PageName::InGamePage);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    // EXPECT, since ASSERT returns void and cannot be used in a function that returns a value; the
    // same holds in Send, whose caller therefore checks for null.
    EXPECT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GamePlaying; }, 10));
    return level;
  }
  Enemy* Send(GameScene& level, Vec3 at) {
    Object& where = Object::Create("Where");
    where.SetPosition(at);
    Enemy* made = nullptr;
    EXPECT_TRUE(level.GetEnemyManager()->CreateEnemyPrefab(where, EnemyType::E_TSHIRT, Enemy::CATCHING_STATE,
                                                           0, [&](Enemy& enemy) { made = &enemy; }));
    EXPECT_TRUE(StepUntil([&] { return made != nullptr; }, 1));
    return made;
  }
};

TEST_P(InterruptionsTest, PauseFreezeAndBulletTimeAtRandomMomentsLeaveTheLevelSound) {
  std::mt19937 chance(GetParam());
  GameScene& level = Open();
  Player& player = *level.GetPlayer();
  // The player stands through it: the fight is not what is tested.
  player.invincibleTime = 1000;
  Object& body = *player.GetTransform();
  std::vector<Enemy*> zombies;
  // Staggered so that they start apart: i = 0 stands 6 ahead and 0.9 to the left, i = 3 stands 9
  // ahead and 0.9 to the right.
  for (int i = 0; i < 4; ++i) {
    Enemy* zombie =
        Send(level, body.Position() + body.Forward() * (6.f + i) + body.Right() * (0.6f * (i - 1.5f)));
    ASSERT_NE(zombie, nullptr);
    zombies.push_back(zombie);
  }
  const size_t registered = level.GetAllEnemiesCount();

  bool paused = false, frozen = false;
  int pauses = 0, freezes = 0, bulletTimes = 0;
  // Reads the state back, so a press that did not pause the level leaves `paused` false and is not
  // counted.
  auto pause = [&] {
    if (InGamePage* hud = InGamePage::Current()) hud->OnclickPause();
    paused = level.GetPlayingState() == PlayingState::GamePause;
    pauses += paused;
  };
  auto resume = [&] {
    if (GamePage* page = UiManager::Instance()->GetPage(PageName::PausePage)) page->OnBack();
    paused = false;
  };
  // Both ends are included, so each interruption has one chance in 41 per frame.
  std::uniform_int_distribution<int> pick(0, 40);
  std::uniform_real_distribution<float> length(0.3f, 2.5f);
  // `t` adds up frames itself, so neither a pause nor bullet time lengthens the loop.
  for (float t = 0; t < 6; t += ::Testing::kFrame) {
    switch (pick(chance)) {
      case 0: paused ? resume() : pause(); break;
      case 1:
        frozen ? level.UnFreezeAllEnemies() : level.FreezeAllEnemies();
        frozen = !frozen;
        // Counts freezes only: lifting one adds 0.
        freezes += frozen;
        break;
      case 2:
        level.DoBulletTime(length(chance));
        ++bulletTimes;
        break;
      default: break;
    }
    Step();
  }
  if (paused) resume();
  if (frozen) level.UnFreezeAllEnemies();
  // The product is 0 if any one kind never struck, so a seed that skips one fails here.
  ASSERT_GT(pauses * freezes * bulletTimes, 0) << "each interruption struck at least once";
  // Longer than the longest bullet time.
  StepFor(3);

  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  EXPECT_FLOAT_EQ(Time::Scale(), 1) << "the clock runs at its own pace";
  EXPECT_FALSE(level.IsInBulletTime());
  EXPECT_EQ(level.GetAllEnemiesCount(), registered) << "no zombie is lost or added";
  for (size_t i = 0; i < zombies.size(); ++i) {
    SCOPED_TRACE(i);
    Enemy& zombie = *zombies[i];
    EXPECT_FLOAT_EQ(zombie.GetAnimator()->speed, 1) << "it moves at its own pace again";
    EXPECT_TRUE(zombie.Nav()->IsEnabled());
    const Vec3 before = zombie.Position();
    StepFor(1);
    // Each pass plays one more second, so later zombies are judged later.
    const bool moved = Distance(zombie.Position(), before) > 0.1f;
    const bool atThePlayer = Distance(zombie.Position(), body.Position()) < 2.f;
    EXPECT_TRUE(moved || atThePlayer) << "it comes on, or stands at the player striking";
  }
}

// The end is excluded: seeds 1 to 12.
INSTANTIATE_TEST_SUITE_P(Seeds, InterruptionsTest, testing::Range(1, 13));

}  // namespace
}  // namespace Kestrune::Testing
