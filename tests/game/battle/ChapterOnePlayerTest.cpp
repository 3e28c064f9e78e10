/*
 * Drives the player through the first level with thumb input, hits, props and warps, and checks
 * that he comes out of each able to move and shoot. SetUp loads the level and waits until it is
 * being played, so the tests start from a live player. Walk turns a stick direction into pointer
 * events, Feet reads where that led, and Ready tells when an action has really ended. The tests
 * mostly start something, step the game until Ready or a time limit, then compare health,
 * ammunition, position or state with values read beforehand.
 */
#include <functional>

#include "BattleFixture.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Input.h"
#include "game/battle/props/GameProp.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

using testing::Contains;

// Prop ids as DoSkill takes them; the same number comes back as the ID of CurUsedPropData while a
// throw is under way.
constexpr int kMedkit = 4001;
constexpr int kAdrenaline = 4002;
constexpr int kGrenade = 4003;
constexpr int kLandmine = 4004;
constexpr int kSpecialBullet = 4008;

// Sam in the first level, with his own body, clips and gun: what the clips end must come to an end.
class ChapterOnePlayerTest : public Testing::BattleTest {
 protected:
  // The checkpoint is selected before the scene loads, and the stub HUD is handed over before the
  // wait for play, so calls made while the level starts reach it. A failed ASSERT here keeps the
  // test's body from running, so the tests can use `level` and `player` without checking them.
  void SetUp() override {
    BattleTest::SetUp();
    DataCenter::CheckpointDataManager::SelectCheckpoint(
        DataCenter::CheckpointDataManager::GetCheckpointData(1));
    Scenes::Load("Demo_YiYuan");
    FindComponent<GameScript>()->DoLoadScene("Demo_YiYuan");
    level = GameApp::GetInstance().GetGameScene();
    level->SetGameUI(&hud);
    ASSERT_TRUE(StepUntil([&] { return level->GetPlayingState() == PlayingState::GamePlaying; }, 5));
    player = level->GetPlayer();
    ASSERT_NE(player, nullptr);
    TakeErrors();
  }

  // The child that the clips tilt and lower; the player's own transform carries his place and
  // facing.
  Object& Body() { return *player->GetTransform()->Find("Body"); }

  // Holds the stick over to `stick` (-1 to 1 on each axis) for `seconds`, as a thumb on the left of the
  // screen does.
  void Walk(Vec2 stick, float seconds) {
    using Engine::Input::PointerAction, Engine::Input::QueuePointer;
    // The press lands first, in a step of its own, and the stick's throw is measured from it: {0,
    // 1} moves the thumb from (200, 200) to (200, 350). The last Step lets the release be seen, so
    // no walk runs on into the next check.
    const Vec2 thumb{200, 200};
    QueuePointer(PointerAction::Down, kThumb, thumb);
    Step();
    QueuePointer(PointerAction::Move, kThumb, thumb + stick * 150.f);
    StepFor(seconds);
    QueuePointer(PointerAction::Up, kThumb, thumb + stick * 150.f);
    Step();
  }

  Vec3 Feet() const { return player->GetTransform()->Position(); }

  static constexpr int kThumb = 7;

  // Back to the states that move and shoot, with nothing half done.
  bool Ready() const {
    // Both halves are needed: the state alone could already be idle while a full-body action still
    // runs, and the action alone could be over in a state such as death.
    return player->IsFullBodyActionOver() &&
           (player->IsInState(Player::IDLE_STATE) || player->IsInState(Player::AIM_STATE));
  }

  // Both point into the loaded level, which owns them; SetUp fills them in.
  GameScene* level = nullptr;
  Player* player = nullptr;
};

// With control taken away the stick walks the player nowhere; given back, it walks again.
TEST_F(ChapterOnePlayerTest, APlayerWithoutControlStandsStillUnderTheStick) {
  level->EnablePlayer(false);
  Vec3 from = Feet();
  Walk({0, 1}, 1);
  EXPECT_LT(glm::length(Feet() - from), 0.05f);
  level->EnablePlayer(true);
  // The same walk serves as the control: without it, a stick that did nothing at all would pass
  // the first half.
  from = Feet();
  Walk({0, 1}, 1);
  EXPECT_GT(glm::length(Feet() - from), 0.5f);
}

// The hit is far beyond his health, so one blow is enough. The lost state and the failure page are
// checked a step later, while the fall needs time for its clip.
TEST_F(ChapterOnePlayerTest, DeathFellsThePlayerAndLosesTheLevelAndAReviveGetsHimUp) {
  player->OnHit(1000, false, AttackType::NORMAL_UNDODGGE);
  Step();
  EXPECT_TRUE(player->IsInState(Player::DEAD_STATE));
  EXPECT_EQ(level->GetPlayingState(), PlayingState::GameLose);
  EXPECT_THAT(hud.calls, Contains("failed")) << "the failure page opens";
  StepFor(1.5f);
  // Angles run from 0 to 360 here. A body lying down reads near 270, while an upright one reads
  // near 0 or near 360, so it takes both bounds to rule out standing.
  EXPECT_LT(Body().LocalEuler().x, 300) << "lying on the floor, not standing";
  EXPECT_GT(Body().LocalEuler().x, 200);

  level->Revive();
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 3)) << "the rebirth clip ends in a player who can play";
  EXPECT_EQ(player->Hp(), player->MaxHp());
  // The body must be back at floor level too, or he would play on sunk into the ground or floating
  // over it.
  EXPECT_NEAR(Body().LocalPosition().y, 0, 0.02f);
}

// The corridor's west wall stands at x 0, and the gurney by it spans z 20.45 to 22.55 at x 1.1.
TEST_F(ChapterOnePlayerTest, WalkingIntoAWallOrABedStopsAtIt) {
  player->WrapToPosition({2.1f, 0, 3}, Quat(1, 0, 0, 0));
  Walk({-1, 0}, 2);
  // Bounds on both sides: above 0.9 he never reached the wall, below 0.25 he is pressed into it.
  // The gap left between allows for the width of his body.
  EXPECT_LT(Feet().x, 0.9f) << "it walked up to the wall";
  EXPECT_GT(Feet().x, 0.25f) << "and no further";
  EXPECT_NEAR(Feet().z, 3, 0.3f);

  player->WrapToPosition({1.3f, 0, 19}, Quat(1, 0, 0, 0));
  Walk({0, 1}, 2);
  EXPECT_GT(Feet().z, 19.6f) << "it walked up to the gurney";
  EXPECT_LT(Feet().z, 20.3f) << "and not into it";
  // Height is checked as well, since climbing onto the gurney would be another way of not stopping
  // at it.
  EXPECT_NEAR(Feet().y, 0, 0.15f);
}

// Whatever puts the player somewhere else leaves the agent there too: the next walk starts where the body
// stands, and the mission's guide path with it.
TEST_F(ChapterOnePlayerTest, AfterEveryWarpTheWalkAndTheGuidePathStartWhereTheBodyIs) {
  Object& mark = Object::Create("Mark");
  using Warp = std::function<Vec3()>;
  // Each entry moves the player by its own route and returns the spot where he should now stand,
  // so one loop can check them all alike.
  const std::pair<const char*, Warp> warps[] = {
      {"a plot",
       [&] {
         mark.SetPose({2.1f, 0, 26}, Quat(1, 0, 0, 0));
         level->SetPlayerAndCameraToTarget(mark);
         return mark.Position();
       }},
      {"leaving the cannon",
       [&] {
         // The stick is pushed while he is hidden, as it may be at the cannon; that push must not
         // leave the agent somewhere other than where he is put down.
         player->SetVisible(false);
         Walk({0, 1}, 0.5f);
         level->SetCannon2Player({2.1f, 0, 13.5f}, {});
         EXPECT_TRUE(StepUntil([&] { return level->GetPlayingState() == PlayingState::GamePlaying; }, 5));
         return Vec3{2.1f, 0, 13.5f};
       }},
      {"a revive",
       [&] {
         // Read before the hit, because a revive gets him up where he fell.
         const Vec3 fell = Feet();
         player->OnHit(1000, false, AttackType::NORMAL_UNDODGGE);
         StepFor(1);
         level->Revive();
         EXPECT_TRUE(StepUntil([&] { return Ready(); }, 4));
         return fell;
       }},
      {"a test's warp",
       [&] {
         player->WrapToPosition({2.1f, 0, 3}, Quat(1, 0, 0, 0));
         return Vec3{2.1f, 0, 3};
       }},
  };
  // The path may be null or empty, and its check is then skipped. Counting the times it ran keeps
  // the test from passing without having looked at a single path.
  int guided = 0;
  for (const auto& [name, warp] : warps) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(StepUntil([&] { return Ready(); }, 5));
    const Vec3 at = warp();
    Step();
    EXPECT_LT(Distance(Flat(Feet()), Flat(at)), 0.05f);
    ASSERT_NE(player->Nav(), nullptr);
    EXPECT_TRUE(player->Nav()->IsRunning());
    // The agent keeps a position of its own. If it stayed behind at the old spot, the next walk
    // would pull the body back there.
    EXPECT_LT(Distance(player->Nav()->NextPosition(), Feet()), 0.01f);
    if (const std::vector<Vec3>* path = level->GetPlayerMissionPath(); path && !path->empty()) {
      EXPECT_LT(Distance(Flat(path->front()), Flat(at)), 0.05f) << "the guide path starts at the player";
      ++guided;
    }
    // Taken before the walk, so that the dot product below measures how far he went along his old
    // facing; a walk sideways or backwards gives about zero or less and fails.
    const Vec3 facing = player->GetTransform()->Forward();
    Walk({0, 1}, 0.5f);
    EXPECT_GT(Distance(Flat(Feet()), Flat(at)), 0.8f) << "it walks on from there";
    EXPECT_LT(Distance(Flat(Feet()), Flat(at)), 3.f);
    EXPECT_GT(Dot(Flat(Feet() - at), facing), 0.5f) << "forward, the way it faced";
  }
  EXPECT_GT(guided, 0) << "the first mission has a place to go";
}

// Hidden, the player stands still, holds no place on the floor and takes no hit; shown, all of it is back.
TEST_F(ChapterOnePlayerTest, AHiddenPlayerNeitherWalksNorIsHitAndComesBackWhole) {
  player->WrapToPosition({2.1f, 0, 5}, Quat(1, 0, 0, 0));
  player->SetVisible(false);
  EXPECT_FALSE(player->IsVisible());
  EXPECT_FALSE(player->Nav()->IsRunning());
  EXPECT_FALSE(player->GetTransform()->Find("PickUp")->IsActive());
  Walk({0, 1}, 1);
  EXPECT_LT(Distance(Flat(Feet()), Vec3{2.1f, 0, 5}), 0.05f);
  const float hp = player->Hp();
  player->OnHit(5, false, AttackType::NORMAL_UNDODGGE);
  EXPECT_EQ(player->Hp(), hp);
  EXPECT_EQ(level->GetPlayerMissionPath(), nullptr);

  player->SetVisible(true);
  EXPECT_TRUE(player->Nav()->IsRunning());
  EXPECT_TRUE(player->GetTransform()->Find("PickUp")->IsActive());
  Walk({0, 1}, 1);
  // From z 5 this asks for more than two units in the second, which a player only nudged by the
  // agent's return would not cover.
  EXPECT_GT(Feet().z, 7);
  player->OnHit(5, false, AttackType::NORMAL_UNDODGGE);
  EXPECT_LT(player->Hp(), hp);
}

// The pace eases from the walking to the aiming one and the agent carries it.
TEST_F(ChapterOnePlayerTest, TheWalkEasesToTheAimingPaceAndBack) {
  // The first number is the walking pace, the second the aiming one. A single step after the
  // change the pace must still be above 3.5, and a second and a half later it must be near 2.
  player->SetSpeed(4, 2);
  StepFor(2);
  EXPECT_NEAR(player->WalkSpeed(), 4, 0.05f);
  EXPECT_EQ(player->Nav()->speed, player->WalkSpeed());
  player->SetState(Player::AIM_STATE);
  player->aimCount = 100;
  Step();
  EXPECT_GT(player->WalkSpeed(), 3.5f) << "eased, not switched";
  StepFor(1.5f);
  EXPECT_NEAR(player->WalkSpeed(), 2, 0.05f);
  EXPECT_EQ(player->Nav()->speed, player->WalkSpeed());
}

// The reserve is read before the magazine is emptied, so the last check also shows that firing
// draws on the magazine alone. With 12 in a magazine and 60 in reserve, the end would be 12 and
// 48.
TEST_F(ChapterOnePlayerTest, AnEmptyMagazineReloadsByItselfAndTheGunGoesOnFiring) {
  Weapon& gun = *player->GetWeapon();
  const int capacity = gun.MaxCapacity();
  const int reserve = gun.MaxGunLoad();
  while (gun.BulletCount() > 0) gun.Fire(0);
  player->DoReload();
  EXPECT_TRUE(player->IsInState(Player::CHARGER_STATE));
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 4)) << "the reload clip says when it is over";
  EXPECT_EQ(gun.BulletCount(), capacity);
  EXPECT_EQ(gun.MaxGunLoad(), reserve - capacity);
}

// Any action cut by any other, at any moment, leaves a player who can move and shoot.
TEST_F(ChapterOnePlayerTest, EveryActionCutShortByAnotherEndsReady) {
  using Act = std::function<void()>;
  // Six actions, five interruptions and four delays make 120 cases, played one after another on
  // the same player, so whatever one case leaves behind can show up in the next. Both reload
  // entries fire a round first, so that the magazine has room to be filled.
  const std::pair<const char*, Act> actions[] = {
      {"reload", [this] { player->GetWeapon()->Fire(0), player->DoReload(); }},
      {"hurt", [this] { player->OnHit(1, true, AttackType::NORMAL_UNDODGGE); }},
      {"strike", [this] { player->DoQTE(); }},
      {"switch", [this] { player->ChangeWeapon(); }},
      {"throw", [this] { player->DoSkill(kGrenade); }},
      {"placement", [this] { player->DoSkill(kLandmine); }},
  };
  const std::pair<const char*, Act> interruptions[] = {
      {"hurt", [this] { player->OnHit(1, true, AttackType::NORMAL_UNDODGGE); }},
      {"reload", [this] { player->GetWeapon()->Fire(0), player->DoReload(); }},
      {"throw", [this] { player->DoSkill(kGrenade); }},
      {"pause",
       [this] {
         level->SetPlayingState(PlayingState::GamePause);
         StepFor(0.5f);
         level->SetPlayingState(PlayingState::GamePlaying);
       }},
      {"death and revive",
       [this] {
         player->OnHit(1000, false, AttackType::NORMAL_UNDODGGE);
         StepFor(0.5f);
         level->Revive();
       }},
  };
  for (const auto& [action, start] : actions) {
    for (const auto& [interruption, cut] : interruptions) {
      // The delays put the cut at the very start of an action and at points further into its clip,
      // before and after the moment when it takes effect.
      for (float at : {0.f, 0.1f, 0.3f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << action << " cut by " << interruption << " after " << at << " s");
        ASSERT_TRUE(StepUntil([&] { return Ready(); }, 5));
        player->AddHp(player->MaxHp());
        // A hit or a revive in the case before may have left him immune for a while, and the next
        // hit would then do nothing, leaving its case untested. Health is topped up for a like
        // reason: the small hits must not add up to a death.
        player->invincibleTime = 0;
        start();
        StepFor(at);
        cut();
        player->invincibleTime = 0;
        EXPECT_TRUE(StepUntil([&] { return Ready(); }, 5))
            << player->GetTransform()->Get<Animator>()->CurrentState(0).name << " over "
            << player->IsFullBodyActionOver() << " hp " << player->Hp();
        // A reload that was cut short must not leave the gun empty.
        EXPECT_GT(player->GetWeapon()->BulletCount(), 0);
      }
    }
  }
  TakeErrors();
}

// One zombie stands a unit ahead and one two and a half behind, so the blow has to tell front from
// back. DoQTE returns whether a strike began, and the second call, made before any step, must be
// turned away.
TEST_F(ChapterOnePlayerTest, TheStrikeFellsAZombieWithinReachOnceAndSparesOneBehind) {
  Object& body = *player->GetTransform();
  Enemy& before = Spawn(body.Position() + body.Forward() * 1.f);
  Enemy& behind = Spawn(body.Position() - body.Forward() * 2.5f);
  const float full = behind.HP();
  TakeErrors();
  ASSERT_TRUE(player->DoQTE());
  EXPECT_FALSE(player->DoQTE()) << "no second strike while the first runs";
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 3)) << "the strike's clip ends it";
  EXPECT_TRUE(before.IsDead()) << "a common zombie falls to one blow";
  EXPECT_FLOAT_EQ(behind.HP(), full);
  EXPECT_EQ(level->GetCamera()->Mode(), FollowMode::PlayerMode) << "the camera is back behind the player";
}

// A medkit is bought with gold: pressed at full health it heals nothing, so it is refused and kept.
TEST_F(ChapterOnePlayerTest, AMedkitIsRefusedAtFullHealthAndUsedOnceHurt) {
  auto medkitsOut = [] {
    int shown = 0;
    // Only active objects count, so a medkit that exists but is switched off is not taken for one
    // in use.
    for (MedkitProp* each : FindComponents<MedkitProp>()) shown += each->Owner().IsActive() ? 1 : 0;
    return shown;
  };
  ASSERT_FLOAT_EQ(player->Hp(), player->MaxHp());
  EXPECT_FALSE(player->DoSkill(kMedkit));
  EXPECT_EQ(medkitsOut(), 0);
  player->OnHit(10, false, AttackType::NORMAL_UNDODGGE);
  const float hurt = player->Hp();
  ASSERT_LT(hurt, player->MaxHp());
  EXPECT_TRUE(player->DoSkill(kMedkit));
  EXPECT_EQ(medkitsOut(), 1);
  EXPECT_GT(player->Hp(), hurt);
}

// A grenade leaves the hand at the top of the throw, flies up and over and bursts once; while it is in the
// hand no other throw starts and nothing takes its place.
TEST_F(ChapterOnePlayerTest, AThrownGrenadeArcsAndBurstsOnceAndNothingElseIsThrownMeanwhile) {
  Object& body = *player->GetTransform();
  const float handHeight = body.Find("ThrowPoint")->Position().y;
  // Hurt first, because a medkit is refused at full health and the one used during the throw has
  // to be accepted.
  player->OnHit(10, false, AttackType::NORMAL_UNDODGGE);
  const float hurt = player->Hp();
  ASSERT_TRUE(player->DoSkill(kGrenade));
  EXPECT_FALSE(player->DoSkill(kGrenade)) << "a second throw waits";
  EXPECT_FALSE(player->DoSkill(kLandmine));
  EXPECT_TRUE(player->DoSkill(kMedkit)) << "a medkit is used at once";
  ASSERT_NE(player->CurUsedPropData(), nullptr);
  // The grenade is still in the hand here and its prop is looked up when the clip lets go; had the
  // medkit replaced it, the wrong prop would be thrown.
  EXPECT_EQ(player->CurUsedPropData()->ID, kGrenade) << "the medkit did not take the grenade's place";
  EXPECT_GT(player->Hp(), hurt);

  GrenadeProp* grenade = nullptr;
  ASSERT_TRUE(StepUntil(
      [&] {
        for (GrenadeProp* each : FindComponents<GrenadeProp>()) {
          if (each->Owner().IsActive()) grenade = each;
        }
        return grenade != nullptr;
      },
      1))
      << "the throw's clip lets the grenade go";
  float highest = grenade->Owner().Position().y;
  const float start = Distance(Flat(grenade->Owner().Position()), Flat(body.Position()));
  float farthest = start;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Sampled at every step, because the top of the arc falls between the throw and the burst
        // and could not be read afterwards. Distance is taken flat, so height does not count as
        // flying away.
        highest = std::max(highest, grenade->Owner().Position().y);
        farthest = std::max(farthest, Distance(Flat(grenade->Owner().Position()), Flat(body.Position())));
        return grenade->Blasts() > 0;
      },
      5));
  EXPECT_GT(highest, handHeight + 0.3f) << "it rises before it falls";
  EXPECT_GT(farthest, start + 3) << "it flies away from the player";
  // Two more seconds give a second burst the time to happen before the count is checked.
  StepFor(2);
  EXPECT_EQ(grenade->Blasts(), 1);
  EXPECT_TRUE(Ready());
}

// Checks at 9.5 and 10.5 seconds bracket the ten, with half a second to spare on either side. The
// two refused props log one error each, so a count of exactly two also shows that the adrenaline
// logged none.
TEST_F(ChapterOnePlayerTest, AdrenalineRunsTenSecondsOfBulletTimeAndAPropThePlayerCannotUseIsRefused) {
  EXPECT_TRUE(player->DoSkill(kAdrenaline));
  EXPECT_TRUE(Ready()) << "adrenaline takes no body action";
  StepFor(9.5f);
  EXPECT_TRUE(level->IsInBulletTime());
  StepFor(1);
  EXPECT_FALSE(level->IsInBulletTime());
  EXPECT_FALSE(player->DoSkill(kSpecialBullet))
      << "the special bullet is the rifle's, not a prop to use here";
  EXPECT_FALSE(player->DoSkill(0));
  EXPECT_EQ(TakeErrors().size(), 2u);
  EXPECT_EQ(player->CurUsedPropData(), nullptr);
}

}  // namespace
}  // namespace Kestrune
