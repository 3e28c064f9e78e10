/*
 * Checks the weapon factory, the ammunition arithmetic, the shotgun's pellet fan and the camera
 * shake without loading a level. The ammunition tests get a gun from Stocked and then fire, reload
 * and refill it, comparing the rounds in the magazine with those in reserve after each stage.
 */
#include "game/player/camera/ShakeCamera.h"
#include "game/player/weapons/WeaponFactory.h"
#include "game/player/weapons/WeaponKinds.h"
#include "support/RunTest.h"

namespace {

using namespace Kestrune;
using Testing::RunTest;

class WeaponTest : public RunTest {
 protected:
  // A gun with no model in the level, stocked as a data row of `bullets` x `magazines` would stock it.
  std::unique_ptr<Weapon> Stocked(std::string_view name, int bullets, int magazines, float bulletLimit = 0) {
    auto weapon = WeaponFactory::GetInstance().CreateWeapon(name);
    weapon->Name = std::string(name);
    WeaponStats stats;
    stats.damage = 60;
    stats.bullets = bullets;
    stats.magazines = magazines;
    stats.bulletLimit = bulletLimit;
    weapon->SetStats(stats);
    weapon->Init(nullptr, nullptr);
    // Drops the errors collected while a gun without a model was being set up.
    TakeErrors();
    return weapon;
  }
};

TEST_F(WeaponTest, EveryGunNameMakesItsKindAndNoOtherNameMakesOne) {
  const std::pair<const char*, WeaponType> cases[] = {
      {"AK47", WeaponType::AssaultRifle},   {"LEWIS", WeaponType::AssaultRifle},
      {"WINCHERSTER", WeaponType::ShotGun}, {"M629", WeaponType::HandGun},
      {"H30", WeaponType::GrenadeRifle},    {"SR02", WeaponType::Sniper}};
  for (const auto& [name, kind] : cases) {
    auto weapon = WeaponFactory::GetInstance().CreateWeapon(name);
    ASSERT_TRUE(weapon) << name;
    EXPECT_EQ(weapon->GetWeaponType(), kind) << name;
  }
  // The lookup respects case: "AK47" makes a gun and "ak47" yields null.
  EXPECT_FALSE(WeaponFactory::GetInstance().CreateWeapon("ak47"));
  EXPECT_FALSE(WeaponFactory::GetInstance().CreateWeapon("Pistol"));
  EXPECT_EQ(WeaponFactory::GunIndexOf("AWP"), 30);
  EXPECT_EQ(WeaponFactory::GunIndexOf("SR02"), 35);
}

// The reserve starts at 30 x 4 = 120, and a limit of 0.5 raises both it and its cap by half to
// 180. The magazine stays at 30.
TEST_F(WeaponTest, TalentsRaiseTheReserveAndItsCap) {
  auto weapon = Stocked("AK47", 30, 4, 0.5f);
  EXPECT_EQ(weapon->BulletCount(), 30);
  EXPECT_EQ(weapon->MaxGunLoad(), 180);
  EXPECT_EQ(weapon->MaxBulletNum(), 180);
}

TEST_F(WeaponTest, ShellReloadsNeverOverfillOrOverdraw) {
  struct Case {
    int reserve, room, added, insertions;
  };
  // One insertion adds at most two shells, fewer if the reserve or the room is smaller, and the
  // count of insertions rounds up. Reserve 8 with room 5 needs three: 2 + 2 + 1.
  const Case cases[] = {{1, 8, 1, 1}, {5, 1, 1, 1}, {5, 3, 2, 2}, {3, 8, 2, 2},
                        {8, 5, 2, 3}, {0, 4, 0, 0}, {6, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reserve " << c.reserve << " room " << c.room);
    // A magazine of 8 with one spare magazine; shots spend and a full reload leaves the reserve asked for.
    auto weapon = Stocked("SPAS12", 8, 1);
    // For reserve 5 and room 3: three shots and a full reload take the reserve from 8 to 5, then
    // three more shots leave 5 in the magazine.
    for (int i = 0; i < 8 - c.reserve; ++i) weapon->Fire(0);
    weapon->ReloadBullet();
    for (int i = 0; i < c.room; ++i) weapon->Fire(0);
    ASSERT_EQ(weapon->MaxGunLoad(), c.reserve);
    ASSERT_EQ(weapon->BulletCount(), 8 - c.room);
    EXPECT_EQ(weapon->GetMaxReloadTimes(), c.insertions);
    weapon->ReloadBulletOnce();
    EXPECT_EQ(weapon->BulletCount(), 8 - c.room + c.added);
    EXPECT_EQ(weapon->MaxGunLoad(), c.reserve - c.added);
  }
}

TEST_F(WeaponTest, AmmunitionBoxFillsMagazineThenReserveAndLosesTheRest) {
  auto weapon = Stocked("AK47", 30, 2);
  for (int i = 0; i < 10; ++i) weapon->Fire(0);
  weapon->AddBullet2Total(0);
  ASSERT_EQ(weapon->BulletCount(), 20);
  EXPECT_FALSE(weapon->AddBullet2Total(5));
  EXPECT_EQ(weapon->BulletCount(), 25);
  // Five of the 50 rounds top the magazine up from 25 to 30. The reserve is already at its cap of
  // 60, so the other 45 are lost.
  EXPECT_TRUE(weapon->AddBullet2Total(50));
  EXPECT_EQ(weapon->BulletCount(), 30);
  EXPECT_EQ(weapon->MaxGunLoad(), 60);
}

TEST_F(WeaponTest, ShotgunFansAreLopsidedWhenEven) {
  EXPECT_EQ(ShotGun::PelletAngles(5, 5), (std::vector<float>{-10, -5, 0, 5, 10}));
  // An even count has no middle pellet: two go to the left of centre and three to the right, so
  // the sixth lands at 15.
  EXPECT_EQ(ShotGun::PelletAngles(6, 5), (std::vector<float>{-10, -5, 0, 5, 10, 15}));
  EXPECT_TRUE(ShotGun::PelletAngles(0, 5).empty());
}

TEST_F(WeaponTest, AStrongerShakeReplacesAWeakerOneButNotTheReverse) {
  Object& rig = Make(R"(<Object name="Rig"><ShakeCamera /></Object>)");
  ShakeCamera& shaker = rig.Require<ShakeCamera>();
  shaker.Shake(CameraShakeType::DRASTIC);
  shaker.Shake(CameraShakeType::MIDDLE);
  EXPECT_FLOAT_EQ(shaker.Amplitude(), 1.2f);
  // A request that does not exceed the running amplitude of 1.2 leaves the 0.5 second duration
  // alone.
  shaker.Shake(0.3f, 1.2f);
  EXPECT_FLOAT_EQ(shaker.ShakeTime(), 0.5f);
  shaker.Shake(CameraShakeType::DRASTIC);
  EXPECT_TRUE(shaker.IsShaking());
  // Halfway through the 0.5 seconds the amplitude has fallen to half, 0.6. The next step passes
  // the end, and the rig's rotation must return to exactly zero.
  shaker.Step(0.25f);
  EXPECT_NEAR(shaker.CurrentAmplitude(), 0.6f, 1e-5f);
  shaker.Step(0.3f);
  EXPECT_FALSE(shaker.IsShaking());
  EXPECT_EQ(rig.LocalEuler(), Vec3(0));
}

}  // namespace
