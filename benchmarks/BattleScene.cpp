/*
 * Plays a real level with no person at the controls, at a fixed 1/60 s step, so that its frames
 * can be timed. The constructor brings the engine up on a temporary save and loads the level.
 * Frame then tops up crowd, ammunition and health, queues the aiming touch and steps the runtime
 * last, so the step sees what was just prepared. The level is looked up afresh through GameApp
 * each time, while pending_ and the thumb's state carry over from frame to frame.
 */
#include "BattleScene.h"

#include <cmath>
#include <cstdlib>

#include "engine/navigation/NavMesh.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/GameScript.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/foundation/datacenter/PlayerDataManager.h"
#include "game/player/Player.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/input/TPSInputController.h"
#include "game/player/weapons/Weapon.h"

namespace Bench {

using namespace Kestrune;
using DataCenter::CheckpointDataManager;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Level 1-3, the hospital's wards and corridors.
constexpr int kLevel = 3;
constexpr Vec2 kScreen{1280, 720};
// Where the aiming thumb rests, on the right half of the screen.
constexpr Vec2 kThumbHome{900, 360};
constexpr float kChest = 1.2f;
constexpr int kMachinePistol = 2004;

// Brings an angle into [-180, 180), so that a turn takes the short way round: 270 gives fmod(450,
// 360) = 90, then -90. fmod keeps the sign of its input, hence the second case: -270 leaves -90,
// which becomes 90.
float Wrap(float degrees) {
  degrees = std::fmod(degrees + 180, 360);
  return degrees < 0 ? degrees + 180 : degrees - 180;
}

std::filesystem::path NewSaveFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the save");
  return pattern;
}

}  // namespace

BattleScene::BattleScene(int crowd, bool window, bool untilPlaying)
    : crowd_(crowd), saveFolder_(NewSaveFolder()) {
  Engine::RuntimeSettings settings;
  settings.contentFolder = KESTRUNE_CONTENT_FOLDER;
  settings.saveFolder = saveFolder_;
  settings.seed = 1;
  settings.device.screenSize = kScreen;
  runtime_.emplace(settings);
  if (window) window_ = Engine::Window::Open({.size = kScreen, .resizable = false});
  Engine::Device().screenSize = kScreen;

  GlobalData::Instance()->SetFirstShouLei(0);
  for (int id = 1; id < kLevel; ++id)
    CheckpointDataManager::SetCheckpointPassed(CheckpointDataManager::GetCheckpointData(id));
  // A player this far in carries a bought machine pistol as well as the starting pistol.
  DataCenter::PlayerDataManager::Equip(DataCenter::EquipmentPosition::Weapon1, kMachinePistol);
  CheckpointDataManager::SelectCheckpoint(CheckpointDataManager::GetCheckpointData(kLevel));
  const std::string scene = CheckpointDataManager::GetScene(kLevel);
  Engine::Scenes::Load(scene);
  Engine::FindComponent<GameScript>()->DoLoadScene(scene);
  // Gives up after 600 frames, ten seconds of play, without an error. Stepping the runtime
  // directly adds no crowd and queues no touch before play begins.
  for (int i = 0; untilPlaying && i < 600 && !Playing(); ++i) runtime_->Step(kFrame);
}

// The runtime has to be gone before its save folder is removed; left to the members' own
// destruction, it would outlive the removal. The error_code overload keeps a failed removal from
// throwing out of the destructor.
BattleScene::~BattleScene() {
  window_.reset();
  runtime_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(saveFolder_, ignored);
}

GameScene& BattleScene::Level() { return *GameApp::GetInstance().GetGameScene(); }

bool BattleScene::Playing() const {
  return GameApp::GetInstance().GetGameScene()->GetPlayingState() == PlayingState::GamePlaying;
}

int BattleScene::Kills() const { return GameApp::GetInstance().GetGameScene()->PlayerKill(); }

int BattleScene::Alive() const {
  int alive = 0;
  for (const auto& [name, enemy] : GameApp::GetInstance().GetGameScene()->GetEnemies()) {
    if (enemy && !enemy->IsDead()) ++alive;
  }
  return alive;
}

// Tests one point per zombie, at chest height, against the screen's bounds. Walls are not
// considered, so a zombie hidden behind one still counts.
int BattleScene::InView() const {
  const Engine::Camera* camera = Engine::Camera::Main();
  int seen = 0;
  for (const auto& [name, enemy] : GameApp::GetInstance().GetGameScene()->GetEnemies()) {
    if (!enemy || enemy->IsDead() || !camera) continue;
    const Vec3 at = camera->WorldToScreen(enemy->Position() + Vec3(0, kChest, 0));
    if (at.z > 0 && at.x >= 0 && at.y >= 0 && at.x < kScreen.x && at.y < kScreen.y) ++seen;
  }
  return seen;
}

// Straight-line distance, walls ignored; null when no zombie is alive.
Enemy* BattleScene::Nearest() const {
  GameScene& level = *GameApp::GetInstance().GetGameScene();
  const Vec3 at = level.GetPlayer()->GetTransform()->Position();
  Enemy* best = nullptr;
  float bestDistance = 1e9f;
  for (const auto& [name, enemy] : level.GetEnemies()) {
    if (!enemy || enemy->IsDead() || !enemy->GetTransform()) continue;
    const float distance = glm::distance(enemy->Position(), at);
    if (distance < bestDistance) best = enemy, bestDistance = distance;
  }
  return best;
}

void BattleScene::KeepCrowd() {
  GameScene& level = Level();
  // Requests still waiting for a body count as present, or every frame until it came would ask
  // again: with a crowd of 22, 19 alive and 2 pending, one is missing. A crowd set lower removes
  // nobody.
  const int missing = crowd_ - Alive() - pending_;
  if (missing <= 0) return;
  const Vec3 at = level.GetPlayer()->GetTransform()->Position();
  for (int i = 0; i < missing; ++i) {
    // Round the player at 10 to 20 m, on the mesh.
    const float angle = static_cast<float>(spawnTurn_++) * 2.4f;
    // spawnTurn_ has already advanced, so the reach runs 12.5, 15, 17.5, 20, 10 and round again.
    // It advances on rejected spots too, so the next try, at the latest in the next frame, looks
    // elsewhere.
    const float reach = 10 + static_cast<float>(spawnTurn_ % 5) * 2.5f;
    const auto hit =
        Engine::Navigation::SamplePosition(at + reach * Vec3(std::sin(angle), 0, std::cos(angle)), 1.5f);
    if (!hit) continue;
    // Only where a zombie can walk to the player.
    const Engine::NavMeshPath path = Engine::Navigation::CalculatePath(hit->position, at);
    if (path.status != Engine::PathStatus::Complete || path.corners.empty() ||
        glm::distance(path.corners.back(), at) > 1.5f)
      continue;
    Engine::Object& where = Engine::Object::Create("Where");
    where.SetPosition(hit->position);
    // Raised before the call and lowered once per request, by the callback or by the failure
    // branch. The marker object must live just as long, since the callback holds a reference to
    // it.
    ++pending_;
    // The point is read when the pool hands out the body, a frame or so later.
    if (!level.GetEnemyManager()->CreateEnemyPrefab(where, EnemyType::E_TSHIRT, Enemy::CATCHING_STATE, 0,
                                                    [this, &where](Enemy&) {
                                                      --pending_;
                                                      where.Destroy();
                                                    })) {
      --pending_;
      where.DestroyNow();
    }
  }
}

void BattleScene::Aim(float deltaTime) {
  GameScene& level = Level();
  Enemy* target = Nearest();
  BaseCameraScript* camera = level.GetCamera();
  if (!target || !camera) return;
  const Engine::Object& eye = camera->Owner();
  const Vec3 forward = eye.Forward();
  const Vec3 to = target->Position() + Vec3(0, kChest, 0) - eye.Position();
  // Yaw and pitch still to turn, in degrees. Only yaw needs wrapping: each pitch lies within 90
  // degrees of level, so their difference cannot pass 180.
  const Vec2 error{
      Wrap(glm::degrees(std::atan2(to.x, to.z)) - glm::degrees(std::atan2(forward.x, forward.z))),
      glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z))) -
          glm::degrees(std::atan2(forward.y, std::hypot(forward.x, forward.z)))};
  const InputController* controller = level.GetPlayer()->GetInputController();
  const float base = 0.03f * camera->cameraSwingSpeed;
  // Degrees the camera turns per pixel of drag, from its own speeds. The floor of 0.001 keeps the
  // division below from dividing by zero.
  const Vec2 perPixel{std::max(0.001f, (controller ? controller->cameraRotationXRatio : 0.3f) * base *
                                           camera->swingSpeedHorizontal),
                      std::max(0.001f, (controller ? controller->cameraRotationYRatio : 0.16f) * base *
                                           camera->swingSpeedVertical)};
  // Half the error is closed per frame, up to 4 degrees at 1/60 s: an error of 30 turns 4, an
  // error of 2 turns 1.
  const float most = 240 * deltaTime;
  const Vec2 turn = glm::clamp(error * 0.5f, Vec2(-most), Vec2(most));
  Vec2 pixels = turn / perPixel;
  // A drag that would end over 250 pixels from home is dropped; the thumb lifts and lands at home,
  // and turning resumes next frame. That radius keeps x within 650 to 1150 and y within 110 to
  // 610, on the right half of the screen.
  if (!thumbDown_ || glm::distance(thumbAt_ + pixels, kThumbHome) > 250) {
    if (thumbDown_) Engine::Input::QueuePointer(Engine::Input::PointerAction::Up, 1, thumbAt_);
    thumbAt_ = kThumbHome;
    thumbDown_ = true;
    Engine::Input::QueuePointer(Engine::Input::PointerAction::Down, 1, thumbAt_);
    return;
  }
  thumbAt_ += pixels;
  Engine::Input::QueuePointer(Engine::Input::PointerAction::Move, 1, thumbAt_);
}

void BattleScene::Frame() {
  GameScene* level = GameApp::GetInstance().GetGameScene();
  // Level() and the helpers below dereference the scene and player unchecked, so until both exist
  // the frame is only a step.
  if (!level || !level->GetPlayer()) {
    runtime_->Step(kFrame);
    return;
  }
  KeepCrowd();
  // Rounds and first aid picked up as the fallen drop them, so that the fight goes on for as long as it is
  // timed.
  Player& player = *Level().GetPlayer();
  if (Weapon* gun = player.GetWeapon(); gun && gun->MaxGunLoad() < 60) gun->AddBullet2Total(60);
  // Below half health, half the maximum is added: 40 of 100 becomes 90.
  if (player.Hp() < player.MaxHp() / 2) player.AddHp(player.MaxHp() / 2);
  if (aiming_) Aim(kFrame);
  runtime_->Step(kFrame);
}

void BattleScene::WarmUp() {
  // Six seconds through Frame rather than bare steps, since Frame is what brings in the crowd and
  // aims.
  for (int i = 0; i < 60 * 6; ++i) Frame();
}

}  // namespace Bench
