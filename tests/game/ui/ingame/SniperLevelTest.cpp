#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/battle/missions/Mission.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/states/EnemyStates.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/GlobalMessage.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/ItemDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/ui/ingame/EndOfLevelPages.h"
#include "game/ui/ingame/EnemyRadar.h"
#include "game/ui/ingame/InGamePage.h"
#include "game/ui/ingame/MissionTargetPointer.h"
#include "game/ui/ingame/SnipeUI.h"
#include "support/RunTest.h"
#include "support/Screens.h"

namespace Kestrune {
namespace {

using namespace DataCenter;

constexpr int kSniperLevel = 5;
constexpr int kRifle = 2101;

// Level 1-5 on the hospital roof, played through the HUD as a player plays it: the rifle that the chapter map
// hands out is in the second slot, and the levels before are passed.
class SniperLevelTest : public Testing::RunTest {
 protected:
  GameScene& Open(int checkpoint = kSniperLevel) {
    GlobalData::Instance()->SetFirstShouLei(0);
    for (int id = 1; id < checkpoint && id <= 30; ++id)
      CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(id));
    PlayerDataManager::Equip(EquipmentPosition::Weapon2, kRifle);
    CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(checkpoint));
    const std::string scene = CheckpointDataManager::GetScene(checkpoint);
    Scenes::Load(scene);
    FindComponent<GameScript>()->DoLoadScene(scene);
    GameScene& level = *GameApp::GetInstance().GetGameScene();
    EXPECT_TRUE(StepUntil([&] { return Sniper().introPage->IsActive(); }, 8));
    return level;
  }

  GameScene& Level() { return *GameApp::GetInstance().GetGameScene(); }
  UiManager& Ui() { return *UiManager::Instance(); }
  InGamePage& Hud() { return *InGamePage::Current(); }
  SnipeUI& Sniper() { return Hud().snipeUI->Require<SnipeUI>(); }
  SnipeScopeUI& Scope() { return *Sniper().snipeScopeUI; }
  bool Shown(PageName name) {
    GamePage* page = Ui().GetPage(name);
    return page && page->Owner().IsActive();
  }
  Object& Find(const std::string& path) {
    Object* found = Hud().Owner().Find(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }

  using RunTest::Tap;
  void Tap(const std::string& path, PageName page) {
    Object* found = Ui().GetPage(page)->Owner().Find(path);
    ASSERT_TRUE(found) << path;
    Tap(*found);
  }

  // A finger on the zoom slider at `fraction` of its travel, as a thumb slides it there.
  void Zoom(float fraction) {
    const Rect area = Sniper().fovSlider->Owner().Require<RectTransform>().ScreenRect();
    Tap(Vec2{area.Center().x, area.y + area.height * fraction});
  }

  // Starts the level from its introduction and waits for the radio and the mission.
  void Start() {
    Tap(Find("Sniper/Intro/Panel/Start"));
    ASSERT_TRUE(StepUntil([&] { return Level().sceneMissions()->CurMission() != nullptr; }, 6));
  }

  Weapon& Rifle() { return *Level().GetPlayer()->GetWeapon(); }
  Object& View() { return Level().GetCamera()->Owner(); }

  // A finger laid on open ground of the screen and drawn by `delta` pixels, as a thumb turns the view.
  void Drag(Vec2 delta) {
    const Vec2 from{480, 400};
    Input::QueuePointer(Input::PointerAction::Down, 1, from);
    Step();
    Input::QueuePointer(Input::PointerAction::Move, 1, from + Vec2{0, 1});
    Step();
    Input::QueuePointer(Input::PointerAction::Move, 1, from + Vec2{0, 1} + delta);
    Step();
    Input::QueuePointer(Input::PointerAction::Up, 1, from + Vec2{0, 1} + delta);
    Step();
  }

  // The view's heading and its pitch below the horizon, in degrees.
  Vec2 Heading() {
    const Vec3 forward = View().Forward();
    return {glm::degrees(std::atan2(forward.x, forward.z)), glm::degrees(-std::asin(forward.y))};
  }
  static Vec2 HeadingTo(Vec3 from, Vec3 to) {
    const Vec3 d = glm::normalize(to - from);
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(-std::asin(d.y))};
  }

  // Turns the view by drags, one axis at a time, until it points at `target()`; learns on the way how far a
  // pixel of drag turns it. A walking target is led by as far as it went over the last drag.
  bool AimAt(const std::function<std::optional<Vec3>()>& target, float tolerance = 0.45f) {
    std::optional<Vec3> lastDragged;
    for (int turn = 0; turn < 40; ++turn) {
      auto point = target();
      if (!point) return false;
      const Vec2 error = HeadingTo(View().Position(), *point) - Heading();
      if (std::abs(error.x) < tolerance && std::abs(error.y) < tolerance) return true;
      for (int axis = 0; axis < 2; ++axis) {
        if (axis > 0 && !(point = target())) return false;
        Vec3 lead = lastDragged ? *point - *lastDragged : Vec3(0);
        lead.y = 0;
        const float wrong = (HeadingTo(View().Position(), *point + lead) - Heading())[axis];
        if (std::abs(wrong) < tolerance * 0.66f) continue;
        lastDragged = point;
        const float before = Heading()[axis];
        Vec2 delta{0};
        delta[axis] = std::clamp(wrong / degreesPerPixel[axis], -300.f, 300.f);
        if (std::abs(delta[axis]) < 1) delta[axis] = delta[axis] < 0 ? -1 : 1;
        Drag(delta);
        StepFor(0.1f, 1 / 30.f);
        const float turned = Heading()[axis] - before;
        if (std::abs(delta[axis]) >= 8 && std::abs(turned) > 0.01f)
          degreesPerPixel[axis] = turned / delta[axis];
      }
    }
    return false;
  }

  // The chest of a live enemy that the rifle can see from here, nearest the view's line first.
  std::optional<Vec3> ChestInSight(Enemy*& chosen, bool fleeingToo) {
    chosen = nullptr;
    float best = 1e9f;
    std::optional<Vec3> found;
    for (const auto& [name, enemy] : Level().GetEnemies()) {
      if (!enemy || enemy->HP() <= 0) continue;
      auto head = ChestOf(*enemy);
      if (!head || !InSight(*head)) continue;
      const Vec2 off = HeadingTo(View().Position(), *head) - Heading();
      // Those running for the gates first, while they can still be had.
      const bool fleeing = enemy->curSnipePatrolPoint && enemy->curSnipePatrolPoint->isEscape;
      if (fleeing && !fleeingToo) continue;
      const float cost = std::abs(off.x) + std::abs(off.y) + (fleeing ? 0 : 1000);
      if (cost < best) {
        best = cost;
        found = head;
        chosen = enemy;
      }
    }
    return found;
  }
  static std::optional<Vec3> ChestOf(Enemy& enemy) {
    Object* body = enemy.EnemyObject();
    if (!body) return std::nullopt;
    std::optional<Vec3> head;
    for (Collider* part : body->GetAllInChildren<Collider>()) {
      if (part->Owner().Name().ends_with("|Chest")) return part->Owner().Position();
      if (part->Owner().Name().ends_with("|Head")) head = part->Owner().Position();
    }
    return head;
  }
  static std::optional<Vec3> HeadOf(Enemy& enemy) {
    Object* body = enemy.EnemyObject();
    if (!body) return std::nullopt;
    for (Collider* part : body->GetAllInChildren<Collider>()) {
      if (part->Owner().Name().ends_with("|Head")) return part->Owner().Position();
    }
    return std::nullopt;
  }
  // Whether a round as wide as the rifle's from the view to `point` meets this enemy before anything else.
  bool InClearSight(const Enemy& enemy, Vec3 point) {
    const Vec3 from = View().Position();
    for (const Physics::Hit& hit :
         Physics::SphereCastAll(Ray{from, glm::normalize(point - from)}, 0.15f, glm::length(point - from) + 1,
                                Physics::CastFilter{LayerMask::Of(9, 11, 15)})) {
      if (!hit.collider) continue;
      return hit.collider->Owner().Name().starts_with(enemy.Name() + "|");
    }
    return false;
  }
  // Whether the very middle of the view meets this enemy's head before anything else.
  bool HeadShows(const Enemy& enemy) {
    for (const Physics::Hit& hit : Physics::RaycastAll(Ray{View().Position(), View().Forward()}, 200,
                                                       Physics::CastFilter{LayerMask::Of(9, 11, 15)})) {
      if (hit.collider) return hit.collider->Owner().Name() == enemy.Name() + "|Head";
    }
    return false;
  }
  bool InSight(Vec3 point) {
    const Vec3 from = View().Position();
    const Vec3 to = point - from;
    auto blocked = Physics::Raycast(Ray{from, glm::normalize(to)}, glm::length(to) - 0.3f,
                                    Physics::CastFilter{LayerMask::Of(11, 15)});
    return !blocked;
  }

  // Aims at the chest of one enemy in sight and fires once the scope has settled; false when none is in
  // sight or the aim could not be taken.
  bool ShootOne(bool fleeingToo = true) {
    Enemy* chosen = nullptr;
    if (!ChestInSight(chosen, fleeingToo)) return false;
    if (!AimAt([&]() -> std::optional<Vec3> {
          if (!chosen || chosen->HP() <= 0) return std::nullopt;
          return ChestOf(*chosen);
        }))
      return false;
    if (!StepUntil([&] { return Sniper().CanShoot() && Scope().IsScopeShow; }, 3, 1 / 30.f)) return false;
    Tap(Find("Sniper/Fire"));
    StepFor(0.9f, 1 / 30.f);
    return true;
  }

  Vec2 degreesPerPixel{0.05f, 0.05f};
};

TEST_F(SniperLevelTest, TheIntroductionHoldsTheLevelUntilThePlayerTakesAim) {
  GameScene& level = Open();
  EXPECT_EQ(Time::Scale(), 0);
  EXPECT_EQ(Sniper().levelIntro->GetText(), GlobalData::GetText("CHECKPOINT_NAME_05"));
  EXPECT_EQ(Rifle().GetWeaponType(), WeaponType::Sniper);
  EXPECT_EQ(Sniper().scope->GetText(), fmt::format("{}X", Rifle().SnipeScope()));
  EXPECT_FALSE(Hud().normalUI->IsActive());
  Start();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_FALSE(Sniper().introPage->IsActive());
  EXPECT_TRUE(Sniper().SnipeGuideObject->IsActive()) << "the zoom hint comes once, after the introduction";
  EXPECT_EQ(level.PlayingMode(), GamePlayingMode::SnipeMode);
  EXPECT_EQ(Sniper().missionDescription->GetText(), "Clear the yard for Laura: 0/6");
  StepFor(1);
  const Vec3 post = FindObject("Post")->Position();
  EXPECT_LT(Distance(Flat(level.GetPlayer()->GetTransform()->Position()), Flat(post)), 0.05f)
      << "the player stands on the post, whatever the floor below";
  EXPECT_NEAR(level.GetPlayer()->GetTransform()->Position().y, post.y, 0.2f);
}

TEST_F(SniperLevelTest, TheSliderRaisesTheScopeZoomsAndDropsItAgain) {
  GameScene& level = Open();
  Start();
  BaseCameraScript& camera = *level.GetCamera();
  Zoom(1);
  EXPECT_FALSE(Sniper().SnipeGuideObject->IsActive());
  EXPECT_EQ(Prefs::GetInt(SnipeUI::kGuideRecorder), 1) << "the hint is done for good";
  EXPECT_TRUE(Scope().IsScopeShow);
  EXPECT_FLOAT_EQ(Sniper().targetFOV, Rifle().GetGunSightFOV(Sniper().fovSlider->Value()));
  StepFor(1);
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), Sniper().targetFOV) << "the view settles exactly on the zoom";
  EXPECT_EQ(Scope().blurValue, 0) << "the view clears once the scope is up";
  for (const MeshRenderer* drawn : level.GetPlayer()->GetTransform()->GetAllInChildren<MeshRenderer>())
    EXPECT_FALSE(drawn->IsEnabled()) << "the figure is out of the way of the lens: " << drawn->Owner().Name();
  EXPECT_TRUE(level.GetPlayer()->GetTransform()->IsActive())
      << "the body stays in the level for its triggers";

  Zoom(0);
  EXPECT_FALSE(Scope().IsScopeShow);
  EXPECT_EQ(Sniper().targetFOV, SnipeUI::kNormalFOV);
  // The blur jumped to 5 as the finger went down, and clears at 20 a second: 0.25 s in all.
  const float tapped = 2 * Testing::kFrame;
  EXPECT_NEAR(Scope().blurValue, SnipeScopeUI::BLUR_MAX - 20 * tapped, 1e-3f);
  StepFor(0.2f - tapped);
  EXPECT_GT(Scope().blurValue, 0);
  StepFor(0.06f);
  EXPECT_EQ(Scope().blurValue, 0);
  StepFor(1);
  EXPECT_FLOAT_EQ(camera.GetFieldOfView(), SnipeUI::kNormalFOV);
}

TEST_F(SniperLevelTest, SixKillsClearTheYardAndTheWinIsCreditedOnce) {
  GameScene& level = Open();
  Start();
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  Zoom(0.6f);
  StepFor(1);
  int shots = 0;
  while (level.GetPlayingState() == PlayingState::GamePlaying && shots < 30) {
    if (!ShootOne()) StepFor(0.5f, 1 / 30.f);
    ++shots;
  }
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::GameOverPage); }, 12, 1 / 30.f))
      << "kills " << level.PlayerKill() << " after " << shots << " tries";
  EXPECT_GE(level.PlayerKill(), 6);
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 2));
  const int credited = ItemDataManager::GetCurrency(CommonDataType::GOLD) - gold;
  EXPECT_GE(credited, CheckpointDataManager::GetCheckpointData(kSniperLevel)->AwardCount.front());
  EXPECT_TRUE(CheckpointDataManager::GetCheckpointData(kSniperLevel)->Passed);
  Step(30);
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD) - gold, credited) << "credited once";
}

// Whatever sits under the scope's cross is what the bullet meets: the head of a walking patroller, put there
// by drags alone, is a kill and a head shot, at the widest zoom and at the closest.
TEST_F(SniperLevelTest, AShotThroughTheCrossKillsThePatrollerUnderIt) {
  GameScene& level = Open();
  Start();
  for (const float zoom : {0.2f, 1.f}) {
    SCOPED_TRACE(fmt::format("zoom {}", zoom));
    Zoom(zoom);
    StepFor(1);
    Enemy* target = nullptr;
    for (const auto& [name, enemy] : level.GetEnemies()) {
      if (!enemy || enemy->IsDead() || enemy->GetState()->key != StateKey::SNIPE_PATROL) continue;
      const auto head = HeadOf(*enemy);
      if (head && InClearSight(*enemy, *head)) target = enemy;
    }
    ASSERT_TRUE(target) << "a patroller walks in the open below the post";
    ASSERT_TRUE(AimAt([&] { return HeadOf(*target); }, 0.1f));
    ASSERT_TRUE(StepUntil([&] { return Sniper().CanShoot() && Scope().IsScopeShow; }, 3, 1 / 30.f));
    // The view settles after the last drag and the patroller walks on: the cross is laid again just before
    // the shot, and the shot waits while a swinging arm hides the head.
    bool laid = false;
    for (int tries = 0; tries < 30 && !laid; ++tries) {
      laid = AimAt([&] { return HeadOf(*target); }, 0.05f) && HeadShows(*target);
      if (!laid) StepFor(0.1f, 1 / 30.f);
    }
    ASSERT_TRUE(laid) << "the head never showed clear under the cross";
    const int kills = level.PlayerKill();
    Tap(Find("Sniper/Fire"));
    bool marked = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          marked |= Sniper().uiEffectAnimator->CurrentState().name.ends_with("HeadShoot");
          return target->IsDead() && marked;
        },
        2, 1 / 30.f))
        << "the bullet missed a head under the cross; it has " << target->HP() << " left";
    EXPECT_EQ(level.PlayerKill(), kills + 1);
    StepFor(1, 1 / 30.f);
  }
}

TEST_F(SniperLevelTest, ShootingOneOfEachGroupLetsTheRestRunAndTheLevelIsLost) {
  GameScene& level = Open();
  Start();
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  Zoom(0.6f);
  StepFor(1);
  // Each kill sends the rest of its group to the gates; with three groups broken and the runners let go,
  // six cannot be had.
  for (int tries = 0; tries < 12 && level.PlayerKill() < 3 && !Shown(PageName::FailedNoticePage); ++tries) {
    if (!ShootOne(false)) StepFor(1, 1 / 30.f);
  }
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::FailedNoticePage); }, 40, 1 / 30.f));
  EXPECT_LT(level.PlayerKill(), 6);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GameLose);
  EXPECT_TRUE(Hud().Owner().IsActive()) << "the failure page lies over the sniper's view";

  Tap("Panel/End", PageName::FailedNoticePage);
  ASSERT_TRUE(Shown(PageName::GameOverPage));
  Tap(Ui().GetPage(PageName::GameOverPage)->Owner());
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::CommonFinishPage); }, 2));
  EXPECT_FALSE(CheckpointDataManager::GetCheckpointData(kSniperLevel)->Passed);
  EXPECT_LT(ItemDataManager::GetCurrency(CommonDataType::GOLD) - gold,
            CheckpointDataManager::GetCheckpointData(kSniperLevel)->AwardCount.front())
      << "a lost level pays no award";
}

// Level 14 has two missions on one post: the platform cleared, then Johnson's run covered. The shot that
// clears the platform is an ordinary one; only the level's last shot flies slowly and holds the level still.
TEST_F(SniperLevelTest, TheShotEndingTheFirstOfTwoMissionsLeavesPlayRunning) {
  GameScene& level = Open(14);
  Start();
  const int first = level.sceneMissions()->CurMission()->mID;
  Zoom(0.6f);
  StepFor(1);
  // All but one of the platform's walkers fall to someone else's rounds; the last is the rifle's.
  Enemy* last = nullptr;
  for (const auto& [name, enemy] : level.GetEnemies()) {
    if (enemy && enemy->GetEnemyType() != EnemyType::E_SPITTER) last = enemy;
  }
  ASSERT_TRUE(last);
  for (const auto& [name, enemy] : std::map(level.GetEnemies())) {
    if (enemy && enemy != last) enemy->OnHit(DamageProperty(1e6f), WeaponType::Sniper, Bone::MiddleSpine);
  }
  StepFor(0.5f, 1 / 30.f);
  ASSERT_EQ(level.sceneMissions()->CurMission()->curAmount,
            level.sceneMissions()->CurMission()->targetAmount - 1);
  for (int tries = 0; tries < 8 && !last->IsDead(); ++tries) {
    if (!ShootOne()) StepFor(0.5f, 1 / 30.f);
  }
  ASSERT_TRUE(last->IsDead());
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying) << "no last bullet for the first mission";
  ASSERT_TRUE(StepUntil([&] { return level.sceneMissions()->CurMission()->mID != first; }, 5, 1 / 30.f));
  // The rush is started by the post's own volume, which meets the player with the scope still up.
  ASSERT_TRUE(Scope().IsScopeShow);
  EXPECT_TRUE(StepUntil([&] { return !level.GetEnemies().empty(); }, 6, 1 / 30.f))
      << "the rush comes out of the tunnels after Johnson";
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
}

TEST_F(SniperLevelTest, OutOfRoundsTheLevelIsLostAndRestartsFresh) {
  GameScene& level = Open();
  Start();
  Zoom(0.3f);
  // Into the sky over the yard, round after round, through every reload.
  ASSERT_TRUE(AimAt([&]() -> std::optional<Vec3> { return View().Position() + Vec3{0, 2, 60}; }));
  for (int shot = 0; shot < 200 && !Shown(PageName::FailedNoticePage); ++shot) {
    ASSERT_TRUE(StepUntil([&] { return Sniper().CanShoot() && Scope().IsScopeShow; }, 8, 1 / 30.f))
        << "the scope comes back after each reload; " << Rifle().BulletCount() << " rounds left";
    Tap(Find("Sniper/Fire"));
    StepFor(0.7f, 1 / 30.f);
  }
  ASSERT_TRUE(Shown(PageName::FailedNoticePage));
  EXPECT_EQ(Rifle().BulletCount() + Rifle().MaxGunLoad(), 0);
  EXPECT_EQ(level.PlayerKill(), 0);

  Tap("Panel/Revive", PageName::FailedNoticePage);  // labelled "Restart" on a sniper post
  ASSERT_TRUE(StepUntil([&] { return InGamePage::Current() && Sniper().introPage->IsActive(); }, 12));
  EXPECT_GT(Rifle().BulletCount(), 0) << "a fresh rifle";
  EXPECT_EQ(Level().PlayerKill(), 0);
  EXPECT_FALSE(Shown(PageName::FailedNoticePage));
}

TEST_F(SniperLevelTest, APauseKeepsTheScopeOpenUnderItAndLeavingCreditsNothing) {
  GameScene& level = Open();
  Start();
  Zoom(0.5f);
  StepFor(1);
  const int gold = ItemDataManager::GetCurrency(CommonDataType::GOLD);
  Tap(*Hud().PauseBtn);
  ASSERT_TRUE(Shown(PageName::PausePage));
  EXPECT_TRUE(Hud().Owner().IsActive()) << "the sniper's view stays under the pause";
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePause);
  Tap("Panel/Continue", PageName::PausePage);
  EXPECT_EQ(level.GetPlayingState(), PlayingState::GamePlaying);
  EXPECT_TRUE(Scope().IsScopeShow);

  Tap(*Hud().PauseBtn);
  Tap("Panel/Exit", PageName::PausePage);
  EXPECT_FALSE(InGamePage::Current());
  EXPECT_EQ(ItemDataManager::GetCurrency(CommonDataType::GOLD), gold);
  EXPECT_EQ(Time::Scale(), 1);
  // The overlay and its scope are gone with the HUD and must not hear what is said after them.
  Step(2);
  GlobalData::Instance()->SetGameLanguage(LanguageEnum::Chinese);
  GlobalMessage::Instance()->SendGlobalMessage(MessageType::SniperHeadShot);
  GlobalMessage::Instance()->SendGlobalMessage(MessageType::PlayerChargeOver);
}
}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

// The sniper post drawn for real: the introduction, the open view over the yard and the scope.
class SniperScreensTest : public SniperLevelTest, public testing::WithParamInterface<LanguageEnum> {
 protected:
  SniperScreensTest() { window = Window::Open({.size = Device().screenSize, .resizable = false}); }

  void Draw(std::string_view name) {
    Step();
    ASSERT_TRUE(
        Testing::DrawAndKeep(saveFolder.Path(), fmt::format("sniper-{}-{}", name, EnumName(GetParam()))));
  }
  static void ExpectReadable(const Object& page) { Testing::ExpectReadable(page); }

  std::unique_ptr<Window> window;
};

TEST_P(SniperScreensTest, TheIntroductionTheYardAndTheScope) {
  GlobalData::Instance()->SetGameLanguage(GetParam());
  Open();
  StepFor(0.5f);
  Draw("intro");
  ExpectReadable(Sniper().Owner());
  Start();
  StepFor(2);
  Draw("yard");
  ExpectReadable(Sniper().Owner());
  Zoom(0.5f);
  StepFor(1);
  Draw("scope");
}

// A post offers only a restart: its label has no price beside it and stands in the middle of the button.
TEST_P(SniperScreensTest, TheFailurePagesRestartSitsInTheMiddleOfItsButton) {
  GlobalData::Instance()->SetGameLanguage(GetParam());
  GameScene& level = Open();
  Start();
  StepFor(1);
  level.LoseGame();
  ASSERT_TRUE(StepUntil([&] { return Shown(PageName::FailedNoticePage); }, 3));
  StepFor(1);
  Draw("failed");
  Object& page = Ui().GetPage(PageName::FailedNoticePage)->Owner();
  ExpectReadable(page);
  Object* button = page.Find("Panel/Revive");
  Object* label = page.Find("Panel/Revive/Label");
  ASSERT_TRUE(button && label);
  const Rect around = button->Require<RectTransform>().ScreenRect();
  const Rect text = label->Require<RectTransform>().ScreenRect();
  EXPECT_NEAR(text.Center().x, around.Center().x, 1);
  EXPECT_GT(text.width, around.width * 0.8f);
}

INSTANTIATE_TEST_SUITE_P(Languages, SniperScreensTest,
                         testing::Values(LanguageEnum::English, LanguageEnum::Chinese),
                         [](const testing::TestParamInfo<LanguageEnum>& info) {
                           return EnumName(info.param);
                         });

}  // namespace
}  // namespace Kestrune

namespace Kestrune {
namespace {

TEST(SniperHudSums, TheMissionClockWritesMinutesAndSecondsAboutAFullWidthColon) {
  EXPECT_EQ(SnipeUI::MissionClock(125), "02：05");
  EXPECT_EQ(SnipeUI::MissionClock(59), "00：59");
  EXPECT_EQ(SnipeUI::MissionClock(0), "00：00");
}

TEST(SniperHudSums, ARadarArrowTurnsTowardItsEnemyAndFadesWithDistance) {
  // The picture points down: an enemy straight behind needs no turn, one on the right a quarter turn.
  EXPECT_FLOAT_EQ(EnemyRadar::ScreenAngle(180, true), 0);
  EXPECT_FLOAT_EQ(EnemyRadar::ScreenAngle(90, true), 90);
  EXPECT_FLOAT_EQ(EnemyRadar::ScreenAngle(90, false), -90);
  EXPECT_FLOAT_EQ(EnemyRadar::ScreenAngle(81, false), -99);
  // On the screen, which has y up, the turned picture points to the enemy's side.
  const Vec3 right = Euler({0, 0, EnemyRadar::ScreenAngle(90, true)}) * Vec3{0, -1, 0};
  EXPECT_NEAR(right.x, 1, 1e-4f);
  const Vec3 left = Euler({0, 0, EnemyRadar::ScreenAngle(90, false)}) * Vec3{0, -1, 0};
  EXPECT_NEAR(left.x, -1, 1e-4f);
  EXPECT_FLOAT_EQ(EnemyRadar::Alpha(0, 12), 1);
  EXPECT_FLOAT_EQ(EnemyRadar::Alpha(6, 12), 0.5f);
  EXPECT_FLOAT_EQ(EnemyRadar::Alpha(11.99f, 12), EnemyRadar::kLeastAlpha) << "never fainter than 0.2";
}

TEST(SniperHudSums, TheDistanceMarkStaysInsideTheMarginsAndABehindTargetSitsOnTheBottom) {
  const Vec2 screen{1000, 500};
  struct Case {
    Vec3 projected;
    Vec2 expected;
  };
  for (const Case& c : std::vector<Case>{
           {{500, 250, 10}, {500, 250}},
           {{-200, 900, 10}, {50, 475}},
           {{1200, -40, 10}, {950, 25}},
           {{300, 260, -5}, {700, 25}},
           {{-400, 260, -5}, {950, 25}},
       }) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.projected.x, c.projected.y, c.projected.z));
    const Vec2 at = MissionTargetPointer::HeldOnScreen(c.projected, screen, 0.05f);
    EXPECT_FLOAT_EQ(at.x, c.expected.x);
    EXPECT_FLOAT_EQ(at.y, c.expected.y);
  }
}

}  // namespace
}  // namespace Kestrune
