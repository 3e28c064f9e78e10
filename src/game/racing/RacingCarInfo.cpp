/*
 * Drives the race car: its steering, speed, jumps, health, wreck and the electric skill. Steering
 * calls shift an offset that the fixed step turns into sideways speed and body yaw before it moves
 * the car. Trigger contacts arrive through RacingCarTrigger and lead to a crash, the finish, a
 * jump or a zombie hit. Damage passes through SetHurt, which starts a countdown once health is
 * used up; the fixed step runs it out and then ends the race through OnDead. OnRevival undoes that
 * and puts the car back on the road.
 */
#include "game/racing/RacingCarInfo.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/UiManager.h"
#include "game/racing/InRacingPage.h"
#include "game/racing/RacingObstacleInfo.h"
#include "game/racing/RacingSceneManager.h"
#include "game/racing/RacingZombieInfo.h"

namespace RacingMode {

REGISTER_COMPONENT(RacingCarInfo);
REGISTER_COMPONENT(RacingCarTrigger);

namespace {

constexpr std::string_view kObstacleTag = "RacingObstacle", kZombieTag = "RacingZombie";
// Damage effects show from these shares of full health down.
constexpr float kFirstDamage = 0.6f, kSecondDamage = 0.3f;
// Damage from one hit at or above this also brings the screen flash and, if the car survives, the
// camera shake.
constexpr float kCrashFlash = 10;
// The wreck's blast goes off under and ahead of the car and up to kWreckBlastAside to one side,
// which lifts and throws it.
constexpr float kWreckBlastRadius = 10, kWreckBlastBelow = 2, kWreckBlastAhead = 4, kWreckBlastAside = 2;
constexpr int kWreckBlastLeast = 1000, kWreckBlastMost = 1500;

// Starts the effect just when its object is inactive, so repeated damage does not restart one that
// is already running. PlayEffect, in contrast, plays it on every call.
void ShowEffect(const Ref<ParticleSystem>& effect, bool shown) {
  if (!effect) return;
  Object& owner = effect->Owner();
  if (shown && !owner.IsActiveSelf()) {
    owner.SetActive(true);
    effect->Play();
  } else if (!shown) {
    owner.SetActive(false);
  }
}

void PlayEffect(const Ref<ParticleSystem>& effect) {
  if (!effect) return;
  effect->Owner().SetActive(true);
  effect->Play();
}

void PlayClip(const Asset<AudioClip>& clip) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundInGame(clip);
}

// COMPLETED counts too, so the car rolls on after crossing the finish.
bool RaceMovesCar(const RacingSceneManager& manager) {
  return manager.GameState == RacingState::RACING || manager.GameState == RacingState::COMPLETED;
}

}  // namespace

void RacingCarInfo::Reflect(Schema<RacingCarInfo>& schema) {
  schema.Field("MaxHp", &RacingCarInfo::MaxHp)
      .Field("MaxSpeed", &RacingCarInfo::MaxSpeed)
      .Field("HorizontalSpeed", &RacingCarInfo::HorizontalSpeed)
      .Field("Acceleration", &RacingCarInfo::Acceleration)
      .Field("MaxRotateAngle", &RacingCarInfo::MaxRotateAngle)
      .Field("RotateCuver", &RacingCarInfo::RotateCuver)
      .Field("CarRoot", &RacingCarInfo::CarRoot)
      .Field("CarCenter", &RacingCarInfo::CarCenter)
      .Field("RacingClip", &RacingCarInfo::RacingClip)
      .Field("HurtParticles", &RacingCarInfo::HurtParticles)
      .Field("LandingClip", &RacingCarInfo::LandingClip)
      .Field("LandingParticle", &RacingCarInfo::LandingParticle)
      .Field("ElectricDuration", &RacingCarInfo::ElectricDuration)
      .Field("ElectricRate", &RacingCarInfo::ElectricRate)
      .Field("ElectricHurt", &RacingCarInfo::ElectricHurt)
      .Field("ElectricClip", &RacingCarInfo::ElectricClip)
      .Field("ElectricParticle", &RacingCarInfo::ElectricParticle)
      .Field("ElectricShakeTime", &RacingCarInfo::ElectricShakeTime)
      .Field("ElectricShake", &RacingCarInfo::ElectricShake)
      .Field("CarShadow", &RacingCarInfo::CarShadow)
      .Field("Wheels", &RacingCarInfo::Wheels)
      .Field("AttachPoints", &RacingCarInfo::AttachPoints);
}

void RacingCarInfo::OnCreate() { m_car = Owner().Get<Rigidbody>(); }

// The page is looked up on first use and kept. While the lookup fails the result is null and the
// next call tries again, so callers must test it.
InRacingPage* RacingCarInfo::RacingPage() {
  if (!page) {
    if (UiManager* ui = UiManager::Instance()) {
      if (GamePage* found = ui->GetPage(PageName::InRacingPage)) page = found->Owner().Get<InRacingPage>();
    }
  }
  return page.Get();
}

void RacingCarInfo::Init() {
  Owner().SetActive(true);
  State = RacingCarState::RUNNING;
  if (m_car) m_car->SetUseGravity(true);
  hp = MaxHp;
}

// Moves the offset part of the way toward full left, -1, and is ignored in a jump. The offset is
// not drawn back until StopTurning clears isRotate, so the caller has to end the turn itself.
void RacingCarInfo::TurningLeft() {
  if (State != RacingCarState::RUNNING) return;
  isRotate = true;
  m_offset = Lerp(m_offset, -1.f, kSteerRate * Time::Delta());
}

void RacingCarInfo::TurningRight() {
  if (State != RacingCarState::RUNNING) return;
  isRotate = true;
  m_offset = Lerp(m_offset, 1.f, kSteerRate * Time::Delta());
}

void RacingCarInfo::StopTurning() { isRotate = false; }

void RacingCarInfo::Steer(float dt) {
  if (!isRotate) m_offset = Lerp(m_offset, 0.f, kReturnRate * dt);
  // The curve maps the offset to a turn factor shared by speed and yaw: a factor of 0.5 gives half
  // of HorizontalSpeed and half of MaxRotateAngle.
  const float turn = RotateCuver.Evaluate(m_offset);
  Speed.x = turn * HorizontalSpeed;
  if (CarRoot) CarRoot->SetLocalEuler({0, turn * MaxRotateAngle, 0});
}

void RacingCarInfo::Accelerate(float dt) {
  if (Speed.z < MaxSpeed) Speed.z += Acceleration * dt;
  // In a jump the whole move goes into the pose. So does the step that ends it: State is RUNNING
  // by then, but the body is still kinematic and would not be carried by a velocity.
  Vec3 move = Speed * dt;
  // On the road the sideways part goes to the solver as the body's own speed, so that a side wall holds the
  // car at its face and it runs on along it. Written into the pose, it would sink the car into the wall every
  // step, and the wall's pushing back would snag it at the next segment's end.
  if (State == RacingCarState::RUNNING && m_car && !m_car->IsKinematic()) {
    Vec3 velocity = m_car->Velocity();
    // Scaled up to make good what drag takes off during the step: a drag of 0.5 over 0.02 seconds
    // gives a factor of 1.01.
    velocity.x = Speed.x * (1 + m_car->Drag() * dt);
    m_car->SetVelocity(velocity);
    // The solver now carries the sideways part; leaving it in the move would count it twice.
    move.x = 0;
  }
  Owner().SetPosition(Owner().Position() + move);
}

void RacingCarInfo::OnFixedStep() {
  RacingSceneManager* manager = RacingSceneManager::Instance();
  if (!manager) return;
  const float dt = Time::Delta();
  // A wreck that is due waits out a pause with the rest of the race.
  if (wreckCountdown > 0 && manager->GameState != RacingState::PAUSE) {
    wreckCountdown -= dt;
    if (wreckCountdown <= 0) {
      wreckCountdown = 0;
      // OnDead sets GAME_OVER, a state in which RaceMovesCar does not let the car move.
      OnDead();
    }
  }
  if (!RaceMovesCar(*manager)) return;
  if (State == RacingCarState::RUNNING) {
    if (m_car) {
      // Set on every running step, which hands the car back to physics after a jump.
      m_car->SetUseGravity(true);
      m_car->SetKinematic(false);
    }
    if (CarShadow) CarShadow->SetActive(true);
    Steer(dt);
    Accelerate(dt);
  } else if (State == RacingCarState::JUMPING) {
    if (m_car) {
      // The jump curves write the pose directly, so gravity and the solver must not move the body
      // as well.
      m_car->SetUseGravity(false);
      m_car->SetKinematic(true);
    }
    if (CarShadow) CarShadow->SetActive(false);
    if (jumpTime < LastKeyTime(jumpCurve)) {
      jumpTime += dt;
    } else {
      // The rest of this step still places the car by the curve; physics takes over on the next
      // one.
      State = RacingCarState::RUNNING;
    }
    // Landing effects fire once per jump, when the time passes the key at LandingIndex, which may
    // come before the curve ends.
    if (!isLanding && jumpTime > KeyTime(jumpCurve, LandingIndex)) SetLanding();
    // There is no steering in the air: the turning calls are ignored and the offset eases back to
    // centre.
    isRotate = false;
    Steer(dt);
    // Pitch follows the rise curve for as long as that curve lasts, then keeps its last value. A
    // curve value of 0.5 with a jumpAngle of 20 gives 10 degrees.
    if (jumpTime < LastKeyTime(riseCurve))
      Owner().SetLocalEuler({riseCurve.Evaluate(jumpTime) * jumpAngle, 0, 0});
    Accelerate(dt);
    Vec3 position = Owner().Position();
    // Side walls do not stop a kinematic body, so the road's edge is enforced here. Both this and
    // the height must follow Accelerate, which writes the position too.
    position.x = std::clamp(position.x, -kRoadHalfWidth, kRoadHalfWidth);
    position.y = jumpCurve.Evaluate(jumpTime) * kJumpHeight;
    Owner().SetPosition(position);
  }
  if (State != RacingCarState::DEAD) {
    for (const Ref<Object>& wheel : Wheels) {
      if (wheel) wheel->Rotate({Speed.z * kWheelTurn * dt, 0, 0});
    }
  }
  // Pinned to one height, so the shadow stays on the road when the body bobs or tilts.
  if (CarShadow && CarShadow->IsActiveSelf()) {
    Vec3 shadow = CarShadow->Position();
    shadow.y = kShadowHeight;
    CarShadow->SetPosition(shadow);
  }
}

void RacingCarInfo::OnFrame() {
  if (!isElectric) return;
  const RacingSceneManager* manager = RacingSceneManager::Instance();
  if (manager && manager->GameState == RacingState::PAUSE) return;
  const float dt = Time::Delta();
  // ShockWave sets electric_rate to its full interval, so the first shock falls on the next
  // unpaused frame. With a duration of 3 and a rate of 0.5, more follow about every half second
  // until the time runs out.
  if (electric_time > 0) {
    electric_time -= dt;
    if (electric_rate >= ElectricRate) {
      electric_rate = 0;
      SetElectricShock();
    } else {
      electric_rate += dt;
    }
    return;
  }
  if (ElectricParticle) ElectricParticle->Stop();
  isElectric = false;
}

void RacingCarInfo::OnCarTrigger(Collider& other) {
  // A jumping car ignores triggers, so it flies over obstacles and zombies.
  if (State != RacingCarState::RUNNING || !other.IsTrigger()) return;
  Object& hit = other.Owner();
  if (hit.HasTag(kObstacleTag)) {
    RacingObstacleInfo* obstacle = hit.GetInParents<RacingObstacleInfo>();
    if (!obstacle) return;
    switch (obstacle->Type) {
      case ObstacleEnum::Block: Crash(*obstacle); break;
      case ObstacleEnum::Complete:
        if (RacingSceneManager* manager = RacingSceneManager::Instance()) manager->SetComplete();
        break;
      case ObstacleEnum::Springboard:
        // Clearing isLanding lets SetLanding fire again. The jump's curves, angle and landing key
        // are all taken here, as the fixed step does not go back to the springboard.
        isLanding = false;
        State = RacingCarState::JUMPING;
        jumpTime = 0;
        jumpCurve = obstacle->JumpCuver;
        riseCurve = obstacle->RiseCuver;
        jumpAngle = obstacle->JumpAngle;
        LandingIndex = obstacle->LandingIndex;
        break;
      case ObstacleEnum::None: break;
    }
  } else if (hit.HasTag(kZombieTag)) {
    if (RacingZombieInfo* zombie = hit.GetInParents<RacingZombieInfo>()) zombie->OnHit();
  }
}

// SetHurt has to run before the test of hp, which chooses between a push back and the wreck's
// blast. In a player's races before the first win SetHurt lifts hp to 1, so the push is what
// happens.
void RacingCarInfo::Crash(RacingObstacleInfo& obstacle) {
  RacingSceneManager* manager = RacingSceneManager::Instance();
  const bool demo = manager && manager->isDemo;
  // Speed stops at zero rather than turning backward: 20 less a slow-down of 30 gives 0.
  Speed.z = std::max(0.f, Speed.z - obstacle.SlowDownValue);
  SetHurt(obstacle.HurtValue);
  if (obstacle.HurtValue >= kCrashFlash && !demo) {
    if (InRacingPage* hud = RacingPage()) hud->PlayHurtParticle();
  }
  if (hp > 0) {
    if (m_car) m_car->AddForce({0, 0, -obstacle.HitPower}, ForceMode::Impulse);
    if (obstacle.HurtValue >= kCrashFlash && manager)
      manager->ShakeRotation(manager->ShakeRotationTime, manager->CameraShakeRotation);
  } else if (m_car) {
    const Vec3 car = Owner().Position();
    // The blast is set off on the obstacle's side, so the car is thrown away from it.
    const float side = obstacle.Owner().Position().x < car.x ? -1.f : 1.f;
    const Vec3 at =
        car + Vec3(side * Random().Range(0.f, kWreckBlastAside), -kWreckBlastBelow, kWreckBlastAhead);
    // The force grows with the body's mass: a mass of 2 gets between 2000 and 3000.
    const float force = m_car->Mass() * static_cast<float>(Random().Range(kWreckBlastLeast, kWreckBlastMost));
    m_car->AddExplosionForce(force, at, kWreckBlastRadius);
  }
  obstacle.CollideWithCar();
}

// With MaxHp at 100 the effects appear from 60, 30 and 0 down, and go off again if health is above
// their mark. A car may have fewer effects; ones after the third are not used here.
void RacingCarInfo::ShowDamage() {
  const float shares[] = {kFirstDamage * MaxHp, kSecondDamage * MaxHp, 0};
  for (size_t i = 0; i < HurtParticles.size() && i < std::size(shares); ++i)
    ShowEffect(HurtParticles[i], hp <= shares[i]);
}

void RacingCarInfo::SetHurt(float hurt) {
  hp -= hurt;
  RacingSceneManager* manager = RacingSceneManager::Instance();
  const bool demo = manager && manager->isDemo;
  if (!demo) {
    // The page eases its bar to this share: 45 of 150 gives 0.3. A demo race leaves the bar alone.
    if (InRacingPage* hud = RacingPage()) hud->SliderValue = MaxHp > 0 ? hp / MaxHp : 0;
  }
  ShowDamage();
  // Until a race has been won, a car is never blown apart: it only limps to its wreck.
  if (GlobalData::RacingTimes() <= 0 && hp <= 0) hp = 1;
  // The limit is 1, not 0, to catch the car whose health was just lifted: 5 less 10 gives -5,
  // becomes 1, and the wreck still starts.
  if (hp <= 1) {
    if (HurtParticles.size() > 2) PlayEffect(HurtParticles[2]);
    // One wreck at a time, and none once the race is over.
    const bool over = manager && manager->GameState == RacingState::COMPLETED;
    if (wreckCountdown <= 0 && !over) wreckCountdown = kWreckDelay;
  }
  Log::Info("hurt health= {}", hp);
}

void RacingCarInfo::OnDead() {
  ShakeDownZombies();
  RacingSceneManager* manager = RacingSceneManager::Instance();
  if (!manager) return;
  RacingSceneManager::PlayOneOf(manager->CarExplosionSound);
  manager->GameState = RacingState::GAME_OVER;
  if (HurtParticles.size() > 2) PlayEffect(HurtParticles[2]);
  manager->SetGameOver();
}

void RacingCarInfo::OnRevival() {
  // A wreck still counting down would otherwise end the race again after the revival.
  wreckCountdown = 0;
  hp = MaxHp;
  RacingSceneManager* manager = RacingSceneManager::Instance();
  if (!(manager && manager->isDemo)) {
    if (InRacingPage* hud = RacingPage()) hud->SliderValue = 1;
  }
  for (const Ref<ParticleSystem>& effect : HurtParticles) ShowEffect(effect, false);
  Speed = Vec3(0);
  // The car keeps its distance along the road but returns to the fixed sideways place, at ground
  // level and facing straight ahead.
  const Vec3 at{kReviveX, 0, Owner().Position().z};
  if (m_car) {
    m_car->Teleport(at, Quat{1, 0, 0, 0});
  } else {
    Owner().SetPose(at, Quat{1, 0, 0, 0});
  }
  if (CarRoot) CarRoot->SetLocalRotation(Quat{1, 0, 0, 0});
  State = RacingCarState::RUNNING;
  if (HurtParticles.size() > 2 && HurtParticles[2]) HurtParticles[2]->Stop();
}

void RacingCarInfo::SetLanding() {
  isLanding = true;
  PlayClip(LandingClip);
  PlayEffect(LandingParticle);
  if (RacingSceneManager* manager = RacingSceneManager::Instance())
    manager->ShakePosotion(manager->ShakePositionTime, manager->CameraShakePosition);
  ShakeDownZombies();
}

void RacingCarInfo::ShakeDownZombies() {
  for (Ref<RacingZombieInfo>& slot : AttachZombies) {
    // A zombie may be gone already, so its Ref is tested. The slot is emptied either way, and the
    // list keeps its length.
    if (RacingZombieInfo* zombie = slot.Get()) zombie->ShakeOff();
    slot = {};
  }
}

// Deals no damage itself: it arms the timers that OnFrame runs. Another call during a wave starts
// the full duration again.
void RacingCarInfo::ShockWave() {
  if (RacingSceneManager* manager = RacingSceneManager::Instance())
    manager->ShakePosotion(ElectricShakeTime, ElectricShake);
  PlayEffect(ElectricParticle);
  PlayClip(ElectricClip);
  isElectric = true;
  electric_time = ElectricDuration;
  electric_rate = ElectricRate;
}

// Hurts just the zombies clinging to the car. With ElectricHurt at 10, one with 25 health lasts
// two shocks (15, then 5) and is thrown off by the third, which frees its slot.
void RacingCarInfo::SetElectricShock() {
  for (Ref<RacingZombieInfo>& slot : AttachZombies) {
    RacingZombieInfo* zombie = slot.Get();
    if (!zombie) continue;
    zombie->hp -= ElectricHurt;
    if (zombie->hp > 0) continue;
    zombie->ShakeOff();
    slot = {};
  }
}

void RacingCarTrigger::Reflect(Schema<RacingCarTrigger>& schema) {
  schema.Field("car", &RacingCarTrigger::car);
}

// Passes the contact to the car it refers to, so the trigger collider can sit on a different
// object from RacingCarInfo.
void RacingCarTrigger::OnTriggerEnter(Collider& other) {
  if (RacingCarInfo* owner = car.Get()) owner->OnCarTrigger(other);
}

}  // namespace RacingMode
