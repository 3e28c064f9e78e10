#include <cmath>

#include "BattleFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/weapons/Weapon.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

// The level's HUD, down to the one thing manual fire asks of it: whether a finger is on the fire button.
class FireButtonHud : public Testing::HudRecorder {
 public:
  bool IsTouchInShootThumb(Vec2 touchPos) override { return glm::distance(touchPos, button) < radius; }

  Vec2 button{0};
  float radius = 0;
};

// The pharmacy run played in manual fire, as a mouse plays it: the sleepers of the waiting room are shot at
// with the survivor's own guns, the fire button held by a finger and the view turned onto the part aimed at.
class MouseAimTest : public Testing::BattleTest {
 protected:
  static constexpr Vec3 kFarEndOfHall{7, 0, 22};

  void Open() {
    level = &PlayCheckpoint(3);
    player = level->GetPlayer();
    ASSERT_NE(player, nullptr);
    camera = dynamic_cast<BaseCameraScript*>(level->GetCamera());
    ASSERT_NE(camera, nullptr);
    InputController& input = *player->GetInputController();
    fireHud.button = input.shootThumbCenterToScreen;
    fireHud.radius = input.thumbRadius;
    level->SetGameUI(&fireHud);
    level->SetControlMode(GameControlMode::MANUALFIRE);
    ASSERT_TRUE(StepUntil([&] { return level->GetAllEnemiesCount() >= 3; }, 3)) << "the sleepers lie there";
    level->FreezeAllEnemies();
    TakeErrors();
  }

  Enemy& Sleeper() {
    Enemy* found = nullptr;
    for (const auto& [name, each] : level->GetEnemies()) {
      if (each && !each->IsDead() && !found) found = each;
    }
    EXPECT_NE(found, nullptr);
    return *found;
  }

  Vec3 PartOf(Enemy& enemy, Bone bone) {
    Object* part = enemy.GetTransform()->FindDescendant(enemy.Name() + "|" + std::string(EnumName(bone)));
    EXPECT_NE(part, nullptr) << EnumName(bone);
    Collider* collider = part ? part->Get<Collider>() : nullptr;
    return collider ? collider->WorldBounds().Center() : Vec3(0);
  }

  // Puts the survivor `metres` from the enemy, facing it, and turns the view until its centre, where the
  // reticle is drawn, lies on `bone`.
  void Face(Enemy& enemy, float metres, Bone bone) {
    const Vec3 at = enemy.GetTransform()->Position();
    // Out along the hall's length, where ten metres still stand inside it.
    Vec3 away = Flat(kFarEndOfHall - at);
    away = glm::length(away) > 0.01f ? glm::normalize(away) : Vec3(0, 0, 1);
    const Vec3 stand = at + away * metres;
    player->WrapToPosition(stand, LookRotation(-away));
    // The view is turned by what is left between its centre and the part, as a hand on the mouse does, so
    // that however the eye hangs in the rig it ends on the part.
    constexpr float kHandGain = 0.3f;
    for (int settle = 0; settle < 150; ++settle) {
      const Vec3 to = glm::normalize(PartOf(enemy, bone) - Eye().Position());
      const Vec3 look = Eye().Forward();
      float yaw = glm::degrees(std::atan2(to.x, to.z) - std::atan2(look.x, look.z));
      if (yaw > 180) yaw -= 360;
      if (yaw < -180) yaw += 360;
      camera->angelH += kHandGain * yaw;
      camera->angelV += kHandGain * glm::degrees(std::asin(to.y) - std::asin(look.y));
      Step();
    }
  }

  Object& Eye() { return *FindObject("Main Camera"); }

  // Degrees between the view's centre and `point`, as seen from the camera.
  float OffReticle(Vec3 point) {
    const Vec3 to = glm::normalize(point - Eye().Position());
    return glm::degrees(std::acos(std::clamp(glm::dot(to, Eye().Forward()), -1.f, 1.f)));
  }

  // Holds a finger on the fire button for at most `seconds`, keeping the view on `bone` as a hand on the
  // mouse pulls against the climb, until the enemy falls; the rounds that it took.
  int HoldFireUntilDead(Enemy& enemy, Bone bone, float seconds) {
    using Engine::Input::PointerAction, Engine::Input::QueuePointer;
    Weapon& gun = *player->GetWeapon();
    int fired = 0;
    int last = gun.BulletCount();
    constexpr int kFinger = 3;
    QueuePointer(PointerAction::Down, kFinger, fireHud.button);
    for (float t = 0; t < seconds && !enemy.IsDead(); t += Time::Delta()) {
      const Vec3 to = glm::normalize(PartOf(enemy, bone) - Eye().Position());
      camera->angelH = glm::degrees(std::atan2(to.x, to.z));
      camera->angelV = glm::degrees(std::asin(to.y));
      if (gun.BulletCount() == 0) player->GetWeapon()->FillCapacity();
      Step();
      const int now = gun.BulletCount();
      if (now < last) fired += last - now;
      last = now;
    }
    QueuePointer(PointerAction::Up, kFinger, fireHud.button);
    Step();
    return fired;
  }

  FireButtonHud fireHud;
  GameScene* level = nullptr;
  Player* player = nullptr;
  BaseCameraScript* camera = nullptr;
};

// Shots leave from the eye along the view's centre, where the reticle is drawn, so what the reticle lies on
// is what a round meets, however far the muzzle hangs below and beside the eye.
TEST_F(MouseAimTest, TheReticleLiesOnThePartAimedAtFromTwoToFiveMetres) {
  Open();
  Enemy& sleeper = Sleeper();
  Physics::CastFilter shots{LayerMask::Of(9, 11, 15, 19, 27)};
  shots.triggers = Physics::Triggers::Hit;
  for (float metres : {2.f, 5.f}) {
    Face(sleeper, metres, Bone::MiddleSpine);
    EXPECT_LT(OffReticle(PartOf(sleeper, Bone::MiddleSpine)), 0.5f) << metres << " m";
    auto hit = Physics::SphereCast({Eye().Position(), Eye().Forward()}, 0.01f, 40, shots);
    ASSERT_TRUE(hit && hit->collider) << metres << " m";
    EXPECT_EQ(hit->collider->Owner().Name(), sleeper.Name() + "|MiddleSpine")
        << metres << " m: the view's centre meets " << hit->collider->Owner().Name();
  }
}

// The first blows a new player takes in the pharmacy: each is one zombie's strike at the table's damage,
// and a few of them, not one, take the survivor down.
TEST_F(MouseAimTest, ASleepersBlowsTakeTheSurvivorDownOnlyAFewAtATime) {
  Open();
  level->UnFreezeAllEnemies();
  Enemy& sleeper = Sleeper();
  const Vec3 at = sleeper.GetTransform()->Position();
  player->WrapToPosition(at + Vec3(0, 0, 1.2f), LookRotation(Vec3(0, 0, -1)));
  std::vector<float> blows;
  float hp = player->Hp();
  ASSERT_TRUE(StepUntil(
      [&] {
        if (player->Hp() < hp) {
          blows.push_back(hp - player->Hp());
          std::printf("%.2f s: a blow of %.0f;", Time::Now(), hp - player->Hp());
          for (const auto& [name, each] : level->GetEnemies()) {
            Object* claws = each->GetTransform()->FindDescendant("Claws");
            Collider* box = claws ? claws->Get<Collider>() : nullptr;
            std::printf(" %s %.1f m%s", name.c_str(),
                        glm::distance(each->Position(), player->GetTransform()->Position()),
                        box && box->IsEnabled() ? " striking" : "");
          }
          std::printf("\n");
        }
        hp = player->Hp();
        return blows.size() >= 4 || hp <= 0;
      },
      20))
      << "the sleeper wakes and strikes";
  for (float blow : blows) {
    EXPECT_FLOAT_EQ(blow, sleeper.AttackDamage());
    EXPECT_LE(blow, player->MaxHp() / 4) << "one blow of " << blow << " of " << player->MaxHp() << " health";
  }
  EXPECT_GT(player->Hp(), 0);
}

// A zombie that has walked up to strike stands square in front of the survivor; over the shoulder the
// camera still shows its chest clear of the survivor's own body, so that the reticle can be put on it.
TEST_F(MouseAimTest, AZombieAtStrikingRangeShowsBesideTheSurvivorsArm) {
  Open();
  static Window* const window = Window::Open({.resizable = false}).release();
  (void)window;
  Enemy& zombie = Sleeper();
  const Vec3 at = zombie.GetTransform()->Position();
  const float reach = zombie.AttackRange();
  player->WrapToPosition(at + Vec3(0, 0, reach), LookRotation(Vec3(0, 0, -1)));
  camera->angelH = 180;
  camera->angelV = 0;
  StepFor(1);
  Camera& view = *Eye().Get<Camera>();
  // The arm that holds the gun is the survivor's outermost part on that side.
  const float elbowX = view.WorldToScreen(player->GetTransform()->FindDescendant("RightElbow")->Position()).x;
  Object* chest = zombie.GetTransform()->FindDescendant(zombie.Name() + "|MiddleSpine");
  ASSERT_NE(chest, nullptr);
  const Bounds box = chest->Require<Collider>().WorldBounds();
  float left = 1e9f, right = -1e9f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z};
    const float x = view.WorldToScreen(point).x;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  EXPECT_LE(elbowX - left, (right - left) / 3)
      << "more than a third of the zombie's chest, " << reach << " m ahead, is behind the survivor's arm";
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "zombie-at-striking-range"));
}

struct RoundsCase {
  int weapon;
  const char* gunName;
  Bone bone;
};

class MouseAimRoundsTest : public MouseAimTest, public testing::WithParamInterface<RoundsCase> {};

// With the reticle held on the part, a sleeper falls to the rounds that the gun's damage and the zombie's
// health say, give or take what the gun's spread throws wide.
TEST_P(MouseAimRoundsTest, ASleeperFallsToTheRoundsTheTablesGive) {
  const RoundsCase wanted = GetParam();
  DataCenter::PlayerDataManager::Player().Weapon1 = wanted.weapon;
  DataCenter::PlayerDataManager::Player().Weapon2 = 0;
  Open();
  Enemy& sleeper = Sleeper();
  Face(sleeper, 5, wanted.bone);
  Weapon& gun = *player->GetWeapon();
  ASSERT_EQ(gun.Name, wanted.gunName);
  // Below the strength the level asks, its zombies take and deal several times as much.
  EXPECT_GE(level->FightPowerRatio(), 1) << "a new player's own gun is enough for the level";
  const float perRound = gun.GetDamage(false, false, wanted.bone == Bone::Head);
  const int byTables = static_cast<int>(std::ceil(sleeper.MaxHp() / perRound));
  const int fired = HoldFireUntilDead(sleeper, wanted.bone, 20);
  EXPECT_TRUE(sleeper.IsDead());
  // The spread is the gun's own (it lies inside the reticle's gap): a round meant for the head may strike
  // the body, never nothing, so aiming at the head costs no more than aiming at the body.
  const int byBodyShots = static_cast<int>(std::ceil(sleeper.MaxHp() / gun.GetDamage(false, false, false)));
  EXPECT_LE(fired, byBodyShots + 2) << sleeper.MaxHp() << " health, " << perRound << " a round";
  std::printf("gun %d (strength %.0f) on the %s: %d rounds, the tables give %d (%.0f health, %.1f a round)\n",
              wanted.weapon, player->MaxWeaponFightPower, std::string(EnumName(wanted.bone)).c_str(), fired,
              byTables, sleeper.MaxHp(), perRound);
}

INSTANTIATE_TEST_SUITE_P(Guns, MouseAimRoundsTest,
                         testing::Values(RoundsCase{2001, "M1911", Bone::MiddleSpine},
                                         RoundsCase{2001, "M1911", Bone::Head},
                                         RoundsCase{2002, "UMP", Bone::MiddleSpine},
                                         RoundsCase{2002, "UMP", Bone::Head}),
                         [](const testing::TestParamInfo<RoundsCase>& info) {
                           return fmt::format("Gun{}{}", info.param.weapon, EnumName(info.param.bone));
                         });

}  // namespace
}  // namespace Kestrune
