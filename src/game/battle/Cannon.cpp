/*
 * Places a mounted gun in a level and runs it frame by frame. CannonCreater waits two frames, then
 * makes the cannon, sets its limits, binds it to a character and gives it a start angle, in that
 * order. DoLogic eases aniSpeed towards the target left by SetShootState, and that one number
 * gates the shots, the muzzle flame and the shake. DoFire casts each shot from the camera anchor
 * and ends it on an enemy or in the spark pool.
 */
#include "game/battle/Cannon.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/missions/SceneNPC.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/GameAudioManager.h"

namespace Kestrune {

namespace {
constexpr float kFiringSpeed = 0.95f;
constexpr float kCastRadius = 0.05f;
constexpr float kHitPush = 30;
constexpr float kReachDistance = 0.1f;
// With the default 0.1 s between shots and 0.22 s a spark, about three are alive at once, well
// within ten copies.
constexpr int kSparkCopies = 10;
constexpr float kSparkLife = 0.22f;
constexpr std::string_view kSparks = "Effects/CannonSparks";
}  // namespace

void Cannon::Reflect(Schema<Cannon>& schema) {
  schema.Field("animator", &Cannon::animator)
      .Field("xAxis", &Cannon::xAxis)
      .Field("yAxis", &Cannon::yAxis)
      .Field("cameraAnchor", &Cannon::cameraAnchor)
      .Field("gunRoot", &Cannon::gunRoot)
      .Field("shootInterval", &Cannon::shootInterval)
      .Field("attackPercentNormal", &Cannon::attackPercentNormal)
      .Field("attackPercentElite", &Cannon::attackPercentElite)
      .Field("attackRadius", &Cannon::attackRadius)
      .Field("randomAngel", &Cannon::randomAngel)
      .Field("hitForce", &Cannon::hitForce)
      .Field("gunFire", &Cannon::gunFire)
      .Field("fireAudio", &Cannon::fireAudio)
      .Field("startAudio", &Cannon::startAudio)
      .Field("shotRange", &Cannon::shotRange)
      .Field("scaleRoot", &Cannon::scaleRoot)
      .Field("hypotenuse", &Cannon::hypotenuse);
}

// Gives DoFire the far end of its spread: with 10 units and 5 degrees, a sideways reach of about
// 0.87 at a depth of about 9.96. Init works these out once, so a later change to hypotenuse or
// randomAngel needs another call.
void Cannon::Caculate_RandomRange_And_ZorderDistances() {
  legOfRightTriangle_sin = hypotenuse * std::sin(glm::radians(randomAngel));
  legOfRightTriangle_cos = hypotenuse * std::cos(glm::radians(randomAngel));
}

Cannon& Cannon::Init(CannonCreater& creater) {
  gameScene = GameApp::GetInstance().GetGameScene();
  Caculate_RandomRange_And_ZorderDistances();
  // The shake is added to this resting place each frame rather than to the current position, so it
  // can't drift.
  if (xAxis) shootShakeRootPos = xAxis->LocalPosition();
  shootScheduler = std::make_unique<TimeScheduler>(
      shootInterval, [this] { DoFire(); }, [this] { return aniSpeed >= kFiringSpeed; });
  detectPosition = std::make_unique<TimeScheduler>(
      0.1f, [this] { CheckReachTargetPoint(); },
      [this] { return targetDestination && reachTargetPointCallback; });
  // Without the template the gun still works; each use of the pool checks sparksMade first.
  if (!sparksMade && TemplateExists(kSparks)) {
    sparksPool.Init("CannonSparks", LoadTemplate(kSparks), kSparkCopies, kSparkLife);
    sparksMade = true;
  }
  if (gunRoot) startQuaternion = gunRoot->Rotation();
  // The character is bound before the cannon is manned: over a black screen the switch happens at once and
  // reads it as the enemies' target.
  NPCCreater* npcCreater = creater.npcCreater.Get();
  bindNPCRef = npcCreater ? npcCreater->GetNpc() : nullptr;
  bindNPC = bindNPCRef.Get();
  if (!bindNPC) {
    Log::Error("{} bound {} No NPC spawned", creater.Owner().Name(),
               npcCreater ? npcCreater->Owner().Name() : std::string("no character creator"));
  }
  if (creater.controllCannon && gameScene) gameScene->SetPlayer2Cannon(*this, nullptr);
  return *this;
}

void Cannon::SetRotateLimit(float minX, float maxX, float minY, float maxY) {
  minXAxisValue = minX;
  maxXAxisValue = maxX;
  minYAxisValue = minY;
  maxYAxisValue = maxY;
}

// Clamps against the limits, so SetRotateLimit has to come first: a start of 90 against a limit of
// 60 becomes 60. The yAxis turn is applied with its sign reversed, while yAxisValue keeps the
// unreversed angle.
void Cannon::SetStartRotate(float x, float y) {
  xAxisValue = std::clamp(x, minXAxisValue, maxXAxisValue);
  yAxisValue = std::clamp(y, minYAxisValue, maxYAxisValue);
  if (yAxis) yAxis->SetLocalEuler({0, -yAxisValue, 0});
  curXAxisValue = xAxisValue;
  if (xAxis) xAxis->SetLocalEuler({0, 0, xAxisValue});
}

void Cannon::SetShootState(bool shooting) {
  // A repeated call with the same state stops here, so the start sound plays once for each press.
  if (shooting == isShooting) return;
  isShooting = shooting;
  aniTargetSpeed = shooting ? 1.f : 0.f;
  if (shooting) AudioPlayer::PlayAudio(startAudio.Get());
}

void Cannon::DoLogic(float dt) {
  if (gameScene && !gameScene->IsPlayingOrWaitForEnd()) aniTargetSpeed = 0;
  // Covers a share of the remaining gap each frame. At 60 frames a second that is a twentieth, so
  // a barrel at rest passes 0.95 after 59 frames, about a second. The clamp makes a frame longer
  // than a third of a second land on the target instead of overshooting it. This runs before the
  // schedulers, whose conditions read the new speed.
  aniSpeed += (aniTargetSpeed - aniSpeed) * std::clamp(dt * 3, 0.f, 1.f);
  if (animator) animator->SetFloat("AniSpeed", aniSpeed);
  if (shootScheduler) shootScheduler->DoUpdate(dt);
  if (detectPosition) detectPosition->DoUpdate(dt);
  if (sparksMade) sparksPool.AutoDestruct();
  if (aniSpeed > kFiringSpeed) {
    if (!flameShown) SetActive(gunFire.Get(), true);
    flameShown = true;
    // Shakes on two axes only and keeps the offset, because GetCameraAnchorPos_BeforeShake has to
    // take it off again.
    shootShakeRange = {0, Random().Range(-shotRange, shotRange), Random().Range(-shotRange, shotRange)};
    if (xAxis) xAxis->SetLocalPosition(shootShakeRootPos + shootShakeRange);
  } else if (flameShown) {
    // Runs once as the speed falls back, hiding the flame and putting the barrel exactly at its
    // resting place.
    flameShown = false;
    SetActive(gunFire.Get(), false);
    shootShakeRange = Vec3{0};
    if (xAxis) xAxis->SetLocalPosition(shootShakeRootPos);
  }
}

// Puts gunRoot back to the rotation it had in Init, whatever turned it during the frame.
void Cannon::OnAfterFrame() {
  if (gunRoot) gunRoot->SetRotation(startQuaternion);
}

Vec3 Cannon::GetCameraAnchorPos_BeforeShake() const {
  if (!cameraAnchor) return Position();
  // The offset was applied in local space, so it is turned by yAxis and scaled by scaleRoot before
  // it is taken from the anchor's position: at a scale of 2, a shake of 0.02 moves the anchor
  // 0.04.
  Vec3 shake = yAxis ? yAxis->TransformDirection(shootShakeRange) : shootShakeRange;
  Vec3 scale = scaleRoot ? scaleRoot->LocalScale() : Vec3{1};
  return cameraAnchor->Position() - shake * scale;
}

void Cannon::DoFire() {
  Object* anchor = cameraAnchor ? cameraAnchor.Get() : &Owner();
  // The two offsets are drawn separately, so shots fill a square, not a circle: at 5 degrees a
  // side, a corner lies about 7 degrees off centre.
  float a = Random().Range(-legOfRightTriangle_sin, legOfRightTriangle_sin);
  float b = Random().Range(-legOfRightTriangle_sin, legOfRightTriangle_sin);
  Vec3 origin = anchor->Position();
  Vec3 direction = glm::normalize(anchor->TransformPoint({a, b, legOfRightTriangle_cos}) - origin);
  // Counts shots fired, so a miss counts too.
  ++shotsFired;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundInGame(fireAudio.Get());
  Physics::CastFilter filter{LayerMask::Of(9, 11, 15, 27)};
  std::optional<Physics::Hit> hit =
      Physics::SphereCast(Ray{origin, direction}, kCastRadius, attackRadius, filter);
  if (!hit || !hit->collider) return;
  Object& struck = hit->collider->Owner();
  int layer = struck.Layer();
  std::optional<BoneColliderName> bone = ParseBoneColliderName(struck.Name());
  // Only layers 9 and 27 with a readable bone name can be an enemy; the rest gets sparks, facing
  // back along the shot, and the wall sound.
  if ((layer != 9 && layer != 27) || !bone) {
    if (sparksMade) sparksPool.CreateObject(hit->point, LookRotation(-direction, Vec3{0, 1, 0}));
    if (GameAudioManager* audio = GameAudioManager::Instance())
      audio->PlayGlobalEffect(GlobalEffect::Hitwall);
    return;
  }
  // A collider named for an enemy that is gone, or a dead body's nameless bone, takes no hit.
  Enemy* enemy = gameScene ? gameScene->GetEnemyByID(std::string(bone->enemyKey)) : nullptr;
  if (!enemy || bone->bone == Bone::None) return;
  bool normal = enemy->GetEnemyProbability() == EnemyProbability::NORMAL;
  // Damage is a share of full health, so tougher enemies don't take more shots for their health
  // alone. With the defaults, 500 health means 100 a hit for a NORMAL enemy and 25 for any other
  // kind.
  float damage = enemy->MaxHp() * (normal ? attackPercentNormal : attackPercentElite);
  enemy->OnHit(DamageProperty(damage, kHitPush, direction * hitForce, false), WeaponType::PLAYER_CANNON,
               hit->point, bone->bone);
}

void Cannon::CheckReachTargetPoint() {
  if (!targetDestination) return;
  Vec3 gap = targetDestination->Position() - Position();
  // Height is ignored, so a destination above or below the cannon still counts as reached.
  gap.y = 0;
  if (glm::length(gap) > kReachDistance) return;
  if (reachTargetPointCallback) reachTargetPointCallback();
  // Clearing the destination makes the callback run once for each one; it comes last, so the
  // callback can still read it.
  targetDestination = {};
}

void CannonCreater::Reflect(Schema<CannonCreater>& schema) {
  schema.Base<SceneBindAble>()
      .Field("controllCannon", &CannonCreater::controllCannon)
      .Field("npcCreater", &CannonCreater::npcCreater)
      .Field("minXAxisValue", &CannonCreater::minXAxisValue)
      .Field("maxXAxisValue", &CannonCreater::maxXAxisValue)
      .Field("minYAxisValue", &CannonCreater::minYAxisValue)
      .Field("maxYAxisValue", &CannonCreater::maxYAxisValue)
      .Field("startX", &CannonCreater::startX)
      .Field("startY", &CannonCreater::startY)
      .Field("cannon", &CannonCreater::cannon);
}

void CannonCreater::OnCreate() { Run(Create()); }

Routine CannonCreater::Create() {
  co_await NextFrame();
  co_await NextFrame();
  gameScene = GameApp::GetInstance().GetGameScene();
  // A cannon that is already set is kept, and no second one is made.
  if (!gameScene || !CanUse(gameScene->SelectedLevel()) || cannon) co_return;
  Object& made = Instantiate(Cannon::kTemplate, Position(), Rotation());
  Cannon* gun = made.Get<Cannon>();
  if (!gun) {
    Log::Error("{} has no Cannon", Cannon::kTemplate);
    co_return;
  }
  cannon = gun;
  gun->SetRotateLimit(minXAxisValue, maxXAxisValue, minYAxisValue, maxYAxisValue);
  gun->Init(*this);
  gun->SetStartRotate(startX, startY);
}

REGISTER_COMPONENT(Cannon);
REGISTER_COMPONENT(CannonCreater);

}  // namespace Kestrune
