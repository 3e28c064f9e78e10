/*
 * Runs escort missions on a navigation mesh and watches the survivor's state beside the level's.
 * The fixture swaps the standard floor for two slabs with a gap, and the mission's path points
 * lead the survivor across it. Each test waits for the mission to become current before it touches
 * the survivor, then steps until a state is reached or the time runs out. WaitForEnd is the sign
 * of a completed mission, with GameWin following it.
 */
#include "BattleFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/battle/missions/SceneNPC.h"

namespace Kestrune {
namespace {

using testing::Contains;
using Testing::kSpawn;
using Testing::LevelScene;

// Two floors with a gap between them that only a jump link crosses, the survivor resting by the near wall
// and a path that ends over the gap.
const std::string kGround = R"(
  <Object name="Navigation"><NavMeshSurface layers="15" tileSize="6" /></Object>
  <Object name="Near" position="-6 -0.5 0" layer="15"><BoxCollider size="20 1 20" /></Object>
  <Object name="Far" position="15 -0.5 0" layer="15"><BoxCollider size="18 1 20" /></Object>
  <Object name="Gap">
    <OffMeshLink startTransform="@From" endTransform="@To" area="6" biDirectional="false" />
    <Object name="From" position="3.7 0 5" />
    <Object name="To" position="6.4 0 5" />
  </Object>
  <Object name="Rescue" position="-6 0 5">
    <NPCCreater npcPrefabName="Survivor" startState="DEPEND" startTrigger="@Wake"><bindLevelInfo levels="0" /></NPCCreater>
  </Object>
  <Object name="Wake" position="0 1 0" layer="31"><BoxCollider size="3 2 3" isTrigger="true" /><NPCTrigger /></Object>
  <Object name="P1" position="0 0 5" />
  <Object name="P2" position="10 0 5" />)";

// P1 lies on the near slab at x 0 and P2 on the far one at x 10, so the gap between x 4 and 6
// falls in the second leg, the one that is run and that submits the mission.
const std::string kEscort = R"(
  <Mission mID="1" plotID="2" mType="PROTECT_NPC" targetAmount="1" isMoveAction="true" npcCreater="@Rescue">
    <pathPoint>
      <Point trans="@P1" moveAction="WALK" arriveState="IDLE" autoActive="true" />
      <Point trans="@P2" moveAction="RUN" arriveState="IDLE" submitMission="true" />
    </pathPoint>
  </Mission>)";

class EscortTest : public Testing::BattleTest {
 protected:
  // Plays `mission` on the split ground. The standard floor reaches from x -30 to 30 and would
  // fill the gap, so it has to go before the scene is played.
  GameScene& Escort(const std::string& mission) {
    std::string scene = LevelScene(kSpawn, mission, kGround, "@Rescue");
    // This must match the floor in LevelScene's text character for character. If it is not found,
    // erase throws std::out_of_range, so a change to that floor has to be repeated here.
    const std::string floor =
        R"(<Object name="Floor" position="0 -0.5 0" layer="15"><BoxCollider size="60 1 60" /></Object>)";
    scene.erase(scene.find(floor), floor.size());
    return Play(scene);
  }
  // Dereferences the creator's character without a check, so call it once the character has been
  // made.
  SceneNPC& Survivor() { return *FindObject("Rescue")->Get<NPCCreater>()->GetNpc(); }
};

TEST_F(EscortTest, TheSurvivorWakesWalksItsPathJumpsTheGapAndCompletesTheMission) {
  GameScene& level = Escort(kEscort);
  ASSERT_TRUE(Navigation::HasMesh());
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  SceneNPC& npc = Survivor();
  EXPECT_TRUE(npc.HpShown());
  EXPECT_EQ(level.OverrideTarget(), static_cast<EnemyTarget*>(&npc)) << "enemies go for the survivor";

  std::vector<NPCSTATE> seen;
  bool done = StepUntil(
      [&] {
        // Records a state only when it differs from the last one, so a long walk is one entry and
        // a walk resumed after a jump is another.
        if (seen.empty() || seen.back() != npc.State()) seen.push_back(npc.State());
        return level.GetPlayingState() == PlayingState::WaitForEnd;
      },
      20);
  ASSERT_TRUE(done) << "at " << npc.Owner().Position().x << " in " << EnumName(npc.State());
  EXPECT_THAT(seen, Contains(NPCSTATE::WALK));
  EXPECT_THAT(seen, Contains(NPCSTATE::JUMP)) << "the gap is crossed by its jump link";
  EXPECT_THAT(seen, Contains(NPCSTATE::RUN));
  // P2 is at x 10, which leaves the survivor half a unit to stop short. The far slab begins at x
  // 6, so the gap must be behind it.
  EXPECT_GT(npc.Owner().Position().x, 9.5f);
  EXPECT_THAT(hud.calls, Contains("complete"));
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::GameWin; }, 3));
}

TEST_F(EscortTest, TheSurvivorShootsANearEnemyAndWalksOnAfterwards) {
  GameScene& level = Escort(kEscort);
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  SceneNPC& npc = Survivor();
  ASSERT_TRUE(StepUntil([&] { return npc.State() == NPCSTATE::WALK; }, 2));
  Vec3 at = npc.Owner().Position();
  Enemy& above = Spawn(at + Vec3{1, 0, 0});
  // As if on a landing over the walk.
  above.Nav()->SetEnabled(false);
  // At 1 away it is nearer than the zombie at 2, so its height has to be what rules it out as a
  // target.
  above.GetTransform()->SetPosition(at + Vec3{1, 0.6f, 0});
  Enemy& zombie = Spawn(at + Vec3{2, 0, 0});
  zombie.Nav()->SetIsStopped(true);
  ASSERT_TRUE(StepUntil([&] { return npc.State() == NPCSTATE::ATTACK; }, 1));
  EXPECT_EQ(npc.TargetEnemy(), &zombie) << "an enemy on another height is never a target";
  float full = zombie.MaxHp();
  // Stops at the first loss of health, so the check below measures a single shot and not a burst.
  ASSERT_TRUE(StepUntil([&] { return zombie.HP() < full; }, 3));
  EXPECT_FLOAT_EQ(full - zombie.HP(), full * 0.1f) << "a shot takes a tenth of an ordinary zombie";
  EXPECT_FLOAT_EQ(above.HP(), above.MaxHp());

  // The enemies vanish without being killed by the survivor, which must let go of its target by
  // itself. Neither enemy reference is used after this call.
  level.RemoveAllEnemiesInSceneWithCallback();
  ASSERT_TRUE(StepUntil([&] { return npc.State() == NPCSTATE::WALK; }, 2))
      << "a target a plot took away is dropped, and the walk goes on";
  TakeErrors();
}

TEST_F(EscortTest, FifteenHitsKillTheSurvivorAndLoseTheLevelAndAReviveWalksOn) {
  GameScene& level = Escort(kEscort);
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  SceneNPC& npc = Survivor();
  ASSERT_TRUE(StepUntil([&] { return npc.State() == NPCSTATE::WALK; }, 2));
  // A hit costs the survivor one point whatever its damage: 14 hits of 40 take 15 down to 1, and
  // the next one kills.
  for (int hit = 0; hit < 14; ++hit) npc.OnHit(40, false, AttackType::NORMAL);
  EXPECT_FLOAT_EQ(npc.Hp(), 1);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  npc.OnHit(40, false, AttackType::NORMAL);
  EXPECT_EQ(npc.State(), NPCSTATE::DEAD);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GameLose);
  EXPECT_THAT(hud.calls, Contains("failed"));

  // Health and state are read with no step between, so Revive itself must refill the 15 points and
  // restart the walk.
  level.Revive();
  EXPECT_FLOAT_EQ(npc.Hp(), 15);
  EXPECT_EQ(npc.State(), NPCSTATE::WALK) << "a revived survivor goes on with its walk";
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::WaitForEnd; }, 20));
}

TEST_F(EscortTest, AReviveWhileTheSurvivorWalksLeavesItWalking) {
  GameScene& level = Escort(kEscort);
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  SceneNPC& npc = Survivor();
  ASSERT_TRUE(StepUntil([&] { return npc.State() == NPCSTATE::WALK; }, 2));
  // Here the player falls and the survivor is unhurt, so the revive must leave its walk as it was.
  level.GetPlayer()->OnHit(1000, false, AttackType::NORMAL);
  level.LoseGame();
  level.Revive();
  EXPECT_EQ(npc.State(), NPCSTATE::WALK);
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::WaitForEnd; }, 20));
}

TEST_F(EscortTest, AStandingMissionCompletesAfterItsLoopWithTheHudAtFull) {
  // Without path points the survivor operates in place, and the mission ends when its limitTime of
  // 2 has run, inside the 3 allowed below.
  GameScene& level = Escort(R"(
  <Mission mID="1" plotID="2" mType="PROTECT_NPC" targetAmount="1" limitTime="2" npcCreater="@Rescue" loopAnimation="9" />)");
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() != nullptr; }, 6));
  EXPECT_EQ(Survivor().State(), NPCSTATE::OPERATE);
  ASSERT_TRUE(StepUntil([&] { return level.GetPlayingState() == PlayingState::WaitForEnd; }, 3));
  std::vector<float> last;
  // Later reports overwrite earlier ones, leaving the final pair. If none was sent, `last` stays
  // empty and the comparison fails.
  for (auto& [event, values] : hud.events)
    if (event == UIDisplayEvnt::MISSION_ITEM_PERCENT) last = values;
  EXPECT_EQ(last, (std::vector<float>{2, 2}));
}

}  // namespace
}  // namespace Kestrune
