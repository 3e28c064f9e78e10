/*
 * Builds the level, then steers the race through its states. BeginRace moves BEGIN to RACING,
 * either at once or after the opening scene. From there SetComplete and SetGameOver end the race,
 * SetRevive resumes it, and SetPause sets the current state aside. Tracks, zombies and obstacles
 * are created together at load, and the distant ones stay inactive until Refresh finds them near
 * the car. The fixed step does that waking and the camera following, while OnFrame moves the
 * camera to its running position once per race.
 */
#include "game/racing/RacingSceneManager.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/tween/Tween.h"
#include "game/battle/ScreenFade.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingObstacleInfo.h"
#include "game/racing/RacingPlot.h"
#include "game/racing/RacingZombieInfo.h"

namespace RacingMode {

REGISTER_COMPONENT(RacingSceneManager);

namespace {

constexpr std::array<std::string_view, 4> kZombieSources{"Zombie_01", "Zombie_02", "Zombie_03", "Zombie_04"};

Ref<RacingSceneManager>& Live() {
  static Ref<RacingSceneManager> live;
  return live;
}

// Both ends are exclusive, and the band travels with the car.
bool InWakeBand(float z, float carZ) { return z > carZ + kWakeNear && z < carZ + kWakeFar; }

}  // namespace

void RacingSceneManager::Reflect(Schema<RacingSceneManager>& schema) {
  schema.Field("Car", &RacingSceneManager::Car)
      .Field("SceneInfo", &RacingSceneManager::SceneInfo)
      .Field("Plot", &RacingSceneManager::Plot)
      .Field("CameraRoot", &RacingSceneManager::CameraRoot)
      .Field("SceneCamera", &RacingSceneManager::SceneCamera)
      .Field("CameraAnimator", &RacingSceneManager::CameraAnimator)
      .Field("CameraRunPosition", &RacingSceneManager::CameraRunPosition)
      .Field("SmoothTime", &RacingSceneManager::SmoothTime)
      .Field("CameraShakePosition", &RacingSceneManager::CameraShakePosition)
      .Field("ShakePositionTime", &RacingSceneManager::ShakePositionTime)
      .Field("CameraShakeRotation", &RacingSceneManager::CameraShakeRotation)
      .Field("ShakeRotationTime", &RacingSceneManager::ShakeRotationTime)
      .Field("ZombieDeadParticle", &RacingSceneManager::ZombieDeadParticle)
      .Field("ZombieDieSound", &RacingSceneManager::ZombieDieSound)
      .Field("HitCarSound", &RacingSceneManager::HitCarSound)
      .Field("CarExplosionSound", &RacingSceneManager::CarExplosionSound)
      .Field("isDemo", &RacingSceneManager::isDemo);
}

RacingSceneManager* RacingSceneManager::Instance() { return Live().Get(); }

float RacingSceneManager::CarZ() const { return Car ? Car->Owner().Position().z : 0; }

void RacingSceneManager::OnCreate() {
  Live() = this;
  // Must be read before the race's gravity is set, since OnDisable puts this value back.
  gravityBefore = Physics::Gravity();
  Physics::SetGravity(kRaceGravity);
  GameState = RacingState::BEGIN;
  isShakePosition = isShakeRotation = false;
  ReviveTimes = KillZombies = 0;
  isBegin = false;
  Object& holder = Object::Create("ZombieSources", &Owner());
  // Switched off before the sources are made under it, so that they do not enter play themselves.
  holder.SetActive(false);
  sourceHolder = &holder;
  // The order has to match kZombieSources, because LoadScene uses a name's index there to pick the
  // source here.
  for (std::string_view name : kZombieSources) zombieSources.emplace_back(&Instantiate(name, &holder));
}

void RacingSceneManager::OnDisable() {
  // The race's heavy gravity is its own; whatever plays next falls as it did before.
  Physics::SetGravity(gravityBefore);
}

void RacingSceneManager::OnDestroy() {
  // Another manager may have registered itself by now, and its entry must survive this one's end.
  if (Live().Get() == this) Live() = {};
}

void RacingSceneManager::OnFirstFrame() {
  // Comes first because the choice of opening scene below depends on SceneInfo. A demonstration
  // skips that scene, the page handling and the camera animation, and starts racing here.
  LoadScene();
  Kestrune::ScreenFade::Cover("");
  if (CameraRoot) CameraRoot->SetActive(false);
  if (isDemo) {
    Kestrune::ScreenFade::FromBlack(*this, kOverlayFade, {});
    if (CameraRoot) CameraRoot->SetActive(true);
    if (Car) Car->Init();
    GameState = RacingState::RACING;
    return;
  }
  if (UiManager* ui = UiManager::Instance()) {
    // The page stays hidden and going back stays blocked until OnCameraSettled undoes both.
    if (GamePage* page = ui->CurrentPage.Get()) page->Hide();
    ui->CanBack = false;
  }
  Kestrune::ScreenFade::FromBlack(*this, kOverlayFade, {});
  // The opening scene plays only for the level whose ID it carries; any other level starts
  // straight away.
  if (Plot && SceneInfo && Plot->ID == SceneInfo->ID) {
    // The callback can be held for the whole scene, so it carries a reference that it tests before
    // use, not a bare pointer.
    Ref<RacingSceneManager> self = this;
    Plot->ShowPlot([self] {
      if (self) self->BeginRace();
    });
  } else {
    BeginRace();
  }
}

void RacingSceneManager::BeginRace() {
  if (CameraRoot) CameraRoot->SetActive(true);
  if (Car) Car->Init();
  GameState = RacingState::RACING;
  if (CameraAnimator) CameraAnimator->Play(kCameraAnimation);
}

void RacingSceneManager::LoadScene() {
  // A demonstration keeps the SceneInfo it was given and looks up no checkpoint.
  if (!isDemo) {
    using DataCenter::CheckpointDataManager;
    const DataCenter::CheckpointData* selected = CheckpointDataManager::SelectCheckpoint();
    const std::string path = selected ? CheckpointDataManager::GetScene(selected->SceneID) : std::string();
    // Emptied first, so an unknown path, or a template without a RacingSceneInfo, leaves it empty;
    // the error is logged and nothing is built.
    SceneInfo = {};
    if (!path.empty() && TemplateExists(path)) {
      Object& made = Instantiate(path, &Owner());
      description = &made;
      SceneInfo = made.Get<RacingSceneInfo>();
    }
    if (!SceneInfo) Log::Error("The race has no level description at \"{}\"", path);
  }
  if (!SceneInfo) return;
  // Everything is instantiated now, but only what lies short of this z starts active.
  const float reach = CarZ() + kBuildReach;
  for (const RacingTrackTag& tag : SceneInfo->Tracks) {
    Object& segment = Instantiate(tag.Name);
    segment.SetPose(tag.Position, tag.Rotation);
    segment.SetLocalScale(tag.Scale);
    RacingTrackInfo* track = segment.Get<RacingTrackInfo>();
    if (track && track->StartPoint) track->StartPoint->SetPosition(tag.StartPoint);
    if (track && track->EndPoint) track->EndPoint->SetPosition(tag.EndPoint);
    // A segment is judged by its start point, not its position, and Refresh judges it the same
    // way.
    segment.SetActive(tag.StartPoint.z < reach);
    if (track) Tracks.emplace_back(track);
  }
  for (const RacingZombieTag& tag : SceneInfo->Zombies) {
    // The position found is the index of the source to clone: "Zombie_03" is entry 2, so
    // zombieSources[2] is copied. An unknown name costs only that one zombie, and the rest of the
    // level still loads.
    const auto source = std::find(kZombieSources.begin(), kZombieSources.end(), tag.Name);
    if (source == kZombieSources.end()) {
      Log::Error("The race has no zombie \"{}\" to place", tag.Name);
      continue;
    }
    Object& made = Instantiate(*zombieSources[source - kZombieSources.begin()]);
    made.SetPose(tag.Position, tag.Rotation);
    made.SetLocalScale(tag.Scale);
    RacingZombieInfo* zombie = made.Get<RacingZombieInfo>();
    if (!zombie) continue;
    // Tuned before activation, so that the zombie wakes with its tag's values in place.
    zombie->Tune(tag);
    if (tag.Position.z < reach) {
      zombie->SetActivate();
    } else {
      made.SetActive(false);
    }
    Zombies.emplace_back(zombie);
  }
  for (const RacingObstacleTag& tag : SceneInfo->Obstacles) {
    Object& made = Instantiate(tag.Name);
    made.SetPose(tag.Position, tag.Rotation);
    made.SetLocalScale(tag.Scale);
    RacingObstacleInfo* obstacle = made.Get<RacingObstacleInfo>();
    if (obstacle) obstacle->Tune(tag);
    made.SetActive(tag.Position.z < reach);
    if (obstacle) Obstacles.emplace_back(obstacle);
  }
}

void RacingSceneManager::OnFixedStep() {
  const float dt = Time::Delta();
  switch (GameState) {
    case RacingState::BEGIN: Refresh(); break;
    case RacingState::RACING:
      // The rig holds still until the car has passed z 0, the same mark at which OnFrame moves the
      // camera over to it.
      if (CarZ() > 0) CameraFollow(dt);
      Refresh();
      break;
    case RacingState::COMPLETED:
      // After the finish the camera stays where it is and only turns to watch the car.
      if (SceneCamera && Car) SceneCamera->LookAt(Car->Owner().Position());
      break;
    case RacingState::GAME_OVER: CameraFollow(dt); break;
    case RacingState::PAUSE: break;
  }
}

void RacingSceneManager::CameraFollow(float dt) {
  if (!CameraRoot || !Car) return;
  const Vec3 car = Car->Owner().Position();
  const Vec3 rig = CameraRoot->Position();
  // The share of the gap closed in this step: with SmoothTime 4 and a step of 0.02 it is 0.08, or
  // 8 percent. The clamp stops a long step from overshooting the car. Only x and y are eased; z is
  // copied, so the rig does not lag along the road.
  const float follow = Clamp01(SmoothTime * dt);
  CameraRoot->SetPosition({glm::mix(rig.x, car.x, follow), glm::mix(rig.y, car.y, follow), car.z});
}

// Only wakes things and switches nothing off. An object gets the call on every step it spends in
// the band, so SetActivate has to tolerate being repeated.
void RacingSceneManager::Refresh() {
  const float carZ = CarZ();
  for (const Ref<RacingTrackInfo>& track : Tracks) {
    if (track && track->StartPoint && InWakeBand(track->StartPoint->Position().z, carZ))
      track->Owner().SetActive(true);
  }
  for (const Ref<RacingZombieInfo>& zombie : Zombies) {
    if (zombie && InWakeBand(zombie->Owner().Position().z, carZ)) zombie->SetActivate();
  }
  for (const Ref<RacingObstacleInfo>& obstacle : Obstacles) {
    if (obstacle && InWakeBand(obstacle->Owner().Position().z, carZ)) obstacle->Owner().SetActive(true);
  }
}

void RacingSceneManager::OnFrame() {
  const GlobalData* global = GlobalData::Instance();
  if (global && global->isDebug && SceneCamera && Input::WasKeyPressed(Key::Space)) {
    Tween::ShakeRotation(*SceneCamera, 0.7f, CameraShakeRotation, kShakeVibrato, kShakeRandomness);
  }
  // isBegin lets the hand-over below run once, on the first racing frame with the car beyond z 0.
  if (GameState != RacingState::RACING || isBegin || CarZ() <= 0) return;
  isBegin = true;
  if (!SceneCamera || !CameraRunPosition) return;
  // The parent has to change first: the tweens run to zero in local space, which is then exactly
  // the pose of CameraRunPosition.
  SceneCamera->SetParent(CameraRunPosition.Get());
  Tween::Move(*SceneCamera, Vec3(0), kCameraSettle, Space::Local);
  // Both tweens last kCameraSettle, so one completion call serves for the two.
  Tween::Rotate(*SceneCamera, Vec3(0), kCameraSettle, Space::Local).OnComplete(*this, [this] {
    OnCameraSettled();
  });
}

void RacingSceneManager::OnCameraSettled() {
  if (isDemo) return;
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  if (GamePage* page = ui->CurrentPage.Get()) page->Show();
  ui->CanBack = true;
}

void RacingSceneManager::SetRevive() {
  ++ReviveTimes;
  // The car is revived before the road is cleared, because ClearObstacles measures from wherever
  // the car then stands.
  if (Car) Car->OnRevival();
  ClearObstacles();
  GameState = RacingState::RACING;
}

void RacingSceneManager::ClearObstacles() {
  if (!Car) return;
  const Vec3 car = Car->Owner().Position();
  for (const Ref<RacingObstacleInfo>& obstacle : Obstacles) {
    // Ramps and the finish gate must stay where they are, so only active blocks are pushed.
    if (!obstacle || obstacle->Type != ObstacleEnum::Block || !obstacle->Owner().IsActive()) continue;
    if (Distance(obstacle->Owner().Position(), car) > RacingCarInfo::kClearReach) continue;
    if (Rigidbody* body = obstacle->_obstacle.Get()) {
      // The force grows with mass, so blocks of any weight get a like push: a mass of 2 gives 2 *
      // 3000 = 6000. The reach of 30 serves as both the distance limit and the blast radius.
      body->AddExplosionForce(body->Mass() * RacingCarInfo::kClearForce, car, RacingCarInfo::kClearReach);
    }
  }
}

// Only one state is remembered, so pausing and resuming must alternate. Any state can be paused: a
// pause during GAME_OVER comes back to GAME_OVER.
void RacingSceneManager::SetPause(bool pause) {
  if (pause) {
    LastState = GameState;
    GameState = RacingState::PAUSE;
  } else {
    GameState = LastState;
  }
}

void RacingSceneManager::ShakePosotion(float seconds, Vec3 strength) {
  // A request made while a shake of this kind is running is dropped, not queued. Position and
  // rotation have separate flags, so the two kinds can overlap.
  if (isShakePosition || !SceneCamera) return;
  isShakePosition = true;
  Tween::ShakePosition(*SceneCamera, seconds, strength, kShakeVibrato, kShakeRandomness)
      .OnComplete(*this, [this] { isShakePosition = false; });
}

void RacingSceneManager::ShakeRotation(float seconds, Vec3 strength) {
  if (isShakeRotation || !SceneCamera) return;
  isShakeRotation = true;
  Tween::ShakeRotation(*SceneCamera, seconds, strength, kShakeVibrato, kShakeRandomness)
      .OnComplete(*this, [this] { isShakeRotation = false; });
}

void RacingSceneManager::SetComplete() {
  GameState = RacingState::COMPLETED;
  // A wreck that a last hit set off does not turn a finished race into a lost one.
  if (Car) Car->CancelWreck();
  if (isDemo) return;
  if (UiManager* ui = UiManager::Instance(); ui && ui->IsCurrentPage(PageName::InRacingPage)) {
    if (GamePage* page = ui->CurrentPage.Get()) page->Close();
  }
  // The car is stopped in Finish, not here, which leaves the camera these two seconds to follow it
  // with its gaze. The reference is tested because the manager may be gone by then.
  Delay(kFinishDelay, [self = Ref<RacingSceneManager>(this)] {
    if (self) self->Finish();
  });
}

void RacingSceneManager::Finish() {
  if (Car) {
    Car->State = RacingCarState::WAITING;
    Car->Speed = Vec3(0);
  }
  UiManager* ui = UiManager::Instance();
  if (!ui) return;
  ui->GameSuccess = 1;
  ui->ShowPage(PageName::CommonFinishPage);
}

void RacingSceneManager::SetGameOver() {
  GameState = RacingState::GAME_OVER;
  // The state has already changed, so a demonstration ends here too, just without the failure
  // page.
  if (isDemo) return;
  if (UiManager* ui = UiManager::Instance()) ui->ShowPage(PageName::FailedNoticePage);
}

Object* RacingSceneManager::SetDeadParticle(Object& root) {
  // Callers must expect null when no effect is set.
  if (!ZombieDeadParticle) return nullptr;
  Object& made = Instantiate(*ZombieDeadParticle, &root);
  // One unit above the root's origin, in the root's own space.
  made.SetLocalPosition(Vec3(0, 1, 0));
  return &made;
}

void RacingSceneManager::PlayOneOf(const std::vector<Asset<AudioClip>>& clips) {
  // An empty list has no valid index to draw, so it plays nothing. With three clips the index must
  // fall between 0 and 2.
  if (clips.empty()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlaySoundInGame(clips[Random().Range(0, static_cast<int>(clips.size()))]);
}

}  // namespace RacingMode
