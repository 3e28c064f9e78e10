#pragma once

#include <vector>

#include "engine/core/Curve.h"
#include "game/Prelude.h"
#include "game/player/WeaponType.h"

namespace Kestrune {

class GameScene;
class BaseCameraScript;

// A copy of an effect template at a point, removed after `life` seconds; none when the template is missing.
Object* ShowEffect(std::string_view path, Vec3 position, Quat rotation, float life);

// The visible bullet of a sniper-mode shot. It carries its own copy of what the shot met, and on arrival
// delivers it to whatever of that is still standing.
class SnipeBullet : public Component {
 public:
  static void Reflect(Schema<SnipeBullet>& schema);

  float speed = 60;
  bool isSpecial = false;
  float life = 10;
  float shootLength = 1000;

  virtual void Init(Vec3 position, Vec3 forward, float hitForce, std::vector<WeaponHitInfo> hitInfo);
  // Applies the hits, pushing the bodies it kills when `doHitForce`.
  void OnArriveTargetPos(bool doHitForce);
  virtual void DestroyThis();
  bool IsFlying() const { return canStart; }
  const std::vector<WeaponHitInfo>& HitInfo() const { return hitInfo; }
  Vec3 Direction() const { return direction; }

 protected:
  void OnFrame() override;
  virtual void Fly(float deltaTime);

  Vec3 direction{0, 0, 1};
  bool canStart = false;
  float hitForce = 0;
  Vec3 targetPos{0};
  Vec3 startPos{0};
  std::vector<WeaponHitInfo> hitInfo;
  GameScene* gameScene = nullptr;
};

// The shot that completes the level: the camera rides it along its curves to the target.
class SnipeFinalBullet : public SnipeBullet {
 public:
  static void Reflect(Schema<SnipeFinalBullet>& schema);

  Ref<Object> cameraAnchor;
  float duration = 1;
  Ref<Object> bulletObject;
  Curve positionCurve;
  Curve blurCurve;
  Curve rotateCurve;
  float shakeRange = 1;
  float shakeDuration = 0.5f;
  // The name of the rifle whose model is shown at the muzzle.
  std::string gunName;

  void Init(Vec3 position, Vec3 forward, float hitForce, std::vector<WeaponHitInfo> hitInfo) override;
  void DestroyThis() override;

 protected:
  void Fly(float deltaTime) override;

 private:
  float startTime = 0;
  float positionCurveTime = 0;
  float blurCurveTime = 0;
  float rotateCurveTime = 0;
  BaseCameraScript* gameCamera = nullptr;
};

// The grenade rifle's shell: it flies a ballistic arc from the muzzle and bursts once, on the first thing it
// touches.
class GrenadeLauncherBullet : public Component {
 public:
  static void Reflect(Schema<GrenadeLauncherBullet>& schema);
  static constexpr float kBlastForce = 400;
  static constexpr float kBlastRadius = 5;

  float startSpeed = 1;
  float gravity = 1;

  void Init(float damage);
  void DoExplode();
  bool IsFlying() const { return canMove; }

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

  Vec3 launchPoint{0};
  Quat launchRotation{1, 0, 0, 0};
  float speedH = 0;
  float speedV = 0;
  bool canMove = false;
  float startMoveTime = 0;
  float damage = 0;
};

}  // namespace Kestrune
