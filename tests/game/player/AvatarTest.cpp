#include <set>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/Player.h"
#include "game/player/weapons/WeaponFactory.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;

class AvatarTest : public Testing::RunTest {};

// Each role the player can take is a character of its own that walks the floor like the others; a role with
// no character of its own takes the first.
TEST_F(AvatarTest, EveryRoleMakesACharacterWithItsOwnFigureOnTheFloorAgent) {
  std::set<const SkinnedMesh*> figures;
  for (int role = 0; role < static_cast<int>(AvatarType::AvatarCount); ++role) {
    SCOPED_TRACE(role);
    Object& made = CreateAvatar(static_cast<AvatarType>(role));
    auto* agent = made.Get<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FALSE(agent->updateRotation) << "the view turns the player, not the walk";
    EXPECT_NE(made.Get<PlayerIK>(), nullptr);
    auto* figure = made.GetInChildren<SkinnedMeshRenderer>();
    ASSERT_NE(figure, nullptr);
    const PlayerIK& ik = *made.Get<PlayerIK>();
    ASSERT_TRUE(ik.rightHandGunRoot.Get());
    EXPECT_TRUE(ik.rightHandGunRoot->IsUnder(figure->Owner())) << "the gun goes where the hand goes";
    if (role <= static_cast<int>(AvatarType::Johnson)) figures.insert(figure->Skin());
  }
  EXPECT_EQ(figures.size(), 3u) << "Sam, Laura and Johnson each look like themselves";
  EXPECT_TRUE(TakeErrors().empty());
}

// Every kind of gun is held in both hands in a hold of its own: the right hand on the grip, the other on the
// fore-end of a long gun or round the right hand on a handgun; a long gun at the shoulder, a machine gun at
// the hip, and all of them pointing ahead when aimed, walking or firing.
TEST_F(AvatarTest, EveryGunKindIsHeldInBothHandsAndPointsAheadWhenAimed) {
  struct Case {
    const char* gun;
    bool foreEnd;
    bool atHip;
  };
  const Case cases[] = {{"M1911", false, false}, {"M4", true, false},  {"M249", true, true},
                        {"SPAS12", true, false}, {"M32", true, false}, {"AWP", true, false}};
  for (const Case& each : cases) {
    for (const char* action : {"isAim", "isShooting"}) {
      SCOPED_TRACE(fmt::format("{} {}", each.gun, action));
      Object& made = CreateAvatar(AvatarType::Sam);
      PlayerIK& ik = *made.Get<PlayerIK>();
      auto weapon = WeaponFactory::GetInstance().CreateWeapon(each.gun);
      ASSERT_TRUE(weapon);
      weapon->Name = each.gun;
      weapon->Init(nullptr, nullptr);
      Object* model = weapon->GunObject();
      ASSERT_TRUE(model);
      model->SetParent(ik.rightHandGunRoot.Get());
      model->SetLocalPosition(Vec3(0));
      model->SetLocalEuler({0, 270, 0});
      ik.SetGun(*weapon);
      Animator& animator = *made.Get<Animator>();
      animator.SetBool("isMoving", true);
      animator.SetBool("isAim", true);
      animator.SetBool(action, true);
      StepFor(0.8f);
      Object& chest = *made.FindDescendant("Chest");
      const Object* grip = model->FindDescendant("LeftGrip");
      EXPECT_EQ(grip != nullptr, each.foreEnd);
      const Vec3 leftGoal = (grip ? grip : ik.leftGrip.Get())->Position();
      EXPECT_LT(Distance(ik.leftHand->Position(), leftGoal), 0.03f) << "the other hand is on the gun";
      const Vec3 rightGoal = ik.rightHandGunRoot->Parent()->Find("RightGrip")->Position();
      EXPECT_LT(Distance(ik.rightHand->Position(), rightGoal), 0.03f) << "the right hand is on the grip";
      EXPECT_GT(glm::dot(model->Right(), made.Forward()), 0.9f) << "the muzzle points ahead";
      const float aboveChest = model->Position().y - chest.Position().y;
      if (each.atHip) {
        EXPECT_LT(aboveChest, 0) << "carried low";
      } else {
        EXPECT_GT(aboveChest, 0.05f) << "up at the shoulder or before the eyes";
      }
      made.DestroyNow();
    }
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
