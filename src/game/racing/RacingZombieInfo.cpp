/*
 * Drives one road zombie through its states, one fixed step at a time. It starts out wandering,
 * where a dice roll and the car's position decide between chasing and merely watching; a chase can
 * end in a leap onto a free cling point, and from there it claws the car. Tune and SetActivate
 * prepare a zombie for use, while OnHit and ShakeOff end its life from outside the step. The car's
 * AttachZombies table is shared by the zombies: Leap claims a slot in it and ShakeOff gives it
 * back. Dead zombies still go through the distance check that recycles them.
 */
#include "game/racing/RacingZombieInfo.h"

#include "engine/animation/Animator.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/racing/RacingCarInfo.h"
#include "game/racing/RacingSceneManager.h"

namespace RacingMode {

REGISTER_COMPONENT(RacingZombieInfo);

namespace {

// Headings that turn a walker at the road's edge back across it.
constexpr int kFromLeftEdgeLeast = 45, kFromLeftEdgeMost = 135;
constexpr int kFromRightEdgeLeast = 225, kFromRightEdgeMost = 315;
constexpr float kFadeSeconds = 0.15f;
constexpr int kThrowTurnMost = 180;

// Zombies already move before the start, but freeze when the race is paused, completed or lost.
bool ZombiesAct(const RacingSceneManager& manager) {
  return manager.GameState == RacingState::BEGIN || manager.GameState == RacingState::RACING;
}

}  // namespace

void RacingZombieInfo::Reflect(Schema<RacingZombieInfo>& schema) {
  schema.Field("Type", &RacingZombieInfo::Type)
      .Field("m_Animator", &RacingZombieInfo::m_Animator)
      .Field("MaxHp", &RacingZombieInfo::MaxHp)
      .Field("WalkSpeed", &RacingZombieInfo::WalkSpeed)
      .Field("RunSpeed", &RacingZombieInfo::RunSpeed)
      .Field("ChaseProbability", &RacingZombieInfo::ChaseProbability)
      .Field("ChaseSpeed", &RacingZombieInfo::ChaseSpeed)
      .Field("JumpDistance", &RacingZombieInfo::JumpDistance)
      .Field("JumpTime", &RacingZombieInfo::JumpTime)
      .Field("HurtRate", &RacingZombieInfo::HurtRate)
      .Field("HurtValue", &RacingZombieInfo::HurtValue)
      .Field("HpSlider", &RacingZombieInfo::HpSlider)
      .Field("ZombieTrigger", &RacingZombieInfo::ZombieTrigger)
      .Field("Attr", &RacingZombieInfo::Attr);
}

// Copies the tuning but not the current health: hp is taken from MaxHp in SetActivate, so call
// this first.
void RacingZombieInfo::Tune(const RacingZombieTag& tag) {
  Type = tag.Type;
  MaxHp = tag.MaxHp;
  WalkSpeed = tag.WalkSpeed;
  RunSpeed = tag.RunSpeed;
  ChaseProbability = tag.ChaseProbability;
  ChaseSpeed = tag.ChaseSpeed;
  JumpDistance = tag.JumpDistance;
  JumpTime = tag.JumpTime;
  HurtRate = tag.HurtRate;
  HurtValue = tag.HurtValue;
}

// Gives the animated object only when it is separate from the zombie's own. Otherwise the result
// is null and SetModelShown does nothing, because hiding the model must not switch off the zombie
// itself.
Object* RacingZombieInfo::Model() const {
  if (m_Animator && &m_Animator->Owner() != &Owner()) return &m_Animator->Owner();
  return nullptr;
}

void RacingZombieInfo::SetModelShown(bool shown) {
  if (Object* model = Model()) model->SetActive(shown);
}

void RacingZombieInfo::SetActivate() {
  State = RacingZombieState::WANDERING;
  point = -1;
  hp = MaxHp;
  SetModelShown(true);
  Owner().SetActive(true);
  // Leap, OnHit and ShakeOff's victims leave the trigger disabled, so a reused zombie needs it
  // turned on again.
  if (ZombieTrigger) ZombieTrigger->SetEnabled(true);
}

void RacingZombieInfo::OnFirstFrame() {
  if (RacingSceneManager* manager = RacingSceneManager::Instance()) car = manager->Car;
  // The sideways gap this zombie keeps from the car's line, drawn once so that pursuers do not all
  // aim at the same point.
  RandomDistance = Random().Range(1.f, 2.f);
}

void RacingZombieInfo::Play(std::string_view state) {
  if (m_Animator) m_Animator->CrossFade(state, kFadeSeconds);
}

void RacingZombieInfo::FaceFlat(Vec3 target) {
  Vec3 toward = target - Owner().Position();
  toward.y = 0;
  // A target straight above, below or at the zombie gives no direction to look along, so the old
  // heading is kept.
  if (glm::length(toward) < 1e-4f) return;
  Owner().SetRotation(LookRotation(toward));
}

void RacingZombieInfo::MoveForward(float distance) { Owner().Translate({0, 0, distance}); }

void RacingZombieInfo::OnFixedStep() {
  RacingSceneManager* manager = RacingSceneManager::Instance();
  if (!manager || !ZombiesAct(*manager)) return;
  // The manager may have had no car yet on the first frame, so the lookup is repeated until it
  // succeeds. The state methods below use the car without checking it.
  if (!car) car = manager->Car;
  if (!car) return;
  const float dt = Time::Delta();
  switch (State) {
    case RacingZombieState::WANDERING: Wander(dt); break;
    case RacingZombieState::CHASING: Chase(dt); break;
    case RacingZombieState::SHAKING: Claw(dt); break;
    case RacingZombieState::WATCHING: Watch(dt); break;
    case RacingZombieState::JUMPING:
    case RacingZombieState::DEAD: break;
  }
  // Read after the state has moved the zombie. With the car at z 400, a zombie behind z 300 is
  // recycled, as is one that has dropped below the road, whatever its state.
  const Vec3 at = Owner().Position();
  if (at.z < car->Owner().Position().z - kRecycleBehind || at.y < kFallenBelow) Recycle();
}

void RacingZombieInfo::Wander(float dt) {
  const float x = Owner().Position().x;
  switch (Type) {
    case RacingZombieType::Idle:
      Play("Idle");
      DecideChase();
      break;
    case RacingZombieType::Walk:
      speed = WalkSpeed;
      Play("Walk");
      // Beyond the edge a new heading is drawn on every step until the walker is back within 10 of
      // the centre line.
      if (x < -kWanderEdge) {
        Owner().SetEulerAngles(
            {0, static_cast<float>(Random().Range(kFromLeftEdgeLeast, kFromLeftEdgeMost)), 0});
      } else if (x > kWanderEdge) {
        Owner().SetEulerAngles(
            {0, static_cast<float>(Random().Range(kFromRightEdgeLeast, kFromRightEdgeMost)), 0});
      }
      MoveForward(speed * dt);
      DecideChase();
      break;
    case RacingZombieType::Run:
      speed = RunSpeed;
      if (x < -kWanderEdge || x > kWanderEdge) {
        // The step that finds the runner past the edge still moves at the old speed. From the next
        // one speed is 0, and it stands there, since RunSpeed keeps this 0 until Tune or other
        // code sets it again.
        RunSpeed = 0;
        Play("Idle");
      } else {
        Play("Run");
      }
      MoveForward(speed * dt);
      break;
    case RacingZombieType::Recline: Play("Recline"); break;
    case RacingZombieType::Biting: Play("Biting"); break;
  }
}

// Called on every step that an idle or walking zombie wanders, so the dice are rolled again each
// time. With a ChaseProbability of 30, a roll of 30 or more sends it to watching, and this happens
// before its position is looked at.
void RacingZombieInfo::DecideChase() {
  if (Random().Range(0, 100) >= ChaseProbability) {
    StartWatching();
    return;
  }
  const Vec3 at = Owner().Position();
  const Vec3 carAt = car->Owner().Position();
  // Still ahead of the car, or less than 2 behind it: keep wandering and decide again on the next
  // step.
  if (at.z >= carAt.z - kBehindBeforeChase) return;
  // With a JumpDistance of 10, a chase begins within 30 of the car.
  if (Distance(at, carAt) <= 3 * JumpDistance) {
    State = RacingZombieState::CHASING;
  } else {
    StartWatching();
  }
}

void RacingZombieInfo::Watch(float dt) {
  const Vec3 carAt = car->Owner().Position();
  const float side = Owner().Position().x < carAt.x ? -1.f : 1.f;
  // Aims beside the car on the zombie's own side and 2 behind it, so it trails the car without
  // running into it.
  FaceFlat(carAt + Vec3(side * RandomDistance, 0, -kBehindBeforeChase));
  if (speed > WalkSpeed) {
    // Sheds the speed left over from a chase. From 50 down to a walk of 0.7 takes about two and a
    // half seconds at 20 per second.
    speed -= kWatchSlowing * dt;
    Play("Run");
  } else {
    speed = WalkSpeed;
    Play("Walk");
  }
  MoveForward(speed * dt);
}

void RacingZombieInfo::Chase(float dt) {
  Play("Run");
  speed = ChaseSpeed;
  const Vec3 carAt = car->Owner().Position();
  const bool left = Owner().Position().x < carAt.x;
  FaceFlat({carAt.x + (left ? -RandomDistance : RandomDistance), 0, carAt.z});
  MoveForward(speed * dt);
  const Vec3 centre = car->CarCenter ? car->CarCenter->Position() : carAt;
  const float d = Distance(Owner().Position(), centre);
  // With a JumpDistance of 10, it leaps at 10 or nearer, keeps running between 10 and 20, and
  // gives up at 20 or more.
  if (d <= JumpDistance) {
    // Slots below kRightSlots belong to the left side and the following ones to the right, so a
    // zombie boards on the side it comes from. If that side has no usable slot, it turns to
    // watching.
    const int first = left ? 0 : RacingCarInfo::kRightSlots;
    for (int slot = first; slot < first + RacingCarInfo::kRightSlots; ++slot) {
      if (!car->AttachZombies[slot] && slot < static_cast<int>(car->AttachPoints.size()) &&
          car->AttachPoints[slot]) {
        Leap(slot);
        return;
      }
    }
    StartWatching();
  } else if (d >= 2 * JumpDistance) {
    StartWatching();
  }
}

void RacingZombieInfo::Leap(int slot) {
  // Claimed before the jump begins, so that no other zombie picks the same slot while this one is
  // in the air.
  car->AttachZombies[slot] = this;
  point = slot;
  State = RacingZombieState::JUMPING;
  Play("Jump");
  if (ZombieTrigger) ZombieTrigger->SetEnabled(false);
  // Parented before the tweens are made, because their goal is local zero, which is then the cling
  // point itself.
  Owner().SetParent(car->AttachPoints[slot].Get());
  Tween::Rotate(Owner(), Vec3(0), kLeapSeconds, Space::Local);
  Tween::Move(Owner(), Vec3(0), kLeapSeconds, Space::Local).OnComplete(*this, [this] {
    // A zombie that died during the leap must stay dead, so only one still jumping starts to claw.
    if (State == RacingZombieState::JUMPING) State = RacingZombieState::SHAKING;
  });
}

void RacingZombieInfo::Claw(float dt) {
  if (point < 0 || point >= static_cast<int>(car->AttachPoints.size()) || !car->AttachPoints[point]) return;
  const Object& cling = *car->AttachPoints[point];
  // Set again on each step, so the zombie holds to the cling point as the car moves and turns.
  Owner().SetPose(cling.Position(), cling.Rotation());
  Play("Shake");
  // HurtRate is a wait in seconds, not a frequency: at 4, the car is hurt about once every four
  // seconds.
  if (rate < HurtRate) {
    rate += dt;
    return;
  }
  rate = 0;
  car->SetHurt(HurtValue);
}

void RacingZombieInfo::PlayDeathParticle() {
  // The effect is requested on the first death and kept for later ones. If none could be had, the
  // next call tries again.
  if (!DeathParticle) {
    if (RacingSceneManager* manager = RacingSceneManager::Instance())
      DeathParticle = manager->SetDeadParticle(Owner());
  }
  if (!DeathParticle) return;
  DeathParticle->SetActive(true);
  for (ParticleSystem* effect : DeathParticle->GetAllInChildren<ParticleSystem>()) effect->Play();
}

void RacingZombieInfo::OnHit() {
  RacingSceneManager* manager = RacingSceneManager::Instance();
  if (manager) RacingSceneManager::PlayOneOf(manager->ZombieDieSound);
  PlayDeathParticle();
  hp = 0;
  State = RacingZombieState::DEAD;
  if (ZombieTrigger) ZombieTrigger->SetEnabled(false);
  if (manager) ++manager->KillZombies;
  // A zombie lying on the road is left where it is, with its model showing and no throw.
  if (Type == RacingZombieType::Recline) return;
  const bool airborne = car && car->State == RacingCarState::JUMPING;
  // With the car in the air the model vanishes at once instead of being thrown.
  if (airborne) {
    SetModelShown(false);
    return;
  }
  const Vec3 at = Owner().Position();
  const bool left = car && at.x < car->Owner().Position().x;
  const Vec3 spin{static_cast<float>(Random().Range(0, kThrowTurnMost)),
                  static_cast<float>(Random().Range(0, kThrowTurnMost)),
                  static_cast<float>(Random().Range(0, kThrowTurnMost))};
  // Thrown away from the car: one at x -1 beside a car at x 0 flies a further 1 to 2.5 to the
  // left, as well as upward and ahead.
  const Vec3 away{(left ? -1.f : 1.f) * Random().Range(1.f, 2.5f), Random().Range(3.2f, 4.f),
                  Random().Range(4.f, 8.f)};
  Tween::Rotate(Owner(), spin, kThrowSpin).SetEase(Ease::OutQuint);
  Tween::Move(Owner(), at + away, kThrowSeconds).SetEase(Ease::OutQuint).OnComplete(*this, [this] {
    SetModelShown(false);
  });
}

void RacingZombieInfo::ShakeOff() {
  // A zombie still in the air on its way to the car is thrown off with the rest, and its leap never lands.
  Tweens::Kill(Owner());
  State = RacingZombieState::DEAD;
  // Worked out before point is reset below, since the slot number tells which side to slide to.
  const bool leftSide = point < RacingCarInfo::kRightSlots;
  // The slot is emptied only if it still holds this zombie, so one that has passed to another is
  // not freed by mistake.
  if (car && point >= 0 && point < RacingCarInfo::kAttachPoints && car->AttachZombies[point].Get() == this)
    car->AttachZombies[point] = {};
  point = -1;
  // Detached before the slide, so that it no longer moves along with the car.
  Owner().SetParent(nullptr);
  PlayDeathParticle();
  if (RacingSceneManager* manager = RacingSceneManager::Instance()) ++manager->KillZombies;
  const float x = Owner().Position().x + (leftSide ? -1.f : 1.f) * RacingCarInfo::kShakeOffDistance;
  Tween::MoveX(Owner(), x, RacingCarInfo::kShakeOffSeconds).SetEase(Ease::OutQuart).OnComplete(*this, [this] {
    SetModelShown(false);
  });
}

// Detaches and switches off the object without destroying it, so SetActivate can bring it back.
void RacingZombieInfo::Recycle() {
  Owner().SetParent(nullptr);
  Owner().SetActive(false);
}

}  // namespace RacingMode
