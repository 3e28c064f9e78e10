#include <functional>

#include "BattleFixture.h"
#include "engine/animation/Animator.h"
#include "game/battle/props/GameProp.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/PropDataManager.h"
#include "game/player/Player.h"

namespace Kestrune {
namespace {

using testing::Contains;

constexpr int kMedkit = 4001;
constexpr int kAdrenaline = 4002;
constexpr int kGrenade = 4003;
constexpr int kLandmine = 4004;
constexpr int kSpecialBullet = 4008;

// Sam in the first level, with his own body, clips and gun: what the clips end must come to an end.
class ChapterOnePlayerTest : public Testing::BattleTest {
 protected:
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

  Object& Body() { return *player->GetTransform()->Find("Body"); }

  // Back to the states that move and shoot, with nothing half done.
  bool Ready() const {
    return player->IsFullBodyActionOver() &&
           (player->IsInState(Player::IDLE_STATE) || player->IsInState(Player::AIM_STATE));
  }

  GameScene* level = nullptr;
  Player* player = nullptr;
};

TEST_F(ChapterOnePlayerTest, DeathFellsThePlayerAndLosesTheLevelAndAReviveGetsHimUp) {
  player->OnHit(1000, false, AttackType::NORMAL_UNDODGGE);
  Step();
  EXPECT_TRUE(player->IsInState(Player::DEAD_STATE));
  EXPECT_EQ(level->GetPlayingState(), PlayingState::GameLose);
  EXPECT_THAT(hud.calls, Contains("failed")) << "the failure page opens";
  StepFor(1.5f);
  EXPECT_LT(Body().LocalEuler().x, 300) << "lying on the floor, not standing";
  EXPECT_GT(Body().LocalEuler().x, 200);

  level->Revive();
  ASSERT_TRUE(StepUntil([&] { return Ready(); }, 3)) << "the rebirth clip ends in a player who can play";
  EXPECT_EQ(player->Hp(), player->MaxHp());
  EXPECT_NEAR(Body().LocalPosition().y, 0, 0.02f);
}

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
      for (float at : {0.f, 0.1f, 0.3f, 0.6f}) {
        SCOPED_TRACE(testing::Message() << action << " cut by " << interruption << " after " << at << " s");
        ASSERT_TRUE(StepUntil([&] { return Ready(); }, 5));
        player->AddHp(player->MaxHp());
        player->invincibleTime = 0;
        start();
        StepFor(at);
        cut();
        player->invincibleTime = 0;
        EXPECT_TRUE(StepUntil([&] { return Ready(); }, 5))
            << player->GetTransform()->Get<Animator>()->CurrentState(0).name << " over "
            << player->IsFullBodyActionOver() << " hp " << player->Hp();
        EXPECT_GT(player->GetWeapon()->BulletCount(), 0);
      }
    }
  }
  TakeErrors();
}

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

// A grenade leaves the hand at the top of the throw, flies up and over and bursts once; while it is in the
// hand no other throw starts and nothing takes its place.
TEST_F(ChapterOnePlayerTest, AThrownGrenadeArcsAndBurstsOnceAndNothingElseIsThrownMeanwhile) {
  Object& body = *player->GetTransform();
  const float handHeight = body.Find("ThrowPoint")->Position().y;
  player->OnHit(10, false, AttackType::NORMAL_UNDODGGE);
  const float hurt = player->Hp();
  ASSERT_TRUE(player->DoSkill(kGrenade));
  EXPECT_FALSE(player->DoSkill(kGrenade)) << "a second throw waits";
  EXPECT_FALSE(player->DoSkill(kLandmine));
  EXPECT_TRUE(player->DoSkill(kMedkit)) << "a medkit is used at once";
  ASSERT_NE(player->CurUsedPropData(), nullptr);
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
        highest = std::max(highest, grenade->Owner().Position().y);
        farthest = std::max(farthest, Distance(Flat(grenade->Owner().Position()), Flat(body.Position())));
        return grenade->Blasts() > 0;
      },
      5));
  EXPECT_GT(highest, handHeight + 0.3f) << "it rises before it falls";
  EXPECT_GT(farthest, start + 3) << "it flies away from the player";
  StepFor(2);
  EXPECT_EQ(grenade->Blasts(), 1);
  EXPECT_TRUE(Ready());
}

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
