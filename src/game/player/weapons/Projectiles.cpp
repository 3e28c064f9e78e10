/*
 * Flies the shots that exist as objects in the scene and delivers their damage on arrival. A
 * SnipeBullet receives its hits through Init, moves in Fly on each frame while canStart holds, and
 * ends in OnArriveTargetPos, which applies the hits and calls DestroyThis. SnipeFinalBullet keeps
 * that path but moves along curves and drives the camera. GrenadeLauncherBullet carries only a
 * damage value and hands it to a blast around the point where its trigger was touched.
 */
#include "game/player/weapons/Projectiles.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/battle/BreakAble.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneMissions.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/GameAudioManager.h"
#include "game/foundation/GlobalMessage.h"
#include "game/player/TPSSimpleCameraScript.h"
#include "game/player/weapons/WeaponFactory.h"

namespace Kestrune {

REGISTER_COMPONENT(SnipeBullet);
REGISTER_COMPONENT(SnipeFinalBullet);
REGISTER_COMPONENT(GrenadeLauncherBullet);

namespace {

constexpr float kNearZero = 0.00001f;
constexpr float kImpactLife = 3;
constexpr std::string_view kImpact = "Effects/ImpactSparks";
constexpr std::string_view kBlast = "Effects/Explosion";
constexpr std::string_view kLastShotFlash = "Effects/MuzzleFlash";
constexpr float kBlastLife = 4;
constexpr float kFinalBulletFov = 60;
constexpr float kFinalBulletNearClip = 0.001f;

// An empty curve gives 0. The keys must be in time order, since the last one is taken as the
// latest.
float LastKeyTime(const Curve& curve) { return curve.keys.empty() ? 0 : curve.keys.back().time; }

}  // namespace

Object* ShowEffect(std::string_view path, Vec3 position, Quat rotation, float life) {
  if (!TemplateExists(path)) return nullptr;
  Object& made = Instantiate(path, position, rotation);
  // The copy is off while EffectLife is added, so it becomes active with its life already set.
  made.SetActive(false);
  made.Add<EffectLife>().life = life;
  made.SetActive(true);
  return &made;
}

void SnipeBullet::Reflect(Schema<SnipeBullet>& schema) {
  schema.Field("speed", &SnipeBullet::speed)
      .Field("isSpecial", &SnipeBullet::isSpecial)
      .Field("life", &SnipeBullet::life)
      .Field("shootLength", &SnipeBullet::shootLength);
}

// A near-zero forward gives a zero direction and leaves the owner's rotation alone, as there is no
// heading to normalize or look along. With no hits, shootLength keeps the value it had.
void SnipeBullet::Init(Vec3 position, Vec3 forward, float force, std::vector<WeaponHitInfo> hits) {
  gameScene = GameApp::GetInstance().GetGameScene();
  startPos = position;
  direction = glm::length(forward) > kNearZero ? glm::normalize(forward) : Vec3(0);
  Owner().SetPosition(position);
  if (glm::length(direction) > 0) Owner().SetRotation(LookRotation(direction));
  hitInfo = std::move(hits);
  hitForce = force;
  if (!hitInfo.empty()) {
    targetPos = hitInfo.front().hitPos;
    shootLength = glm::distance(position, targetPos);
  }
  life = 10;
  canStart = true;
}

void SnipeBullet::OnFrame() {
  if (canStart) Fly(Time::Delta());
}

void SnipeBullet::Fly(float deltaTime) {
  // At the default 60 units a second, ten seconds cover 600 units, short of the default
  // shootLength of 1000, so a shot that struck nothing ends here.
  life -= deltaTime;
  if (life <= 0) {
    DestroyThis();
    return;
  }
  Owner().SetPosition(Owner().Position() + Owner().Forward() * speed * deltaTime);
  Vec3 travelled = Owner().Position() - startPos;
  // A step can overshoot: at 60 units a second and 30 frames a second it is 2 units long, so the
  // bullet is put back on the target before it arrives.
  if (glm::dot(travelled, travelled) >= shootLength * shootLength) {
    Owner().SetPosition(targetPos);
    OnArriveTargetPos(true);
  }
}

// The first hit picks the course. An enemy or a drum starts a walk through the list, which stops
// at the first entry that is neither; anything else in front gets only an impact effect.
void SnipeBullet::OnArriveTargetPos(bool doHitForce) {
  if (!hitInfo.empty() && (hitInfo.front().enemy || hitInfo.front().breakableDrum)) {
    bool headKill = false, missionKill = false;
    SceneMissions* missions = gameScene ? gameScene->sceneMissions() : nullptr;
    for (const WeaponHitInfo& info : hitInfo) {
      if (info.enemy) {
        // An enemy that died and left while the bullet flew is gone from the registry, or its key now
        // names another body.
        if (!gameScene || gameScene->GetEnemyByID(info.enemyKey) != info.enemy) continue;
        bool head = info.hitBone == Bone::Head;
        // Asked before OnHit deals the same damage. The two flags below, once true, are not
        // cleared by later hits.
        bool kills = info.enemy->SimulateHitEnemy(info.damage);
        if (!headKill && head) headKill = kills;
        if (!missionKill && kills && missions)
          missionKill = missions->CheckEnemyInMission(head, info.enemy->KeyEnemy());
        info.enemy->OnHit(
            DamageProperty(info.damage, doHitForce ? info.hitForce : 0, info.hitDirection, false),
            info.weaponType, info.hitPos, info.hitBone);
      } else if (info.breakableDrum) {
        // A drum that another shot set off meanwhile is gone.
        Object* drum = info.drumObject.Get();
        if (!drum || !drum->IsActive()) continue;
        info.breakableDrum->OnHit(DamageProperty(info.damage), WeaponType::Sniper, Vec3(0), Bone::None);
      } else {
        break;
      }
    }
    // Sent after the whole list, so a bullet gives at most one message, and a head kill outranks a
    // mission kill.
    if (GlobalMessage* bus = GlobalMessage::Instance()) {
      if (headKill)
        bus->SendGlobalMessage(MessageType::SniperHeadShot);
      else if (missionKill)
        bus->SendGlobalMessage(MessageType::SniperKillMissionTarget);
    }
  } else if (!hitInfo.empty()) {
    ShowEffect(kImpact, hitInfo.front().hitPos, LookRotation(-direction), kImpactLife);
  }
  DestroyThis();
}

void SnipeBullet::DestroyThis() {
  canStart = false;
  Owner().Destroy();
}

void SnipeFinalBullet::Reflect(Schema<SnipeFinalBullet>& schema) {
  schema.template Base<SnipeBullet>()
      .Field("cameraAnchor", &SnipeFinalBullet::cameraAnchor)
      .Field("duration", &SnipeFinalBullet::duration)
      .Field("bulletObject", &SnipeFinalBullet::bulletObject)
      .Field("positionCurve", &SnipeFinalBullet::positionCurve)
      .Field("blurCurve", &SnipeFinalBullet::blurCurve)
      .Field("rotateCurve", &SnipeFinalBullet::rotateCurve)
      .Field("shakeRange", &SnipeFinalBullet::shakeRange)
      .Field("shakeDuration", &SnipeFinalBullet::shakeDuration);
}

void SnipeFinalBullet::Init(Vec3 position, Vec3 forward, float force, std::vector<WeaponHitInfo> hits) {
  // This comes first because it sets gameScene, shootLength and the owner's rotation, which are
  // read below.
  SnipeBullet::Init(position, forward, force, std::move(hits));
  gameCamera = gameScene ? gameScene->GetCamera() : nullptr;
  // A flight of no time would never move; a tenth of a second is the least the camera can follow.
  if (duration <= 0) duration = 0.1f;
  speed = shootLength / duration;
  if (gameCamera) {
    if (Camera* camera = gameCamera->MainCamera()) {
      camera->fieldOfView = kFinalBulletFov;
      camera->nearClip = kFinalBulletNearClip;
    }
    gameCamera->SetSnipeCameraFinalBulletAnchor(cameraAnchor.Get());
    gameCamera->SetRadialBlurFactor(0);
    gameCamera->SetRadialBlurEnable(true);
  }
  Quat rotation = Owner().Rotation();
  if (!gunName.empty()) {
    if (Object* model = WeaponFactory::GetInstance().CreateSnipeMode(gunName))
      model->SetPose(position, rotation);
  }
  ShowEffect(kLastShotFlash, position, rotation, 1);
  // Fly stretches each curve over the flight by these times: with a last key at 2, a flight half
  // done samples the curve at 1.
  positionCurveTime = LastKeyTime(positionCurve);
  blurCurveTime = LastKeyTime(blurCurve);
  rotateCurveTime = LastKeyTime(rotateCurve);
  startTime = Time::Now();
}

// The position comes from the clock, not from summed steps, and the clamp makes the last frame
// land on the curve's end. Only the spin uses deltaTime.
void SnipeFinalBullet::Fly(float deltaTime) {
  float t = Clamp01((Time::Now() - startTime) / duration);
  Owner().SetPosition(startPos +
                      positionCurve.Evaluate(t * positionCurveTime) * shootLength * Owner().Forward());
  if (gameCamera) gameCamera->SetRadialBlurFactor(2 * blurCurve.Evaluate(t * blurCurveTime));
  if (Object* model = bulletObject.Get()) {
    Vec3 euler = model->LocalEuler();
    euler.z += rotateCurve.Evaluate(t * rotateCurveTime) * deltaTime;
    model->SetLocalEuler(euler);
  }
  if (t >= 1) {
    OnArriveTargetPos(false);
    if (gameScene) gameScene->ShakeMainCamera(shakeDuration, shakeRange);
  }
}

// The base version is not called: the owner stays, with its model hidden and the blur off.
// Clearing canStart keeps OnFrame from flying the bullet, and so arriving, a second time.
void SnipeFinalBullet::DestroyThis() {
  canStart = false;
  SetActive(bulletObject.Get(), false);
  if (gameCamera) gameCamera->SetRadialBlurEnable(false);
}

void GrenadeLauncherBullet::Reflect(Schema<GrenadeLauncherBullet>& schema) {
  schema.Field("startSpeed", &GrenadeLauncherBullet::startSpeed)
      .Field("gravity", &GrenadeLauncherBullet::gravity);
}

void GrenadeLauncherBullet::Init(float _damage) {
  damage = _damage;
  launchPoint = Owner().Position();
  Vec3 forward = Owner().Forward();
  // Pitch from the level, positive when the muzzle points up.
  float pitch = std::atan2(forward.y, glm::length(Vec2(forward.x, forward.z)));
  // A startSpeed of 10 with the muzzle 30 degrees up gives a speedH of about 8.66 and a speedV of
  // 5.
  speedH = startSpeed * std::cos(pitch);
  speedV = startSpeed * std::sin(pitch);
  // The heading is flattened because the pitch is already in speedV; the full rotation would tilt
  // the arc twice.
  Vec3 flat{forward.x, 0, forward.z};
  launchRotation = glm::length(flat) > kNearZero ? LookRotation(glm::normalize(flat)) : Owner().Rotation();
  Owner().SetActive(true);
  startMoveTime = Time::Now();
  canMove = true;
}

void GrenadeLauncherBullet::OnFrame() {
  if (!canMove) return;
  float t = Time::Now() - startMoveTime;
  // Worked out from the launch time, so the arc does not depend on the frame rate. With the speeds
  // above and a gravity of 10, half a second gives 1.25 up and 4.33 ahead.
  Vec3 local{0, speedV * t - 0.5f * gravity * t * t, speedH * t};
  Owner().SetPosition(launchPoint + launchRotation * local);
}

void GrenadeLauncherBullet::OnTriggerEnter(Collider& /*other*/) {
  // A shell that has burst already may still touch other bones in the same step: one launch, one blast.
  if (!canMove) return;
  canMove = false;
  DoExplode();
}

// The shell is switched off, not destroyed.
void GrenadeLauncherBullet::DoExplode() {
  Vec3 at = Owner().Position();
  Owner().SetActive(false);
  ShowEffect(kBlast, at, Quat{1, 0, 0, 0}, kBlastLife);
  if (GameScene* level = GameApp::GetInstance().GetGameScene())
    level->Bomb2Enemies(damage, at, kBlastForce, kBlastRadius, WeaponType::GrenadeRifle, true, nullptr);
  if (GameAudioManager* audio = GameAudioManager::Instance())
    audio->PlayGlobalEffect(GlobalEffect::GrenadeRifeBomb);
}

}  // namespace Kestrune
