#include <algorithm>
#include <map>
#include <set>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/battle/CampaignLevel.h"
#include "game/enemies/EnemyParts.h"
#include "game/enemies/EnemySpawns.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "support/Screens.h"

namespace Kestrune::Testing {
namespace {

class LineupTest : public CampaignLevelTest {
 protected:
  LineupTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  // Stands an enemy of `type` at `at`, facing the player; none when it could not be made.
  Enemy* Stand(EnemyType type, Vec3 at) {
    Object& where = Object::Create("Where");
    where.SetPosition(at);
    where.SetRotation(Euler(0, 180, 0));
    Enemy* made = nullptr;
    EXPECT_TRUE(Level().GetEnemyManager()->CreateEnemyPrefab(where, type, Enemy::IDLE_STATE, 0,
                                                             [&](Enemy& enemy) { made = &enemy; }));
    EXPECT_TRUE(StepUntil([&] { return made != nullptr; }, 1)) << static_cast<int>(type);
    return made;
  }
  static GameScene& Level() { return *GameApp::GetInstance().GetGameScene(); }

  std::unique_ptr<Window> window;
};

// The shown meshes of an enemy's body, as a set: what tells one look from another.
std::set<const MeshRenderer*> ShownGear(const Enemy& enemy) {
  std::set<const MeshRenderer*> shown;
  for (MeshRenderer* piece : enemy.GetTransform()->GetAllInChildren<MeshRenderer>())
    if (piece->Owner().IsActive() && piece->Owner().Name() != "Eyes") shown.insert(piece);
  return shown;
}

// Every kind stands in the first ward, seen by the level's own camera: the plain dead and their armoured,
// armed and red-eyed variants in one picture, the elites and bosses in another. An armoured or armed body
// wears or carries something the plain one does not, and its fallen body keeps it.
TEST_F(LineupTest, EveryKindAndVariantStandsInTheLevelAndLooksItsOwn) {
  GameScene& level = PlayCheckpoint(1);
  Object& body = *level.GetPlayer()->GetTransform();
  // Right of centre, where the camera over the shoulder looks past the player.
  const Vec3 side = body.Right();
  const Vec3 ahead = body.Position() + body.Forward() * 5.f + side * 0.5f;

  // The nine plain kinds in a row, the variants of the first three behind them.
  std::vector<Enemy*> plain;
  for (int kind = 0; kind < 9; ++kind)
    plain.push_back(Stand(static_cast<EnemyType>(kind),
                          ahead + side * (0.42f * (kind - 4)) + body.Forward() * (kind % 2 * 0.5f)));
  struct Variant {
    EnemyType code;
    int armour, weapon;
  };
  const Variant variants[] = {{EnemyType::E_TSHIRT_ARMOR, 0, -1},
                              {EnemyType::E_FAT_ARMOR, 1, -1},
                              {EnemyType::E_TSHIRT_WEAPON, -1, 0},
                              {EnemyType::E_FAT_WEAPON, -1, 1},
                              {EnemyType::REDEYE_NORMAL, -1, -1}};
  std::vector<Enemy*> variant;
  for (size_t i = 0; i < std::size(variants); ++i) {
    Enemy* made = Stand(variants[i].code, ahead - body.Forward() * 2.2f + side * (0.62f * (float(i) - 2)));
    ASSERT_NE(made, nullptr);
    if (variants[i].armour >= 0 || variants[i].weapon >= 0) {
      made->armorID = variants[i].armour;
      made->armID = variants[i].weapon;
      made->Attr()->SetArmorsAndWeapons(made->armorID, made->armID);
    }
    variant.push_back(made);
  }
  StepFor(0.4f);
  level.FreezeAllEnemies();
  Step(2);
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "lineup-plain"));

  const auto plainLook = ShownGear(*plain[0]);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(variant[i]->isArmored || variant[i]->isArmed);
    EXPECT_GT(ShownGear(*variant[i]).size(), plainLook.size()) << "it wears or carries something";
  }
  EXPECT_NE(ShownGear(*variant[0]), ShownGear(*variant[1]));
  EXPECT_TRUE(variant[4]->isRedEye);

  // The fallen keep what they wore or carried: a riot helmet, a hard hat, a pipe and a cleaver.
  level.UnFreezeAllEnemies();
  // The plain ones step aside, so that the fallen are seen.
  for (Enemy* standing : plain) standing->RemoveImmediatelyWithCallBack();
  for (size_t i = 0; i < 4; ++i) {
    Enemy& armed = *variant[i];
    armed.OnHit(DamageProperty(armed.MaxHp() * 10), WeaponType::AssaultRifle, armed.Position(),
                Bone::MiddleSpine);
  }
  StepFor(1.5f);
  for (const char* kept : {"RiotHelmet", "HardHat", "Pipe", "Cleaver"}) {
    bool onAFallenBody = false;
    for (MeshRenderer* drawn : FindComponents<MeshRenderer>()) {
      bool onALiveOne = false;
      for (Enemy* standing : variant)
        onALiveOne = onALiveOne || drawn->Owner().IsUnder(*standing->GetTransform());
      onAFallenBody = onAFallenBody || (drawn->Owner().Name() == kept && !onALiveOne);
    }
    EXPECT_TRUE(onAFallenBody) << kept;
  }
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "lineup-fallen"));

  level.RemoveAllEnemiesInSceneWithCallback();
  Step(2);

  // The elites and bosses, further off, for they tower.
  const Vec3 far = body.Position() + body.Forward() * 7.f;
  for (int kind = 9; kind < 16; ++kind)
    Stand(static_cast<EnemyType>(kind),
          far + side * (1.1f * (kind - 12)) + body.Forward() * (kind % 2 * 1.5f));
  StepFor(0.4f);
  level.FreezeAllEnemies();
  Step(2);
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "lineup-elites"));
}

// Where figures stand across the view at `distance` ahead of the player, nearest the middle of the screen
// first: places whose chest the camera sees on screen, clear of the player's own figure (the box round its
// feet and head, widened by its shoulders) and at least `gap` pixels from one another.
std::vector<Vec3> SlotsInView(const Camera& camera, const Object& player, float distance, float gap) {
  const Vec3 up(0, 1, 0);
  const Vec3 side = player.Right();
  const Vec3 feet = player.Position();
  float left = 1e9f, right = -1e9f;
  for (const Vec3& corner : {feet - side * 0.4f, feet + side * 0.4f, feet + up * 1.9f - side * 0.4f,
                             feet + up * 1.9f + side * 0.4f}) {
    left = std::min(left, camera.WorldToScreen(corner).x);
    right = std::max(right, camera.WorldToScreen(corner).x);
  }
  const Vec2 screen = camera.TargetSize();
  const float margin = 0.05f * screen.x;
  std::vector<std::pair<float, Vec3>> candidates;
  for (float across = -14; across <= 14; across += 0.1f) {
    const Vec3 at = feet + player.Forward() * distance + side * across;
    const Vec3 chest = camera.WorldToScreen(at + up * 1.2f);
    // Left of the gun panel, off the screen's edge and out from behind the player.
    if (chest.z <= 0 || chest.x < margin || chest.x > screen.x * 0.7f) continue;
    if (chest.x > left - gap / 2 && chest.x < right + gap / 2) continue;
    candidates.emplace_back(chest.x, at);
  }
  std::sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
    return std::abs(a.first - screen.x / 2) < std::abs(b.first - screen.x / 2);
  });
  std::vector<float> taken;
  std::vector<Vec3> open;
  for (const auto& [x, at] : candidates) {
    if (std::any_of(taken.begin(), taken.end(), [&](float other) { return std::abs(other - x) < gap; }))
      continue;
    taken.push_back(x);
    open.push_back(at);
  }
  return open;
}

// Every kind in the open of a city square, seen by the level's own camera: the plain dead and their
// variants in near rows, the elites and bosses apart behind them, each figure clear of the others and of the
// player, left of the gun panel.
TEST_F(LineupTest, EveryKindStandsApartInAWideSquare) {
  GameScene& level = PlayCheckpoint(28);
  Object& body = *level.GetPlayer()->GetTransform();
  auto& rig = *FindComponent<TPSSimpleCameraScript>();
  // Out of the west street into the square, looking east across it.
  ASSERT_TRUE(body.Require<NavMeshAgent>().Warp({4, 0, 16}));
  rig.angelH = 90;
  rig.angelV = -4;
  StepFor(0.8f);
  const Camera& camera = *Camera::Main();
  const EnemyType near[] = {EnemyType::E_TSHIRT,     EnemyType::E_TSHIRT_ARMOR, EnemyType::E_TSHIRT_WEAPON,
                            EnemyType::E_FAT1,       EnemyType::E_FAT2,         EnemyType::E_FAT_ARMOR,
                            EnemyType::E_FAT_WEAPON, EnemyType::E_MAN1,         EnemyType::E_MAN2,
                            EnemyType::E_WOMAN1,     EnemyType::E_WOMAN2,       EnemyType::E_WOMAN3,
                            EnemyType::E_WOMAN4,     EnemyType::REDEYE_NORMAL,  EnemyType::E_BOMBER2};
  // Two rows, the second row's figures in the gaps of the first.
  std::vector<Vec3> places = SlotsInView(camera, body, 4.6f, 70);
  const std::vector<Vec3> back = SlotsInView(camera, body, 7.4f, 70);
  places.resize(std::min<size_t>(places.size(), 8));
  for (const Vec3& at : back)
    if (places.size() < std::size(near)) places.push_back(at + body.Right() * 0.35f);
  ASSERT_GE(places.size(), std::size(near)) << "room in view for every plain kind";
  for (size_t i = 0; i < std::size(near); ++i) ASSERT_NE(Stand(near[i], places[i]), nullptr) << i;
  StepFor(0.4f);
  level.FreezeAllEnemies();
  Step(2);
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "lineup-square-dead"));

  level.RemoveAllEnemiesInSceneWithCallback();
  Step(2);
  std::vector<Vec3> far = SlotsInView(camera, body, 9.5f, 90);
  ASSERT_GE(far.size(), 6u) << "room in view for every elite and boss";
  for (int kind = 9; kind < 15; ++kind)
    ASSERT_NE(Stand(static_cast<EnemyType>(kind), far[kind - 9] + body.Forward() * (kind % 2 * 1.5f)),
              nullptr)
        << kind;
  StepFor(0.4f);
  level.FreezeAllEnemies();
  Step(2);
  ASSERT_TRUE(::Testing::DrawAndKeep(saveFolder.Path(), "lineup-square-elites"));
}

}  // namespace
}  // namespace Kestrune::Testing
