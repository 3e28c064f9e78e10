#pragma once

#include <span>
#include <string>

#include "game/Prelude.h"
#include "game/battle/LevelContracts.h"
#include "game/enemies/EnemyKinds.h"
#include "game/player/WeaponType.h"

class AsyncPool;

namespace Kestrune {

class Enemy;

// What enemies and spawners ask of the running level. The level implements it and makes itself current
// while it runs; with none current an enemy stands still and reports nothing.
class EnemyLevel {
 public:
  virtual ~EnemyLevel() = default;

  static EnemyLevel* Current();
  static void SetCurrent(EnemyLevel* level);

  // `GamePlaying`; `GamePlaying` or `WaitForEnd`; `WaitForEnd`; sniper mode.
  virtual bool IsPlaying() const = 0;
  virtual bool IsPlayingOrWaitForEnd() const = 0;
  virtual bool IsWaitForEnd() const = 0;
  virtual bool IsSnipeMode() const = 0;
  virtual bool IsInBulletTime() const = 0;

  // The player, or the override target unless the player is visible within `attackRadius` of `position`.
  virtual EnemyTarget* CheckTarget(Vec3 position, float attackRadius) const = 0;
  // The player's best fire power over the selected checkpoint's required fighting strength.
  virtual float FightPowerRatio() const = 0;
  // The player's object, for attack boxes; none without a player.
  virtual Object* PlayerObject() const = 0;
  virtual void HitPlayer(float damage, bool isCritical, AttackType type) = 0;
  virtual Object* LevelCamera() const = 0;

  // The enemy registry.
  virtual int GetNextEnemyID() = 0;
  virtual void RegisterEnemy(Enemy& enemy) = 0;
  virtual void UnregisterEnemy(Enemy& enemy) = 0;
  virtual Enemy* GetEnemyByID(const std::string& name) const = 0;
  virtual AsyncPool* GetEnemyPool(EnemyType type) const = 0;
  virtual void CreateSceneSpawnedEnemy(Enemy& enemy) = 0;
  virtual void DeleteSceneSpawnedEnemy(Enemy& enemy) = 0;

  // Kills, effects and the HUD.
  virtual void DoKillEnemy(EnemyType type, WeaponType weapon, bool headShot, bool keyEnemy) = 0;
  virtual void DoDropItem(EnemyProbability probability, Vec3 position) = 0;
  virtual void ShowHitBlood(Vec3 position, Quat rotation) = 0;
  virtual Object* GetLimbs(int part) = 0;
  virtual void SetUIDisplayEvnt(UIDisplayEvnt evnt, std::span<const float> param) = 0;
  virtual void ShakeMainCamera(CameraShakeType type) = 0;
  virtual void DoCheckEnemyEnough2Mission() = 0;
  virtual void CheckEnemyEscapedOrReachPathEnd() = 0;
};

}  // namespace Kestrune
