#pragma once

#include <memory>

#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"
#include "game/foundation/ObjectPool.h"
#include "game/foundation/Timers.h"

namespace Engine {
class Animator;
class AudioSource;
}  // namespace Engine

namespace Kestrune {

class EnemyTarget;
class GameScene;
class CannonCreater;
class SceneNPC;

// The machine gun the player can man: the barrel spins up while the fire button is held and fires a shot
// every `shootInterval` once it is at speed, along a cone round where the camera looks.
class Cannon : public Component {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/Player/Cannon";
  static void Reflect(Schema<Cannon>& schema);

  Cannon& Init(CannonCreater& creater);
  void DoLogic(float deltaTime);
  void SetShootState(bool isShooting);
  bool IsShooting() const { return isShooting; }
  void SetRotateLimit(float minX, float maxX, float minY, float maxY);
  void SetStartRotate(float x, float y);
  Vec3 GetCameraAnchorPos_BeforeShake() const;
  void DoFire();
  void CheckReachTargetPoint();
  void Caculate_RandomRange_And_ZorderDistances();
  float AniSpeed() const { return aniSpeed; }
  int ShotsFired() const { return shotsFired; }
  SceneNPC* BindNPC() const { return bindNPCRef.Get(); }

  Ref<Engine::Animator> animator;
  Ref<Object> xAxis;
  Ref<Object> yAxis;
  Ref<Object> cameraAnchor;
  Ref<Object> gunRoot;
  float xAxisValue = 0, yAxisValue = 0, curXAxisValue = 0;
  float shootInterval = 0.1f;
  float attackPercentNormal = 0.2f;
  float attackPercentElite = 0.05f;
  float attackRadius = 100;
  float randomAngel = 5;
  float hitForce = 5;
  Ref<Object> targetDestination;
  Ref<Object> gunFire;
  Ref<Engine::AudioSource> fireAudio;
  Ref<Engine::AudioSource> startAudio;
  float minXAxisValue = -30, maxXAxisValue = 30, minYAxisValue = -60, maxYAxisValue = 60;
  float shotRange = 0.02f;
  Ref<Object> scaleRoot;
  Vec3 shootShakeRange{0};
  Vec3 shootShakeRootPos{0};
  float hypotenuse = 10;
  float legOfRightTriangle_sin = 0, legOfRightTriangle_cos = 0;
  float aniTargetSpeed = 0, aniSpeed = 0;
  Action reachTargetPointCallback;
  // The character the cannon protects, as the enemies' target while it is manned.
  EnemyTarget* bindNPC = nullptr;

 private:
  void OnAfterFrame() override;

  bool isShooting = false;
  GameScene* gameScene = nullptr;
  std::unique_ptr<TimeScheduler> shootScheduler;
  std::unique_ptr<TimeScheduler> detectPosition;
  ObjectPool sparksPool;
  bool sparksMade = false;
  Quat startQuaternion{1, 0, 0, 0};
  bool flameShown = false;
  Ref<SceneNPC> bindNPCRef;
  int shotsFired = 0;
};

// Places a level's cannon and its limits; a plot action or `controllCannon` hands it to the player.
class CannonCreater : public SceneBindAble {
 public:
  static void Reflect(Schema<CannonCreater>& schema);
  Cannon* GetCannon() const { return cannon.Get(); }

  bool controllCannon = false;
  Ref<class NPCCreater> npcCreater;
  float minXAxisValue = -30, maxXAxisValue = 30, minYAxisValue = -60, maxYAxisValue = 60;
  float startX = 0, startY = 0;
  Ref<Cannon> cannon;

 private:
  void OnCreate() override;
  Routine Create();
  GameScene* gameScene = nullptr;
};

}  // namespace Kestrune
