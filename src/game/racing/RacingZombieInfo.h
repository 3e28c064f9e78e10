#pragma once

#include "game/Prelude.h"
#include "game/racing/RacingTypes.h"

namespace Engine {
class Animator;
class CapsuleCollider;
}  // namespace Engine

namespace RacingMode {

class RacingCarInfo;

// A zombie beside the road: it stands, walks, runs, lies or feeds until the car comes by, may then chase the
// car from behind and leap onto one of its cling points, and claws it from there until it is shaken off.
class RacingZombieInfo : public Component {
 public:
  static constexpr float kBehindBeforeChase = 2;
  static constexpr float kWanderEdge = 10;
  static constexpr float kWatchSlowing = 20;
  static constexpr float kLeapSeconds = 0.5f;
  static constexpr float kThrowSpin = 0.6f, kThrowSeconds = 0.4f;

  static void Reflect(Schema<RacingZombieInfo>& schema);

  RacingZombieState State = RacingZombieState::WANDERING;
  RacingZombieType Type = RacingZombieType::Idle;
  Ref<Animator> m_Animator;
  int MaxHp = 1;
  float WalkSpeed = 0.7f;
  float RunSpeed = 0.7f;
  int ChaseProbability = 0;
  float ChaseSpeed = 50;
  float JumpDistance = 10;
  float JumpTime = 1;
  float HurtRate = 4;
  float HurtValue = 0;
  Ref<Object> HpSlider;
  Ref<CapsuleCollider> ZombieTrigger;
  Ref<Object> Attr;
  Ref<RacingCarInfo> car;
  float speed = 0;
  int point = -1;
  int hp = 0;
  float rate = 0;
  float RandomDistance = 1;
  Ref<Object> DeathParticle;

  // Takes the tag's tuning.
  void Tune(const RacingZombieTag& tag);
  // Back to its first state, whole and on its feet.
  void SetActivate();
  // The car ran it over.
  void OnHit();
  // Falls off the car dead, sliding away to its side; its leap, if it was still leaping, is called off.
  void ShakeOff();
  // Plays its death effect, made on first use.
  void PlayDeathParticle();
  void Recycle();

 private:
  void OnFirstFrame() override;
  void OnFixedStep() override;

  void Wander(float dt);
  void DecideChase();
  void Watch(float dt);
  void Chase(float dt);
  void Claw(float dt);
  void StartWatching() { State = RacingZombieState::WATCHING; }
  void Leap(int slot);
  void Play(std::string_view state);
  void FaceFlat(Vec3 point);
  void MoveForward(float distance);
  void SetModelShown(bool shown);
  Object* Model() const;
};

}  // namespace RacingMode
