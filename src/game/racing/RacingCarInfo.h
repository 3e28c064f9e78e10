#pragma once

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/core/Curve.h"
#include "game/Prelude.h"
#include "game/racing/RacingTypes.h"

namespace Engine {
class ParticleSystem;
class Rigidbody;
}  // namespace Engine
class InRacingPage;

namespace RacingMode {

class RacingZombieInfo;
class RacingObstacleInfo;

// The player's car: it drives itself forward up to its top speed, steers left and right, jumps from ramps,
// takes damage from crashes and clinging zombies, and shakes or shocks those zombies off.
class RacingCarInfo : public Component {
 public:
  static constexpr int kAttachPoints = 6;
  // Slots 0 to 2 are on the left of the car, 3 to 5 on the right.
  static constexpr int kRightSlots = 3;
  static constexpr float kWreckDelay = 2;
  static constexpr float kJumpHeight = 5;
  static constexpr float kRoadHalfWidth = 12;
  static constexpr float kShadowHeight = 0.05f;
  static constexpr float kWheelTurn = 25;
  static constexpr float kSteerRate = 3, kReturnRate = 2;
  static constexpr float kReviveX = 5, kClearReach = 30, kClearForce = 3000;
  static constexpr float kShakeOffDistance = 10, kShakeOffSeconds = 1;

  static void Reflect(Schema<RacingCarInfo>& schema);

  RacingCarState State = RacingCarState::WAITING;
  float MaxHp = 100;
  float MaxSpeed = 40;
  float HorizontalSpeed = 14;
  float Acceleration = 30;
  float MaxRotateAngle = 12;
  Curve RotateCuver;
  Vec3 Speed{0};
  Ref<Object> CarRoot;
  Ref<Object> CarCenter;
  Asset<AudioClip> RacingClip;
  std::vector<Ref<ParticleSystem>> HurtParticles;
  Asset<AudioClip> LandingClip;
  Ref<ParticleSystem> LandingParticle;
  float ElectricDuration = 3;
  float ElectricRate = 0.5f;
  int ElectricHurt = 1;
  Asset<AudioClip> ElectricClip;
  Ref<ParticleSystem> ElectricParticle;
  float ElectricShakeTime = 0.7f;
  Vec3 ElectricShake{0.3f};
  Ref<Object> CarShadow;
  std::vector<Ref<Object>> Wheels;
  std::vector<Ref<Object>> AttachPoints;
  std::array<Ref<RacingZombieInfo>, kAttachPoints> AttachZombies;
  Ref<Rigidbody> m_car;
  float hp = 0;
  float m_offset = 0;
  bool isRotate = false;
  Curve jumpCurve;
  Curve riseCurve;
  float jumpAngle = 0;
  float jumpTime = 0;
  bool isLanding = true;
  int LandingIndex = 2;
  float electric_time = 0;
  float electric_rate = 0;
  bool isElectric = false;

  void Init();
  void TurningLeft();
  void TurningRight();
  void StopTurning();
  void SetHurt(float hurt);
  void ShockWave();
  void OnRevival();
  // Every clinging zombie falls off dead.
  void ShakeDownZombies();
  // A wreck is due: the car took a hit at 1 or less and the race has not ended since.
  bool IsWreckPending() const { return wreckCountdown > 0; }
  void CancelWreck() { wreckCountdown = 0; }
  // The car's trigger met another trigger.
  void OnCarTrigger(Collider& other);

 private:
  void OnCreate() override;
  void OnFixedStep() override;
  void OnFrame() override;

  InRacingPage* RacingPage();
  void Steer(float dt);
  void Accelerate(float dt);
  void SetLanding();
  void SetElectricShock();
  void OnDead();
  void Crash(RacingObstacleInfo& obstacle);
  void ShowDamage();

  // Seconds to the wreck that a hit at 1 or less has set off; 0 when none is due. It waits out pauses.
  float wreckCountdown = 0;
  Ref<InRacingPage> page;
};

// Hands the car's trigger contacts to the car. It sits on the trigger's own object, so that the car's solid
// body, which also touches triggers, is not taken for it.
class RacingCarTrigger : public Component {
 public:
  static void Reflect(Schema<RacingCarTrigger>& schema);

  Ref<RacingCarInfo> car;

 private:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace RacingMode
