#include <cmath>

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleFixture.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/weapons/WeaponFactory.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

class GunAimTest : public Testing::BattleTest {
 protected:
  GunAimTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }
  std::unique_ptr<Window> window;
};

float PitchOf(Vec3 direction) { return glm::degrees(std::asin(std::clamp(direction.y, -1.f, 1.f))); }

// Seen from the level's own camera, each kind of long gun is held where the camera sees it and follows the
// view as it pitches up and down: the muzzle leans with the reticle, at rest and while aiming.
TEST_F(GunAimTest, TheGunInHandFollowsTheViewUpAndDown) {
  GameScene& level = PlayCheckpoint(1);
  Player& player = *level.GetPlayer();
  auto& camera = *FindComponent<TPSSimpleCameraScript>();
  for (const char* gun : {"M4", "M249", "SPAS12", "AWP"}) {
    auto made = WeaponFactory::GetInstance().CreateWeapon(gun);
    ASSERT_TRUE(made) << gun;
    made->Name = gun;
    Weapon& kept = *made;
    player.AddWeapon(std::move(made));
    player.ChangeWeapon(kept);
    for (bool aiming : {false, true}) {
      float lowest = 0;
      for (float pitch : {28.f, 0.f, -22.f}) {
        SCOPED_TRACE(fmt::format("{} {} {}", gun, aiming ? "aiming" : "at rest", pitch));
        camera.angelV = pitch;
        if (aiming) {
          // As after a burst: the arms stay up at the shoulder until the aim runs out.
          player.SetState(Player::AIM_STATE);
          player.SetIsAim(true);
        } else {
          player.SetState(Player::IDLE_STATE);
        }
        StepFor(0.8f);
        ASSERT_TRUE(kept.GunObject());
        const Vec3 muzzle = kept.GunObject()->Right();
        const Vec3 view = camera.MainCamera()->Owner().Forward();
        EXPECT_GT(glm::dot(Normalized(Vec3(muzzle.x, 0, muzzle.z)), Normalized(Vec3(view.x, 0, view.z))),
                  aiming ? 0.98f : 0.9f)
            << "the gun points the way the view looks";
        if (aiming) {
          EXPECT_NEAR(PitchOf(muzzle), PitchOf(view), 6) << "the gun aimed lies along the view";
          ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), fmt::format("gun-{}-{}", gun, int(pitch))));
        } else if (pitch == 28) {
          lowest = PitchOf(muzzle);
        } else {
          // At the ready the gun points lower than the view, but it still leans with it.
          EXPECT_LT(PitchOf(muzzle), lowest - 0.7f * (28 - pitch)) << "the lowered gun follows the view down";
        }
      }
    }
  }
  EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace Kestrune
