#pragma once

#include <vector>

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/foundation/datacenter/PropDataManager.h"

namespace Engine {
class AudioSource;
class Rigidbody;
}  // namespace Engine

namespace Kestrune {

class Enemy;
class GameScene;

using DataCenter::PropType;

// A usable prop. It is pooled by its `ID`: each use shows it, it does its work by itself and hides itself
// when done, and every use reads its data row again.
class GameProp : public Component {
 public:
  static constexpr int kBoneLayer = 9;
  static constexpr int kArmourLayer = 27;

  static void Reflect(Schema<GameProp>& schema);

  virtual void Activate(Vec3 /*direction*/) {}
  virtual void Init();
  // The shared blast: every enemy within `Range` in sight is hurt by its class and pushed away.
  void Explode();
  void SetExplodeObjects(std::vector<Enemy*>& list);

  bool isDebug = false;
  int ID = 0;
  PropType Type = PropType::NONE;
  float Value = 0;
  float Delay = 0;
  float Duration = 0;
  float Range = 0;
  float Rate = 0;
  float ForceToEnemy = 20;
  // How long its effect plays before it hides.
  float effectTime = 1;
  Enemy* Target = nullptr;
  bool isDelay = false, isEffect = false;
  float delay = 0, duration = 0, rate = 0;

 protected:
  // How much stronger the bomb props are by now: 13.2 % a main-line checkpoint.
  static float CheckpointScale();
  static bool IsEnemyLayer(int layer) { return layer == kBoneLayer || layer == kArmourLayer; }
  // Whether a ray from the prop toward `point`, within `reach`, first meets an enemy.
  bool EnemyInSight(Vec3 point, float reach) const;
  GameScene* Level() const;
  DataCenter::PropData* Row() const;
  // Takes the prop's numbers from its row, its value scaled; none when there is no row.
  DataCenter::PropData* ReadRow(float valueScale);
  Routine HideAfterEffect(Object* effect, Object* body);
};

class MedkitProp : public GameProp {
 public:
  static void Reflect(Schema<MedkitProp>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;
  Ref<Object> Particle;
};

class AdrenalineProp : public GameProp {
 public:
  static void Reflect(Schema<AdrenalineProp>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;

 private:
  void OnFrame() override;
};

// Lies where it is set down until an enemy walks onto it.
class LandmineProp : public GameProp {
 public:
  static void Reflect(Schema<LandmineProp>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;
  Ref<Object> GrenadeBody;
  Ref<Object> ExplodeParticle;
  Ref<Engine::AudioSource> WarningSound;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnDisable() override;
};

// Thrown; it goes off when its fuse ends or when it meets an enemy, once a throw.
class GrenadeProp : public GameProp {
 public:
  static void Reflect(Schema<GrenadeProp>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;
  Ref<Object> GrenadeBody;
  Ref<Object> ExplodeParticle;
  float Force = 8;
  int Blasts() const { return blasts; }

 private:
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void Blow();
  bool blown = false;
  int blasts = 0;
};

// A machine gun on a stand: it turns to the nearest enemy in sight and fires once a `Rate`.
class TurretBullet;

class TurretProp : public GameProp {
 public:
  static void Reflect(Schema<TurretProp>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;
  void OnWork(float dt);
  void SetTarget();
  Enemy* SearchTarget() const;
  void TurretFire();
  void SetTurretState(float dt);
  // Sends a tracer from the muzzle to the target's aim bone, reusing a spent one where it can.
  void CreateBullet();
  int Shots() const { return shots; }

  Ref<Object> TurretStand, TurretBody, Barrel;
  Ref<Object> BulletParticle, FireParticle, SuicideParticle;
  Ref<Engine::AudioSource> FireClip, SuicideClip;
  float Speed = 0.3f;
  // The tracer to copy, where copies fly from, and the world-fixed holder of the copies.
  Ref<Object> Prefab;
  Ref<Object> Muzzle;
  Ref<Object> BulletPool;
  bool isWorking = false;
  std::vector<Ref<TurretBullet>> Bullets;

 private:
  void OnFrame() override;
  bool TargetValid() const;
  Enemy* turning = nullptr;
  Quat turnFrom{1, 0, 0, 0};
  float turnTime = -1;
  int shots = 0;
};

// The decoy: it draws the enemies round it onto itself, then blows up.
class SneerBomb : public GameProp, public QuietEnemyTarget<SneerBomb> {
 public:
  static void Reflect(Schema<SneerBomb>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;
  void FindEnemyInRange();
  // Lets go of every enemy that this bomb holds.
  void SetEnemyTarget(EnemyTarget* target);

  EnemyTargetType GetTargetType() override { return EnemyTargetType::SNEER_BOMB; }

  Ref<Object> BombBody;
  Ref<Object> ExplodeParticle;
  Ref<Engine::AudioSource> WarningSound;
  float Force = 6;

 private:
  void OnFrame() override;
  void OnDisable() override;
};

// One of the turret's tracers: it flies straight along its own forward axis for as long as it takes to reach
// the point it was sent at, then hides for reuse.
class TurretBullet : public Component {
 public:
  static void Reflect(Schema<TurretBullet>& schema);
  void Activate(Vec3 pos);
  float Speed = 60;
  bool isActivate = false;
  float dt = 0;

 private:
  void OnFrame() override;
};

// The turret's laser sight: a red line from the muzzle to whatever it points at.
class TurretInfrared : public Component {
 public:
  static void Reflect(Schema<TurretInfrared>& schema);
  float Range = 200;

 private:
  void OnFrame() override;
};

// Sets off a prop placed in the scene as soon as it is switched on, as a plot or a level's group switches it
// on: a mine laid ahead of the player, a turret already standing.
class GamePropLauncher : public Component {
 public:
  static void Reflect(Schema<GamePropLauncher>& schema);

  Ref<GameProp> CurrentProp;

 private:
  void OnEnable() override;
};

class ExplosionBullet : public GameProp {
 public:
  static void Reflect(Schema<ExplosionBullet>& schema);
  void Activate(Vec3 direction) override;
  void Init() override;
};

}  // namespace Kestrune
