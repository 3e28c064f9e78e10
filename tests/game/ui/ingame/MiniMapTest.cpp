#include <memory>

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/player/Player.h"
#include "game/ui/ingame/HudControlSets.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/MiniMap.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using DataCenter::CheckpointDataManager;

// Level 3 of the hospital, drawn for real, with its HUD.
class MiniMapTest : public Testing::RunTest {
 protected:
  MiniMapTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  GameScene& Play(int id) {
    const std::string scene = CheckpointDataManager::GetScene(id);
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(id));
    Scenes::Load(scene);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    EXPECT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission() && InGamePage::Current(); }, 12));
    return level;
  }
  // A zombie of the shipped kind standing `metres` ahead of the player, as the level camera looks.
  Enemy& ZombieAhead(GameScene& level, float metres) {
    Vec3 ahead = Camera::Main()->Owner().Forward();
    ahead.y = 0;
    const Vec3 at = level.GetPlayer()->GetTransform()->Position() + glm::normalize(ahead) * metres;
    Object& body = Instantiate("Prefabs/zombies/E_TSHIRT", at, Quat{1, 0, 0, 0});
    Enemy& enemy = level.KeepEnemy(BaseEnemySpawn::GetEnemy(EnemyType::E_TSHIRT));
    enemy.enemyType = EnemyType::E_TSHIRT;
    enemy.Init(body, Enemy::WAIT_STATE, 0, false, false, false);
    enemy.SetName("E_" + std::to_string(level.GetNextEnemyID()));
    body.SetName(enemy.Name());
    level.RegisterEnemy(enemy);
    return enemy;
  }
  MiniMapView& View() { return *InGamePage::Current()->Owner().GetInChildren<MiniMapView>(); }
  // The colour at a fraction of the map's picture, from its bottom left.
  Color MapAt(Vec2 fraction) {
    const RenderTexture& picture = *View().Picture();
    const std::vector<uint8_t> pixels = picture.ReadPixels();
    if (pixels.empty()) return {};
    const int x = std::clamp(static_cast<int>(fraction.x * picture.Width()), 0, picture.Width() - 1);
    const int row =
        std::clamp(static_cast<int>((1 - fraction.y) * picture.Height()), 0, picture.Height() - 1);
    const uint8_t* pixel = pixels.data() + (static_cast<size_t>(row) * picture.Width() + x) * 4;
    return Color::Bytes(pixel[0], pixel[1], pixel[2]);
  }
  static bool IsAmber(Color c) { return c.r > 0.8f && c.g > 0.45f && c.g < 0.8f && c.b < 0.3f; }
  static bool IsRed(Color c) { return c.r > 0.7f && c.g < 0.4f && c.b < 0.35f; }

  std::unique_ptr<Window> window;
};

TEST_F(MiniMapTest, TheMapShowsThePlayerInTheMiddleAndTheDeadAheadAboveIt) {
  GameScene& level = Play(3);
  Enemy& zombie = ZombieAhead(level, 6);
  MiniMapView& view = View();
  // Drawn on every frame here, so that the frame drawn below is one of the map's.
  view.refreshSeconds = 0;
  StepFor(0.3f);
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), "minimap-hud"));
  ASSERT_TRUE(view.Picture() && view.view && view.view->IsEnabled());
  EXPECT_EQ(view.view->Picture().get(), view.Picture()->ColorTexture().get());
  EXPECT_FALSE(Camera::Main()->cullingMask.Has(MiniMapView::kMarkLayer)) << "the level camera sees no marker";

  const MiniMapIcon* mark = level.PlayerObject()->Get<MiniMapIcon>();
  ASSERT_TRUE(mark && mark->icon && mark->icon->IsActive());
  EXPECT_NEAR(mark->icon->Position().y, level.PlayerObject()->Position().y - 1, 1e-3f);
  // Six metres ahead is up the map, at 6 / 14 of the way from the middle to the top edge.
  EXPECT_TRUE(IsAmber(MapAt({0.5f, 0.5f}))) << "the player's arrow in the middle";
  const float up = 0.5f + 0.5f * 6 / view.range;
  EXPECT_TRUE(IsRed(MapAt({0.5f, up}))) << "the zombie ahead";
  EXPECT_FALSE(IsRed(MapAt({0.5f, 1 - up}))) << "nothing behind";

  // A fallen zombie leaves the map.
  zombie.OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::AssaultRifle,
               zombie.Position(), Bone::Head);
  StepFor(0.3f);
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), ""));
  const MiniMapIcon* fallen = zombie.GetTransform()->Get<MiniMapIcon>();
  ASSERT_TRUE(fallen && fallen->icon);
  EXPECT_FALSE(fallen->icon->IsActive());
  EXPECT_FALSE(IsRed(MapAt({0.5f, up})));
  TakeErrors();
}

// The map stands on the HUD only with a picture of the level: in the first frame it shows, its cameras
// draw it before the interface, and a run that draws only now and then still shows a fresh one.
TEST_F(MiniMapTest, TheMapShowsTheLevelFromTheFirstFrameItIsShown) {
  const std::string scene = CheckpointDataManager::GetScene(3);
  CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(3));
  Scenes::Load(scene);
  FindComponent<GameScript>()->DoLoadScene(scene);
  MiniMapView* view = nullptr;
  const auto shown = [&] {
    InGamePage* hud = InGamePage::Current();
    view = hud ? hud->Owner().GetInChildren<MiniMapView>() : nullptr;
    if (!view || !view->view || !view->frame) return false;
    EXPECT_EQ(view->frame->IsEnabled(), view->view->IsEnabled()) << "the card shows only with its view";
    return view->view->IsEnabled() && view->view->Picture() != nullptr;
  };
  ASSERT_TRUE(StepUntil(shown, 12));
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), "minimap-first-frame"));
  EXPECT_GT(view->Picture()->DrawCount(), 0);
  const Color under = MapAt({0.5f, 0.5f});
  EXPECT_GT(glm::distance(Vec3(under.r, under.g, under.b),
                          Vec3(view->background.r, view->background.g, view->background.b)),
            0.05f)
      << "the floor under the player, not the empty background";

  // Many refreshes fall between two drawn frames here; the next drawn frame brings the map up to date.
  const int draws = view->Picture()->DrawCount();
  StepFor(1);
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), ""));
  EXPECT_GT(view->Picture()->DrawCount(), draws);
  EXPECT_TRUE(IsAmber(MapAt({0.5f, 0.5f}))) << "the player's arrow in the middle";
  TakeErrors();
}

// A goal far ahead waits on the map's top edge with its arrowhead pointing on; brought within the map's
// reach it stands where it is, with no arrowhead.
TEST_F(MiniMapTest, AGoalBeyondTheMapWaitsOnItsEdgeTheWayToIt) {
  GameScene& level = Play(3);
  MiniMapView& view = View();
  view.refreshSeconds = 0;
  Vec3 ahead = Camera::Main()->Owner().Forward();
  ahead.y = 0;
  ahead = glm::normalize(ahead);
  const Vec3 feet = level.PlayerObject()->Position();
  Object& beacon = Object::Create("Beacon");
  beacon.SetPosition(feet + ahead * 60.f);
  beacon.Add<MiniMapIcon>().iconTypes = {IconType::MissionTarget};
  StepFor(0.3f);
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), "minimap-goal-beyond"));
  const MiniMapIcon& mark = beacon.Require<MiniMapIcon>();
  ASSERT_TRUE(mark.icon);
  const Object* pointer = mark.icon->Find("Pointer");
  ASSERT_NE(pointer, nullptr);
  EXPECT_TRUE(pointer->IsActive());
  const float reach = view.range - MiniMapSystem::kEdgeInset;
  EXPECT_NEAR(glm::length(Vec3(mark.icon->Position() - feet) * Vec3(1, 0, 1)), reach, 0.05f);
  EXPECT_TRUE(IsAmber(MapAt({0.5f, 0.5f + 0.5f * reach / view.range}))) << "the goal on the edge ahead";
  EXPECT_TRUE(IsAmber(MapAt({0.5f, 0.5f + 0.5f * (reach + 2) / view.range}))) << "its arrowhead beyond";

  beacon.SetPosition(feet + ahead * 5.f);
  StepFor(0.3f);
  ASSERT_TRUE(Testing::DrawAndKeep(saveFolder.Path(), ""));
  EXPECT_FALSE(pointer->IsActive());
  EXPECT_TRUE(IsAmber(MapAt({0.5f, 0.5f + 0.5f * 5 / view.range})));
  EXPECT_FALSE(IsAmber(MapAt({0.5f, 0.5f + 0.5f * reach / view.range})));
  TakeErrors();
}

// The map is a square turned with the view: a goal outside it is pinned where the way to it crosses the
// square's edge, facing on, and one inside stays put.
class MiniMapEdgeTest : public Testing::RunTest {};

TEST_F(MiniMapEdgeTest, AGoalOutsideTheSquareIsPinnedWhereItsWayCrossesTheEdge) {
  struct Case {
    Vec3 goal;
    float yaw;
    bool pinned;
    Vec3 at;
  };
  const Case cases[] = {
      {{30, 0, 30}, 0, true, {11, 0, 11}},            // past the corner: the corner
      {{30, 0, 10}, 0, true, {11, 0, 11.f / 3}},      // past the right edge
      {{0, 0, 30}, 45, true, {0, 0, 11 * 1.41421f}},  // straight on, the square turned: its corner
      {{5, 0, -5}, 0, false, {5, 0, -5}},             // within reach
  };
  Object& player = Object::Create("Player");
  player.SetPosition({0, 1, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("goal {} {} at yaw {}", c.goal.x, c.goal.z, c.yaw));
    Object& goal = Object::Create("Goal");
    goal.SetPosition(c.goal + Vec3{0, 1, 0});
    auto& mark = goal.Add<MiniMapIcon>();
    Object& marker = Object::Create("Mark");
    Object& pointer = Object::Create("Pointer", &marker);
    mark.icon = &marker;
    marker.SetPosition(goal.Position() - Vec3{0, MiniMapIcon::kDrop, 0});
    mark.CaculateOutTips(player);
    EXPECT_EQ(mark.PinToEdge(player, 11, c.yaw), c.pinned);
    EXPECT_EQ(pointer.IsActiveSelf(), c.pinned);
    EXPECT_NEAR(glm::length(marker.Position() - (c.at + Vec3{0, 1 - MiniMapIcon::kDrop, 0})), 0, 1e-3f);
    if (c.pinned) {
      EXPECT_NEAR(glm::dot(marker.Forward(), glm::normalize(c.goal)), 1, 1e-4f);
    }
  }
}

TEST_F(MiniMapTest, TheMapLiesClearOfEveryControlOfEveryHudSet) {
  Play(3);
  StepFor(0.2f);
  InGamePage& hud = *InGamePage::Current();
  const Object& map = View().Owner();
  ASSERT_TRUE(map.IsActive());
  const Rect box = map.Require<RectTransform>().ScreenRect();
  const Vec2 screen = Device().screenSize;
  EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.Max().x <= screen.x && box.Max().y <= screen.y);
  for (const Graphic* part : map.GetAllInChildren<Graphic>()) EXPECT_FALSE(part->raycastTarget);
  Testing::ForEachControlSet(hud, [&](std::string_view set) {
    SCOPED_TRACE(set);
    // The sniper's post has its own set in place of the normal one, and no map.
    if (set == "sniper") {
      EXPECT_FALSE(map.IsActive());
    } else {
      Testing::ExpectClearOfControls(hud.Owner(), box);
    }
  });
  TakeErrors();
}

}  // namespace
}  // namespace Kestrune
