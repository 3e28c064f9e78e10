#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "game/Prelude.h"
#include "game/racing/RacingTypes.h"

namespace Engine {
class Animator;
}

namespace RacingMode {

class RacingCarInfo;
class RacingPlot;
class RacingZombieInfo;
class RacingObstacleInfo;

// Runs one race, from the racing scene's load to its end: builds the level that the chosen checkpoint names,
// wakes what comes near the car and clears what it leaves behind, moves the race camera, and holds the
// race's state for the car, the road and the pages.
class RacingSceneManager : public Component {
 public:
  static constexpr Vec3 kRaceGravity{0, -30, 0};
  static constexpr float kOverlayFade = 0.2f;
  static constexpr float kCameraSettle = 0.5f;
  static constexpr float kFinishDelay = 2;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90;
  static constexpr std::string_view kCameraAnimation = "Camera_Animation";

  static void Reflect(Schema<RacingSceneManager>& schema);
  // The manager of the race being run, or none.
  static RacingSceneManager* Instance();

  RacingState GameState = RacingState::BEGIN;
  Ref<RacingCarInfo> Car;
  Ref<RacingSceneInfo> SceneInfo;
  Ref<RacingPlot> Plot;
  Ref<Object> CameraRoot;
  Ref<Object> SceneCamera;
  Ref<Animator> CameraAnimator;
  Ref<Object> CameraRunPosition;
  float SmoothTime = 4;
  Vec3 CameraShakePosition{0.4f};
  float ShakePositionTime = 0.7f;
  Vec3 CameraShakeRotation{3};
  float ShakeRotationTime = 0.7f;
  Ref<Object> ZombieDeadParticle;
  std::vector<Asset<AudioClip>> ZombieDieSound, HitCarSound, CarExplosionSound;
  bool isDemo = false;
  int ReviveTimes = 0;
  int KillZombies = 0;
  bool isBegin = false;
  RacingState LastState = RacingState::BEGIN;
  bool isShakePosition = false, isShakeRotation = false;
  std::vector<Ref<RacingTrackInfo>> Tracks;
  std::vector<Ref<RacingZombieInfo>> Zombies;
  std::vector<Ref<RacingObstacleInfo>> Obstacles;

  // The failure page's revive.
  void SetRevive();
  // True keeps the state to come back to and pauses; false comes back to it.
  void SetPause(bool pause);
  void ShakePosotion(float seconds, Vec3 strength);
  void ShakeRotation(float seconds, Vec3 strength);
  // The car went through the finish gate.
  void SetComplete();
  // Makes the zombie death effect under `root`.
  Object* SetDeadParticle(Object& root);
  // The car is wrecked: the failure page, outside a demonstration.
  void SetGameOver();
  // A random clip of the list, played as a sound of the level.
  static void PlayOneOf(const std::vector<Asset<AudioClip>>& clips);
  bool IsPlaying() const { return GameState == RacingState::RACING; }
  float CarZ() const;

 private:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFixedStep() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;

  void LoadScene();
  void BeginRace();
  void CameraFollow(float dt);
  void Refresh();
  void ClearObstacles();
  void OnCameraSettled();
  void Finish();

  // The four zombies every road zombie is cloned from, kept out of play.
  std::vector<Ref<Object>> zombieSources;
  Ref<Object> sourceHolder;
  Ref<Object> description;
  Vec3 gravityBefore{0, -9.81f, 0};
};

}  // namespace RacingMode
