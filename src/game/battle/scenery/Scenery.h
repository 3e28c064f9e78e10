#pragma once

#include <optional>
#include <vector>

#include "engine/core/Curve.h"
#include "game/Prelude.h"
#include "game/enemies/EnemyParts.h"
#include "game/foundation/KestruneMath.h"

namespace Engine {
class AudioSource;
class MeshRenderer;
class OffMeshLink;
}  // namespace Engine

namespace Kestrune {

class Player;
class Enemy;
class BaseCameraScript;

// The subway's deadly volume: a train or a live rail. It kills the player and any enemy that touches it
// while the level plays.
class SceneSubway : public Component {
 public:
  static void Reflect(Schema<SceneSubway>& schema);

 private:
  void OnTriggerEnter(Collider& other) override;
};

// Scenery outside a moving train: it slides backwards for ever, jumping forward when it falls behind.
class SubwayOutSight : public Component {
 public:
  static constexpr float kWrapAt = -550;
  static constexpr float kWrapBy = 441.12f;
  static void Reflect(Schema<SubwayOutSight>& schema);
  std::vector<Ref<Object>> allTransforms;
  float backSpeed = 1;

 private:
  void OnFrame() override;
};

// The sway of a running train: after each placement that follows the player, the level camera's own object
// slides sideways by `xPositionOffset` and rolls by `zRotationOffset` degrees, both read at the level's time
// and repeated over their length. The rig must hold its camera below it, as "Root/Main Camera".
class SubwayCameraShaker : public Component {
 public:
  static constexpr float kInstallDelay = 0.5f;
  static void Reflect(Schema<SubwayCameraShaker>& schema);
  // The sway at `time`: the sideways slide and the roll.
  Vec2 SwayAt(float time) const;

  Curve xPositionOffset;
  Curve zRotationOffset;

 private:
  void OnCreate() override { Run(Install()); }
  Routine Install();
  Ref<BaseCameraScript> tpsCamera;
};

// Hides its renderer while the camera is within 5 m, so that near scenery never fills the view.
class ClipNearScript : public Component {
 public:
  static void Reflect(Schema<ClipNearScript>& schema);

 private:
  Routine Begin();
  void OnCreate() override { Run(Begin()); }
  void OnFrame() override;
  Ref<Object> cameraTrans;
  bool init = false;
};

// Scrolls a texture across its renderer, for water, screens and signs.
class UVAnimationScript : public Component {
 public:
  static void Reflect(Schema<UVAnimationScript>& schema);
  bool u = true;
  bool v = true;
  float scrollSpeed = 1;
  std::string texturePropertyName = "_MainTex";

 private:
  void OnFrame() override;
};

// A node of the designers' way-point graph; nothing uses it at run time.
class WayPointScript : public Component {
 public:
  static void Reflect(Schema<WayPointScript>& schema);
  std::vector<Ref<WayPointScript>> nodes;
  Ref<WayPointScript> parent;
};

// A set of off-mesh links under one object, switched on and off together.
class Interactive : public Component {
 public:
  static void Reflect(Schema<Interactive>& schema);
  void ConnectOffMeshLink();
  void SetLinkEnable(bool enable);
  ClimbType cType = ClimbType::NONE;
  std::vector<Ref<Engine::OffMeshLink>> links;
};

// A wooden box that an older zombie kind throws along an arc; it bursts on the first thing it meets and
// kills the enemies right round it. It never hurts the player.
class WoodBoxScript : public Component {
 public:
  static void Reflect(Schema<WoodBoxScript>& schema);
  void OnHit(float damage);
  void InitBezier(Vec3 endPos, float dmg2Player);
  void SetExplosiveUnable();
  bool Flying() const { return startBezier; }

  float hp = 10;
  float explodeRadius = 1;
  Ref<Engine::AudioSource> bombClip;
  float dmg2Player = 0;

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  bool startBezier = false;
  std::optional<ThreePointBezier> moveBezier;
  float movePercent = 0;
  Vec3 rotateAxis{0, 1, 0};
  bool broken = false;
};

// A timed bomb that only looks for the player when its time is up, and goes without harm.
class CopBombScript : public Component {
 public:
  static void Reflect(Schema<CopBombScript>& schema);
  float explodeTime = 4;
  float radius = 5;
  float damage = 20;

 private:
  void OnCreate() override { startTime = Time::Now(); }
  void OnFrame() override;
  float startTime = 0;
};

}  // namespace Kestrune
