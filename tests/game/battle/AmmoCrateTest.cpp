/*
 * Puts an ammo crate 1.1 units ahead of the spawn point and checks three things together: the
 * bullets it pours, the capacity that costs it, and what the HUD is told. Both tests first make
 * room in the gun with Spend, since a full gun would take nothing, then step time and compare
 * totals before and after. HUD values come from the events that the fixture's recorder collects.
 */
#include <string>

#include "BattleFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/drops/ArmorBox.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {
namespace {

using Testing::kSpawn;
using Testing::LevelScene;

const std::string kKill = R"(<Mission mID="1" plotID="2" mType="KILL_ENEMY" targetAmount="5" />)";

// A crate a step in front of the spawn point, which the player faces.
std::string CrateScene(const std::string& tuning = {}) {
  return LevelScene(
      kSpawn, kKill,
      fmt::format(R"(<Object name="Crate" base="Prefabs/Props/AmmoCrate" position="0 0 1.1">{}</Object>)",
                  tuning));
}

class AmmoCrateTest : public Testing::BattleTest {
 protected:
  // Fires a magazine and a half, leaving room in the magazine and the reserve, and waits out the reload that
  // the empty magazine started: the crate pours nothing into a gun being reloaded.
  void Spend(Player& player) {
    Weapon& gun = *player.GetWeapon();
    for (int i = 0; i < gun.MaxCapacity(); ++i) gun.Fire(0);
    // Bullets in the magazine are not enough: the player must also have left CHARGER_STATE, or the
    // shots below would fall within the reload.
    ASSERT_TRUE(
        StepUntil([&] { return gun.BulletCount() > 0 && !player.IsInState(Player::CHARGER_STATE); }, 5));
    for (int i = 0; i < gun.MaxCapacity() / 2; ++i) gun.Fire(0);
  }
  float LastSent(UIDisplayEvnt evnt) const {
    // Searches from the newest event back and skips those without values. The -1 tells "never
    // sent" apart from a sent 0, which means a hidden panel.
    for (auto it = hud.events.rbegin(); it != hud.events.rend(); ++it) {
      if (it->first == evnt && !it->second.empty()) return it->second[0];
    }
    return -1;
  }
};

TEST_F(AmmoCrateTest, FacingTheCrateRefillsAMagazinePerSecondAndAFullGunCostsNothing) {
  GameScene& level = Play(CrateScene());
  Player& player = *level.GetPlayer();
  Weapon& gun = *player.GetWeapon();
  ArmorBox& crate = FindObject("Crate")->Require<ArmorBox>();
  ASSERT_EQ(player.TriggeredArmorBox.Get(), &crate) << "the player stands in the crate's reach";
  Spend(player);
  const int before = gun.BulletCount() + gun.MaxGunLoad();

  StepFor(0.5f);
  EXPECT_EQ(LastSent(UIDisplayEvnt::FOCUS_ON_ARMORBOX), 1);
  // One unit of capacity is worth one magazine, poured in a second: half a second takes 0.5, so
  // 9.5 is left of 10.
  EXPECT_NEAR(crate.capacity, 9.5f, 0.05f);
  const int poured = gun.BulletCount() + gun.MaxGunLoad() - before;
  EXPECT_NEAR(poured, gun.MaxCapacity() / 2.f, 1.5f) << "half a second pours half a magazine";
  EXPECT_GT(LastSent(UIDisplayEvnt::FILL_BULLET_PERCENT), 0);

  ASSERT_TRUE(StepUntil([&] { return gun.IsBulletFull(); }, 10));
  const float left = crate.capacity;
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(crate.capacity, left) << "a full gun takes nothing";
  EXPECT_FLOAT_EQ(LastSent(UIDisplayEvnt::FILL_BULLET_PERCENT), 1);

  // Turned away, the look misses the crate and the panel goes.
  Spend(player);
  // Spend has just made room again, so a capacity that now stays put is due to the look and not to
  // a full gun.
  level.GetCamera()->angelH = 180;
  StepFor(0.3f);
  EXPECT_EQ(LastSent(UIDisplayEvnt::FOCUS_ON_ARMORBOX), 0);
  const float turned = crate.capacity;
  StepFor(0.5f);
  EXPECT_FLOAT_EQ(crate.capacity, turned);
  TakeErrors();
}

TEST_F(AmmoCrateTest, AnEmptiedCrateCloseAndWalkingAwayHidesThePanel) {
  // At a unit a second, 0.3 runs out in about 0.3 s, well within the 2 s allowed below.
  GameScene& level = Play(CrateScene(R"(<ArmorBox capacity="0.3" />)"));
  Player& player = *level.GetPlayer();
  Weapon& gun = *player.GetWeapon();
  ArmorBox& crate = FindObject("Crate")->Require<ArmorBox>();
  auto* band = FindObject("Crate/Band")->Get<MeshRenderer>();
  const auto glowing = band->material;
  Spend(player);
  ASSERT_TRUE(StepUntil([&] { return crate.IsClosed(); }, 2));
  EXPECT_FALSE(gun.IsBulletFull()) << "a third of a magazine was all it held";
  EXPECT_FALSE(FindObject("Crate/Focus")) << "the look no longer finds it";
  EXPECT_TRUE(band->material && band->material != glowing) << "and its glow is out";

  const int held = gun.BulletCount() + gun.MaxGunLoad();
  StepFor(0.5f);
  EXPECT_EQ(gun.BulletCount() + gun.MaxGunLoad(), held);
  EXPECT_EQ(LastSent(UIDisplayEvnt::FOCUS_ON_ARMORBOX), 0);

  // From z = -6 the crate at z = 1.1 is 7.1 units away.
  player.SetPlayerPosition({0, 0, -6});
  StepFor(0.3f);
  EXPECT_EQ(player.TriggeredArmorBox.Get(), nullptr);
  TakeErrors();
}

}  // namespace
}  // namespace Kestrune
