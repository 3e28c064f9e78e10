#include "game/player/TPSSimpleCameraScript.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "game/battle/Cannon.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GlobalData.h"
#include "game/player/Player.h"
#include "game/player/PlayerSnipePoint.h"
#include "game/player/camera/ShakeCamera.h"

namespace Kestrune {

REGISTER_COMPONENT(BaseCameraScript);
REGISTER_COMPONENT(TPSSimpleCameraScript);

void BaseCameraScript::Reflect(Schema<BaseCameraScript>& schema) {
  schema.Field("shoot_state_duration", &BaseCameraScript::shoot_state_duration)
      .Field("playerAimTarget", &BaseCameraScript::playerAimTarget)
      .Field("minAngelV", &BaseCameraScript::minAngelV)
      .Field("maxAngelV", &BaseCameraScript::maxAngelV)
      .Field("fixedAngelV", &BaseCameraScript::fixedAngelV)
      .Field("cameraSphereRadius", &BaseCameraScript::cameraSphereRadius)
      .Field("cameraDistanceFromPlayerWhenIdle", &BaseCameraScript::cameraDistanceFromPlayerWhenIdle)
      .Field("cameraDistanceFromPlayerWhenAimed", &BaseCameraScript::cameraDistanceFromPlayerWhenAimed)
      .Field("cameraZoomSpeed", &BaseCameraScript::cameraZoomSpeed)
      .Field("swingSpeedVertical", &BaseCameraScript::swingSpeedVertical)
      .Field("swingSpeedHorizontal", &BaseCameraScript::swingSpeedHorizontal)
      .Field("rSmooth", &BaseCameraScript::rSmooth)
      .Field("cSmooth", &BaseCameraScript::cSmooth);
}

namespace {

float Yaw(Quat rotation) { return ToEuler(rotation).y; }

bool Playing(const GameScene* scene) {
  if (!scene) return true;
  PlayingState state = scene->GetPlayingState();
  return state == PlayingState::GamePlaying || state == PlayingState::WaitForEnd;
}

}  // namespace

void BaseCameraScript::OnCreate() {
  if (playerAimTarget) return;
  Camera* camera = MainCamera();
  Object& target = Object::Create("PlayerAimTarget", camera ? &camera->Owner() : &Owner());
  target.SetLocalPosition({0, 0, kAimReach});
  playerAimTarget = &target;
}

void BaseCameraScript::Init(Object* snipePoint) {
  gameScene = GameApp::GetInstance().GetGameScene();
  player = gameScene ? gameScene->GetPlayer() : nullptr;
  cameraDistanceFromPlayer = cameraDistanceFromPlayerWhenIdle;
  placePending = true;
  if (Camera* camera = MainCamera()) fieldOfView = camera->fieldOfView;
  reticlePosition = {640, 360};
  snipePost = false;
  if (PlayerSnipePoint* post = snipePoint ? snipePoint->Get<PlayerSnipePoint>() : nullptr) {
    snipePost = true;
    snipeLimitAngelH = post->maxAngelH;
    snipeMinAngelV = post->minAngelV;
    snipeMaxAngelV = post->maxAngelV;
    snipeCameraAnchor = post->snipeCameraAnchor;
    snipeStartAngelH = Yaw(snipePoint->Rotation());
    snipeCameraDistance = post->snipeCameraDistances;
    angelV = std::clamp(post->startAngelV, snipeMinAngelV, snipeMaxAngelV);
    SetMainCameraFOV(CAMERA_SNIPE_FOV);
  }
  snipeScopeFOV.assign(Constant::SNIPESCOPE_FOV.begin(), Constant::SNIPESCOPE_FOV.end());
  if (const GlobalData* global = GlobalData::Instance())
    cameraSwingSpeed = static_cast<float>(global->Sensitivity());
  started = true;
}

Vec3 BaseCameraScript::PivotPoint() const {
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return Owner().Position();
  return body->Position() + body->Right() * cameraDistanceFromPlayer.x + kUp * cameraDistanceFromPlayer.y;
}

float BaseCameraScript::CastRadius() const {
  // The sphere has to hold the whole near plane, or its corners cut into a wall the camera only touches.
  float radius = cameraSphereRadius;
  if (Camera* camera = MainCamera()) {
    Vec2 size = Device().screenSize;
    float aspect = size.y > 0 ? size.x / size.y : 16.f / 9.f;
    float halfHeight = camera->nearClip * std::tan(glm::radians(camera->fieldOfView) / 2);
    float halfWidth = halfHeight * aspect;
    radius = std::max(radius, std::sqrt(camera->nearClip * camera->nearClip + halfHeight * halfHeight +
                                        halfWidth * halfWidth));
  }
  return radius;
}

float BaseCameraScript::CheckCameraSpereCast(float targetZ) const {
  Object* body = player ? player->GetTransform() : nullptr;
  if (targetZ == 0) return targetZ;
  Physics::CastFilter filter{kCameraBackBlockers, Physics::Triggers::Ignore, nullptr, body};
  Ray ray{PivotPoint(), -Owner().Forward()};
  if (auto hit = Physics::SphereCast(ray, CastRadius(), std::abs(targetZ), filter)) return -hit->distance;
  return targetZ;
}

float BaseCameraScript::CheckCameraXAxis(float targetX) const {
  Object* body = player ? player->GetTransform() : nullptr;
  if (targetX == 0) return targetX;
  Physics::CastFilter filter{kCameraSideBlockers, Physics::Triggers::Ignore, nullptr, body};
  // The sideways reach is measured from the player's own line, not from where the last frame put the
  // camera: from there a wall already reached would be missed, or taken for nearer than it is.
  Vec3 from = body ? body->Position() + kUp * cameraDistanceFromPlayer.y : PivotPoint();
  Ray ray{from, Owner().Right()};
  // Casts pass by what they start touching, so the shoulder stops a little short of a wall it meets: the
  // backward reach, cast from there, then still sees that wall where it turns in behind the player.
  if (auto hit = Physics::SphereCast(ray, CastRadius(), std::abs(targetX), filter))
    return std::copysign(std::max(hit->distance - kCameraSkin, 0.f), targetX);
  return targetX;
}

void BaseCameraScript::CheckCameraCollider(float deltaTime) {
  float k = Clamp01(cameraZoomSpeed * deltaTime);
  // Easing out is fine; easing in would leave the camera inside the wall for a few frames, so a nearer
  // wall is taken at once. The backward reach is cast from the shoulder just settled, never from where
  // the last frame had it, which may be inside the wall now.
  float x = CheckCameraXAxis(cameraDistanceFromPlayerWhenIdle.x);
  cameraDistanceFromPlayer.x = std::abs(x) < std::abs(cameraDistanceFromPlayer.x)
                                   ? x
                                   : cameraDistanceFromPlayer.x + (x - cameraDistanceFromPlayer.x) * k;
  float z = CheckCameraSpereCast(cameraDistanceFromPlayerWhenIdle.z);
  cameraDistanceFromPlayer.z = std::abs(z) < std::abs(cameraDistanceFromPlayer.z)
                                   ? z
                                   : cameraDistanceFromPlayer.z + (z - cameraDistanceFromPlayer.z) * k;
}

Vec3 BaseCameraScript::ClearOfWalls(Vec3 wanted) const {
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return wanted;
  // The two reaches are cast from beside the player, and a cast does not see a wall it starts in or
  // touches, nor a corner that the bent path round the shoulder misses but the straight sight line cuts. So
  // the camera's place is checked once more along the line from the player's own body, which the walls
  // keep clear of: the camera stops where that line first meets a wall.
  const Vec3 from = body->Position() + kUp * cameraDistanceFromPlayer.y;
  const Vec3 line = wanted - from;
  const float length = glm::length(line);
  if (length < 1e-4f) return wanted;
  Physics::CastFilter filter{kCameraBackBlockers, Physics::Triggers::Ignore, nullptr, body};
  if (auto hit = Physics::SphereCast({from, line / length}, CastRadius(), length, filter))
    return from + line / length * hit->distance;
  return wanted;
}

void BaseCameraScript::Place() {
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body) return;
  angelH = Yaw(body->Rotation());
  Owner().SetRotation(Euler(-angelV, angelH, 0));
  if (snipePost)
    Owner().SetPosition(body->TransformPoint(snipeCameraAnchor) - Owner().Forward() * snipeCameraDistance);
  else
    Owner().SetPosition(ClearOfWalls(body->TransformPoint(cameraDistanceFromPlayer)));
}

void BaseCameraScript::Step(float deltaTime) {
  if (!started) return;
  if (placePending) {
    placePending = false;
    Place();
    return;
  }
  Vec2 turn{0};
  if (player && player->GetInputController()) turn = player->GetInputController()->cameraRotation;
  CheckCameraCollider(deltaTime);
  switch (fMode) {
    case FollowMode::PlayerMode: DoFollowPlayer(deltaTime, turn.x, turn.y); break;
    case FollowMode::SnipeMode: DoFollowSnipePoint(deltaTime, turn.x, turn.y); break;
    case FollowMode::Animation: DoFollowAnimation(); break;
    case FollowMode::CannonMode: DoFollowCannon(deltaTime, turn.x, turn.y); break;
  }
  Object* body = player ? player->GetTransform() : nullptr;
  if (EnemySpawnManager* spawns = gameScene ? gameScene->GetEnemyManager() : nullptr; spawns && body)
    spawns->Owner().SetPosition(body->Position());
}

void BaseCameraScript::DoFollowPlayer(float deltaTime, float rx, float ry) {
  if (Time::Scale() != 0) {
    angelH += rx * 0.03f * cameraSwingSpeed * swingSpeedHorizontal;
    angelV += ry * 0.03f * cameraSwingSpeed * swingSpeedVertical;
  }
  if (isAngelVFixed) angelV = fixedAngelV;
  angelV = std::clamp(angelV, minAngelV, maxAngelV);
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body || !Playing(gameScene)) return;
  Owner().SetRotation(Lerp(Owner().Rotation(), Euler(-angelV, angelH, 0), deltaTime * rSmooth));
  body->SetRotation(Euler(0, Yaw(Owner().Rotation()), 0));
  float pitch = ToEuler(Owner().Rotation()).x;
  if (pitch > 90) pitch -= 360;
  float p = glm::radians(pitch);
  Vec3 d = cameraDistanceFromPlayer;
  float back = std::abs(d.z);
  moveTo = ClearOfWalls(body->TransformPoint({d.x, d.y + back * std::sin(p), -std::abs(back * std::cos(p))}));
  Owner().SetPosition(moveTo);
  if (cameraControl) {
    Camera* camera = MainCamera();
    cameraControl(camera ? camera->Owner() : Owner());
  }
}

void BaseCameraScript::DoFollowSnipePoint(float deltaTime, float rx, float ry) {
  if (Object* anchor = snipeFinalBulletAnchor.Get()) {
    Owner().SetPose(anchor->Position(), anchor->Rotation());
    return;
  }
  if (Time::Scale() != 0) {
    float f = GetFieldOfView() / 60;
    angelV = std::clamp(angelV + f * ry * 0.03f * cameraSwingSpeed * swingSpeedVertical, snipeMinAngelV,
                        snipeMaxAngelV);
    angelH = std::clamp(angelH + f * rx * 0.03f * cameraSwingSpeed * swingSpeedHorizontal,
                        snipeStartAngelH - snipeLimitAngelH, snipeStartAngelH + snipeLimitAngelH);
  }
  Object* body = player ? player->GetTransform() : nullptr;
  if (!body || !Playing(gameScene)) return;
  Owner().SetRotation(Lerp(Owner().Rotation(), Euler(-angelV, angelH, 0), deltaTime * rSmooth));
  Owner().SetPosition(body->TransformPoint(snipeCameraAnchor) - Owner().Forward() * snipeCameraDistance);
}

void BaseCameraScript::DoFollowAnimation() {
  PlayerIK* ik = player ? player->GetPlayerIK() : nullptr;
  // The anchor swings out beside the player, where a wall may stand.
  if (Object* anchor = ik ? ik->cameraAnchor.Get() : nullptr)
    Owner().SetPose(ClearOfWalls(anchor->Position()), anchor->Rotation());
}

void BaseCameraScript::DoFollowCannon(float deltaTime, float rx, float ry) {
  Cannon* gun = followedCannon ? followedCannon->Get<Cannon>() : nullptr;
  if (!gun || !Playing(gameScene)) return;
  gun->yAxisValue =
      std::clamp(gun->yAxisValue + rx * 0.03f * cameraSwingSpeed, gun->minYAxisValue, gun->maxYAxisValue);
  gun->xAxisValue =
      std::clamp(gun->xAxisValue + ry * 0.03f * cameraSwingSpeed, gun->minXAxisValue, gun->maxXAxisValue);
  if (Object* yaw = gun->yAxis.Get())
    yaw->SetLocalRotation(Lerp(yaw->LocalRotation(), Euler(0, -gun->yAxisValue, 0), cSmooth * deltaTime));
  gun->curXAxisValue += (gun->xAxisValue - gun->curXAxisValue) * std::clamp(deltaTime * cSmooth, 0.f, 1.f);
  if (Object* pitch = gun->xAxis.Get()) pitch->SetLocalEuler({0, 0, gun->curXAxisValue});
  Owner().SetPosition(gun->GetCameraAnchorPos_BeforeShake());
  // Looking along the anchor with the world's up keeps the horizon level whatever the rig's frames do.
  if (Object* anchor = gun->cameraAnchor.Get())
    Owner().SetRotation(Lerp(Owner().Rotation(), LookRotation(anchor->Forward(), kUp), rSmooth * deltaTime));
}

void BaseCameraScript::SetCameraRotation(Object* target) {
  if (!target) return;
  angelV = 0;
  angelH = Yaw(target->Rotation());
  Owner().SetRotation(Euler(0, angelH, 0));
  ResetCameraPosition();
}

void BaseCameraScript::ResetCameraPosition() {
  if (Object* body = player ? player->GetTransform() : nullptr)
    Owner().SetPosition(ClearOfWalls(body->TransformPoint(cameraDistanceFromPlayer)));
}

bool BaseCameraScript::IsInViewport(Vec3 worldPos) const {
  Camera* camera = MainCamera();
  if (!camera) return false;
  Vec3 screen = camera->WorldToScreen(worldPos);
  Vec2 size = Device().screenSize;
  float vx = screen.x / size.x;
  float vy = screen.y / size.y;
  return screen.z > camera->nearClip && screen.z < camera->farClip && vx >= -0.2f && vx <= 1.0f &&
         vy >= -0.1f && vy <= 1.0f;
}

void BaseCameraScript::OnFrame() { DrawReticle(); }

void BaseCameraScript::DrawReticle() {
  IGameUIControl* hud = gameScene ? gameScene->GameUI() : nullptr;
  if (!hud) return;
  // While the game stands still the reticle keeps its last look.
  if (started && player && (Time::Delta() == 0 || Time::Scale() == 0)) return;
  ReticleLook look;
  InputController* input = player ? player->GetInputController() : nullptr;
  Weapon* weapon = player ? player->GetWeapon() : nullptr;
  look.shown = started && player && fMode != FollowMode::CannonMode && fMode != FollowMode::SnipeMode &&
               !player->IsInState(Player::CHARGER_STATE) && Playing(gameScene) &&
               (!input || input->EnableShootingInput) && weapon && !player->BulletEmpty();
  if (look.shown) {
    bool aimed = player->LastAimState() == AimState::Aimed;
    look.color = aimed ? Color::Bytes(230, 60, 50) : Color::Bytes(240, 240, 235, 230);
    float frame = Time::Delta();
    float o = weapon->GetExpectReticleOffset(!player->isMoving, player->isShoot, frame, 5);
    reticleScale += (Vec2(o) - reticleScale) * Clamp01(10 * frame);
    look.position = reticlePosition;
    look.gap = 15.f * reticleScale;
    look.shotgun = weapon->GetWeaponType() == WeaponType::ShotGun;
    look.outOfRange = player->LastAimState() == AimState::OutRange;
  }
  hud->SetReticle(look);
}

void BaseCameraScript::SetRadialBlurEnable(bool enable) {
  Object* cameraObject = Owner().Find("Root/Main Camera");
  if (auto* blur = cameraObject ? cameraObject->Get<RadialBlurEffect>() : nullptr) blur->SetEnabled(enable);
}

void BaseCameraScript::SetRadialBlurFactor(float factor) {
  Object* cameraObject = Owner().Find("Root/Main Camera");
  if (auto* blur = cameraObject ? cameraObject->Get<RadialBlurEffect>() : nullptr) blur->lerpFactor = factor;
}

SaturationEffect* BaseCameraScript::ColorCurves() const {
  Camera* camera = MainCamera();
  return camera ? camera->Owner().Get<SaturationEffect>() : nullptr;
}

Camera* BaseCameraScript::MainCamera() const {
  // A rig holds its camera below it; a level may as well put the script on the camera itself.
  Object* cameraObject = Owner().Find("Root/Main Camera");
  return cameraObject ? cameraObject->Get<Camera>() : Owner().Get<Camera>();
}

void BaseCameraScript::SetMainCameraFOV(float fov) {
  fieldOfView = fov;
  if (Camera* camera = MainCamera()) camera->fieldOfView = fov;
}

float BaseCameraScript::GetFieldOfView() const { return fieldOfView; }

void BaseCameraScript::SetFollowAnimation() {
  Vec3 position = Owner().Position();
  Quat rotation = Owner().Rotation();
  onAniModeOver = [this, position, rotation] { Owner().SetPose(position, rotation); };
  fMode = FollowMode::Animation;
}

void BaseCameraScript::SetFollowPlayer() {
  // The saved pose belongs to the one close-combat move that made it; leaving a cannon later must not find
  // it.
  if (onAniModeOver) {
    Action restore = std::move(onAniModeOver);
    onAniModeOver = {};
    restore();
  }
  fMode = FollowMode::PlayerMode;
}

void BaseCameraScript::Shake(CameraShakeType type) {
  if (ShakeCamera* shaker = ShakeCamera::Instance()) shaker->Shake(type);
}

void BaseCameraScript::Shake(float duration, float range) {
  if (ShakeCamera* shaker = ShakeCamera::Instance()) shaker->Shake(duration, range);
}

void BaseCameraScript::DoShootOffset() {
  RandomSource& random = Random();
  float sign = random.Range(-1.f, 1.f) >= 0 ? 1.f : -1.f;
  angelH += random.Range(stability.stabilityHMin, stability.stabilityHMax) * sign;
  angelV += random.Range(stability.stabilityVMin, stability.stabilityVMax);
}

}  // namespace Kestrune
