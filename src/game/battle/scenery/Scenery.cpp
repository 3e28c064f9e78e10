/*
 * Runs the scenery that moves or reacts during a level, from deadly volumes and a rushing tunnel
 * to scrolling textures and thrown explosives. The components do not call one another: each works
 * from its own trigger, frame or start-up callback and keeps its own state. What they share is the
 * lookup of the current level, which may give null, so each user tests it first. Those that need
 * the level camera wait a little before fetching it and do nothing until they have it.
 */
#include "game/battle/scenery/Scenery.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/enemies/Enemy.h"
#include "game/foundation/GameAudioManager.h"
#include "game/player/TPSSimpleCameraScript.h"

namespace Kestrune {

namespace {
GameScene* Level() { return GameApp::GetInstance().GetGameScene(); }
constexpr float kClipNearSquared = 25;
}  // namespace

void SceneSubway::Reflect(Schema<SceneSubway>& /*schema*/) {}

void SceneSubway::OnTriggerEnter(Collider& other) {
  GameScene* level = Level();
  if (!level || !level->IsPlaying()) return;
  int layer = other.Owner().Layer();
  if (layer == 8) {
    if (Player* player = level->GetPlayer())
      player->OnHit(std::numeric_limits<float>::infinity(), false, AttackType::REMOTE);
    return;
  }
  if (layer != 9 && layer != 27) return;
  // A dead body's bones have lost their names, and a name may outlive its enemy: no hit for either.
  std::optional<BoneColliderName> bone = ParseBoneColliderName(other.Owner().Name());
  Enemy* enemy = bone ? level->GetEnemyByID(std::string(bone->enemyKey)) : nullptr;
  if (!enemy || bone->bone == Bone::None) return;
  // The touched bone only proves the hit; the one reported is the middle spine, whichever part met
  // the volume.
  enemy->OnHit(DamageProperty(std::numeric_limits<float>::infinity()), WeaponType::NoGun, Position(),
               Bone::MiddleSpine);
}

void SubwayOutSight::Reflect(Schema<SubwayOutSight>& schema) {
  schema.Field("allTransforms", &SubwayOutSight::allTransforms)
      .Field("backSpeed", &SubwayOutSight::backSpeed);
}

void SubwayOutSight::OnFrame() {
  for (Ref<Object>& piece : allTransforms) {
    if (!piece) continue;
    // Each piece moves against its own forward, at `backSpeed` units a second whatever the frame
    // rate.
    piece->SetLocalPosition(piece->LocalPosition() -
                            piece->LocalRotation() * kForward * (backSpeed * Time::Delta()));
    Vec3 local = piece->LocalPosition();
    // Adding a fixed length rather than setting a position keeps the overshoot, and so the gaps
    // between pieces: -551 becomes -109.88. Only x is tested, so a piece has to be turned so that
    // backwards means lower x.
    if (local.x < kWrapAt) piece->SetLocalPosition({local.x + kWrapBy, local.y, local.z});
  }
}

void SubwayCameraShaker::Reflect(Schema<SubwayCameraShaker>& schema) {
  schema.Field("xPositionOffset", &SubwayCameraShaker::xPositionOffset)
      .Field("zRotationOffset", &SubwayCameraShaker::zRotationOffset);
}

namespace {
// A curve read over and over: the time folded into its first key to its last.
float Repeated(const Curve& curve, float time) {
  if (curve.keys.size() < 2) return curve.Evaluate(time);
  float start = curve.keys.front().time;
  float length = curve.keys.back().time - start;
  if (length <= 0) return curve.Evaluate(time);
  // With keys from 1 to 3, time 6 gives fmod(5, 2) = 1 and reads the curve at 2. fmod keeps the
  // sign of its input, so time 0 gives -1, which the next line lifts to 1.
  float folded = std::fmod(time - start, length);
  if (folded < 0) folded += length;
  return curve.Evaluate(start + folded);
}
}  // namespace

Vec2 SubwayCameraShaker::SwayAt(float time) const {
  return {Repeated(xPositionOffset, time), Repeated(zRotationOffset, time)};
}

Routine SubwayCameraShaker::Install() {
  co_await Seconds(kInstallDelay);
  GameScene* level = Level();
  tpsCamera = level ? level->GetCamera() : nullptr;
  // Tried once: without a level camera by now, no sway is installed.
  if (!tpsCamera) co_return;
  // The camera keeps the callback after this routine ends, so it holds a Ref it can test instead
  // of a bare `this`.
  Ref<SubwayCameraShaker> self = this;
  tpsCamera->RegisterCamerControl([self](Object& camera) {
    if (!self || !self->IsRunning()) return;
    Vec2 sway = self->SwayAt(Time::Now());
    // The shot kick keeps its pull along the view.
    camera.SetLocalPosition({sway.x, 0, camera.LocalPosition().z});
    // Only the roll is replaced; setting it outright, like the slide, keeps the sway from adding
    // up frame after frame.
    Vec3 angles = ToEuler(camera.LocalRotation());
    camera.SetLocalRotation(Euler(angles.x, angles.y, sway.y));
  });
}

void ClipNearScript::Reflect(Schema<ClipNearScript>& /*schema*/) {}

Routine ClipNearScript::Begin() {
  co_await NextFrame();
  GameScene* level = Level();
  cameraTrans = level ? level->LevelCamera() : nullptr;
  init = true;
}

void ClipNearScript::OnFrame() {
  if (!init || !cameraTrans) return;
  MeshRenderer* renderer = Owner().Get<MeshRenderer>();
  if (!renderer) return;
  Vec3 gap = cameraTrans->Position() - Position();
  renderer->SetEnabled(glm::dot(gap, gap) >= kClipNearSquared);
}

void UVAnimationScript::Reflect(Schema<UVAnimationScript>& schema) {
  schema.Field("u", &UVAnimationScript::u)
      .Field("v", &UVAnimationScript::v)
      .Field("scrollSpeed", &UVAnimationScript::scrollSpeed)
      .Field("texturePropertyName", &UVAnimationScript::texturePropertyName);
}

void UVAnimationScript::OnFrame() {
  MeshRenderer* renderer = Owner().Get<MeshRenderer>();
  if (!renderer || (!u && !v)) return;
  // Folded to less than one whole tile so the offset stays small: speed 0.5 at 3 seconds gives
  // 1.5, then 0.5.
  float s = std::fmod(Time::Now() * scrollSpeed, 1.f);
  renderer->SetTextureOffset(texturePropertyName, u ? Vec2{s, v ? s : 0} : Vec2{0, s});
}

void WayPointScript::Reflect(Schema<WayPointScript>& schema) {
  schema.Field("nodes", &WayPointScript::nodes).Field("parent", &WayPointScript::parent);
}

void Interactive::Reflect(Schema<Interactive>& schema) {
  schema.Field("cType", &Interactive::cType).Field("links", &Interactive::links);
}

void Interactive::ConnectOffMeshLink() {
  // Cleared first so that connecting again lists no link twice. The walk covers all descendants
  // but not the owner itself.
  links.clear();
  std::vector<Object*> pending = Owner().Children();
  while (!pending.empty()) {
    Object* next = pending.back();
    pending.pop_back();
    if (auto* link = next->Get<OffMeshLink>()) links.emplace_back(link);
    for (Object* child : next->Children()) pending.push_back(child);
  }
}

void Interactive::SetLinkEnable(bool enable) {
  for (Ref<OffMeshLink>& link : links) {
    if (link) link->Owner().SetActive(enable);
  }
}

void WoodBoxScript::Reflect(Schema<WoodBoxScript>& schema) {
  schema.Field("hp", &WoodBoxScript::hp)
      .Field("explodeRadius", &WoodBoxScript::explodeRadius)
      .Field("bombClip", &WoodBoxScript::bombClip);
}

void WoodBoxScript::InitBezier(Vec3 endPos, float _dmg2Player) {
  dmg2Player = _dmg2Player;
  Vec3 start = Position();
  // The middle point sits one unit above halfway: from (0,0,0) to (4,0,0) it is (2,1,0).
  Vec3 middle = (start + endPos) * 0.5f + Vec3{0, 1, 0};
  moveBezier.emplace(start, middle, endPos);
  Vec3 axis = Owner().Forward() * Random().Range(0.f, 1.f) + Owner().Up() * Random().Range(0.f, 1.f) +
              Owner().Right() * Random().Range(0.f, 1.f);
  // Three random parts near zero would leave no direction to normalise, so up stands in.
  rotateAxis = glm::length(axis) > 0.0001f ? glm::normalize(axis) : Vec3{0, 1, 0};
  movePercent = 0;
  startBezier = true;
}

// Ends the flight and hands the box to physics. With `startBezier` off, touching something no
// longer bursts it, though `OnHit` still can.
void WoodBoxScript::SetExplosiveUnable() {
  startBezier = false;
  if (Rigidbody* body = Owner().Get<Rigidbody>()) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
}

void WoodBoxScript::OnFrame() {
  if (!startBezier || !moveBezier) return;
  Owner().SetPosition(moveBezier->GetPointAtTime(movePercent));
  movePercent += Time::Delta();
  Owner().SetLocalRotation(Owner().LocalRotation() *
                           glm::angleAxis(glm::radians(180 * Time::Delta()), rotateAxis));
}

void WoodBoxScript::OnTriggerEnter(Collider& /*other*/) {
  if (startBezier) OnHit(std::numeric_limits<float>::infinity());
}

void WoodBoxScript::OnHit(float damage) {
  if (broken) return;
  hp -= damage;
  if (hp > 0) return;
  // Set before the blast, so a hit arriving while enemies are being struck cannot set it off
  // again.
  broken = true;
  startBezier = false;
  if (GameScene* level = Level()) {
    // Gathered first, hit afterwards: a hit that changes the level's enemies then cannot upset the
    // loop over them.
    std::vector<Enemy*> near;
    for (const auto& [name, enemy] : level->GetEnemies()) {
      if (enemy && glm::distance(enemy->Position(), Position()) < explodeRadius) near.push_back(enemy);
    }
    for (Enemy* enemy : near) enemy->OnHit(DamageProperty(enemy->HP()), WeaponType::NoGun, Bone::None);
  }
  if (bombClip && bombClip->clip) {
    // Played through the sound manager, so the sound does not hang on the box, which is destroyed
    // right after.
    if (SoundManager* effects = SoundManager::Instance()) effects->PlayEffect(bombClip->clip);
  }
  Owner().Destroy();
}

void CopBombScript::Reflect(Schema<CopBombScript>& schema) {
  schema.Field("explodeTime", &CopBombScript::explodeTime)
      .Field("radius", &CopBombScript::radius)
      .Field("damage", &CopBombScript::damage);
}

void CopBombScript::OnFrame() {
  if (Time::Now() - startTime <= explodeTime) return;
  GameScene* level = Level();
  Object* player = level && level->GetPlayer() ? level->GetPlayer()->GetTransform() : nullptr;
  if (player) {
    Vec3 toward = player->Position() - Position();
    float distance = glm::length(toward);
    // The lower bound avoids dividing by zero when the bomb sits on the player.
    if (distance < radius && distance > 0.0001f) {
      Physics::CastFilter filter{LayerMask::Of(8, 11, 16)};
      // Keeps the ray, which starts at the bomb, from reporting the bomb's own colliders.
      filter.ignoreTree = &Owner();
      if (auto hit = Physics::Raycast(Ray{Position(), toward / distance}, distance, filter);
          hit && hit->collider)
        Log::Info("Timed bomb sees {}", hit->collider->Owner().Name());
    }
  }
  Owner().Destroy();
}

REGISTER_COMPONENT(SceneSubway);
REGISTER_COMPONENT(SubwayOutSight);
REGISTER_COMPONENT(SubwayCameraShaker);
REGISTER_COMPONENT(ClipNearScript);
REGISTER_COMPONENT(UVAnimationScript);
REGISTER_COMPONENT(WayPointScript);
REGISTER_COMPONENT(Interactive);
REGISTER_COMPONENT(WoodBoxScript);
REGISTER_COMPONENT(CopBombScript);

}  // namespace Kestrune
