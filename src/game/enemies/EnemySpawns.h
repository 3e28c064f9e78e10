#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"
#include "game/enemies/EnemyKinds.h"
#include "game/enemies/spawning/EnemySpawnInfos.h"

namespace Engine {
class Collider;
}

namespace Kestrune {

class Enemy;
class EnemyState;
class EnemySpawnManager;
class GameScene;
class BaseCameraScript;

// What a spawner's trigger volume and the spawn manager ask of it.
class IEnemySpawnTrigger {
 public:
  virtual ~IEnemySpawnTrigger() = default;
  virtual void DoTrigger() = 0;
  virtual void DoLogic(float dt) = 0;
  virtual void DoStop() = 0;
  // The entries not yet made into enemies, in their order.
  virtual std::vector<const BaseEnemySpawnInfo*> GetInfosNotCreated() const = 0;
};

// A spawner's trigger volume: whatever the scene's layers let touch it sets its spawner off.
class EnemySpawnCollider : public Component {
 public:
  static void Reflect(Schema<EnemySpawnCollider>&) {}

  void SetEnemySpawnScript(IEnemySpawnTrigger* script) { _scrpt = script; }
  IEnemySpawnTrigger* Script() const { return _scrpt; }
  // The volume's own collider switched on or off; nothing without one.
  void SetColliderEnabled(bool enabled);

 private:
  void OnTriggerEnter(Collider& other) override;

  IEnemySpawnTrigger* _scrpt = nullptr;
};

// A holder of spawn points for the scene's designers.
class SceneEnemySpawnPoints : public Component {
 public:
  static void Reflect(Schema<SceneEnemySpawnPoints>& schema) {
    schema.Field("allPoints", &SceneEnemySpawnPoints::allPoints);
  }
  std::vector<SpawnPointInfo> allPoints;
};

// A spawner bound to some levels of the scene. Every spawner makes its enemies the same way: a body from the
// level's pool of the kind, named "E_" and the level's next enemy number, an enemy of the kind's class kept
// by the level, its start state and target, and its place in the level's registry.
class BaseEnemySpawn : public SceneBindAble {
 public:
  using AfterCreate = std::function<void(Enemy&)>;
  using BeforeInit = std::function<void(Enemy&, BaseEnemySpawnInfo*)>;

  static void Reflect(Schema<BaseEnemySpawn>& schema);

  // A new enemy of the kind's class; none for a kind without one.
  static std::unique_ptr<Enemy> GetEnemy(EnemyType type);

  // Asks the level's pool for a body at `trans` and makes the enemy once it is there. False, logged, when
  // there is no level or `type` names no kind, and then nothing is made.
  bool CreateEnemyPrefab(const Object& trans, EnemyType type, EnemyState* state, int startAniID,
                         const AfterCreate& afterCreate = {}, const BeforeInit& beforeInit = {},
                         BaseEnemySpawnInfo* _info = nullptr);
  virtual EnemyState* BornAction2EnemyState(EnemyBornAction bornAction);
  // Switches the spawner's own object on for the levels it is bound to.
  void DoActive(int index) override;
  void SetOnAllEnemyDie(std::function<void()> action) { OnAllEnemyDie = std::move(action); }
  int EnemyNum() const { return enemyNum; }

  // Runs when every enemy of this spawner has died.
  std::function<void()> OnAllEnemyDie;
  Ref<EnemySpawnCollider> _colliderScript;
  bool enableWhenStart = true;

 protected:
  // Binds this spawner's own trigger volume, the one on its object.
  void BindOwnCollider(IEnemySpawnTrigger& script);
  void SetOwnColliderEnabled(bool enabled);
  void CountDeath();

  int enemyNum = 0;
};

class AutoEnemySpawnTrigger;

// The level's spawning: it runs the wave spawners and the first active automatic spawner while the level
// plays, keeps the automatic spawners' points and the count of live enemies against the cap, and tells the
// level which wave entries are still to come. Its trigger volume follows the player; the points inside it
// are the ones that may spawn.
class EnemySpawnManager : public BaseEnemySpawn {
 public:
  static void Reflect(Schema<EnemySpawnManager>& schema);

  void DoLogic(float deltaTime);
  void ActiveSpwanTrigger(AutoEnemySpawnTrigger& trigger);
  void InactiveAutoSpawnTrigger(AutoEnemySpawnTrigger& trigger);
  void EnablePoint(const SpawnPointInfo& info);
  void DisablePoint(const std::string& pointName);
  void EnableWaveTrigger(IEnemySpawnTrigger& trigger);
  void DisableWaveTrigger(IEnemySpawnTrigger& trigger);
  void SetMaxEnemyInScene(int num) { maxEnemyInScene = std::max(maxEnemyInScene, num); }
  void SetMaxCreateEnemy(int /*num*/) {}
  bool IsEnemyFull() const { return spawnedEnemy >= maxEnemyInScene; }
  void DoWaveTriggerSpawnEnemy() { ++spawnedEnemy; }
  void DoWaveTriggerEnemyDie() { --spawnedEnemy; }
  void OnEnemyDie(const std::string& /*enemyName*/) { --spawnedEnemy; }
  // One automatic spawn at a point off screen near the player.
  void CreateEnemy();
  // The opening burst: every candidate point once before any again.
  void CreateEnemy(int num);
  // An entry drawn by weight; the first when the draw falls on the very end.
  BaseEnemySpawnData* GetSpawnEnemyData();
  static bool CheckEnemyTypeElite(EnemyType eType) { return IsEliteOrBoss(eType); }
  std::vector<const BaseEnemySpawnInfo*> GetEnemyNotCreated() const;
  // How many wave entries are still to come; with `keyOnly`, only key enemies.
  int GetEnemyNotCreated(bool keyOnly) const;
  void RemoveAllEnemySpawnInScene();

  int MaxEnemyInScene() const { return maxEnemyInScene; }
  int MaxCreateEnemy() const { return maxCreateEnemy; }
  int SpawnedEnemy() const { return spawnedEnemy; }
  bool IsPointActive(const std::string& name) const { return activePoints.contains(name); }
  bool IsPointRegistered(const std::string& name) const { return allPoints.contains(name); }
  const std::vector<AutoEnemySpawnTrigger*>& ActiveTriggers() const { return activeTriggers; }

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  Routine TakeLevel();
  std::vector<const SpawnPointInfo*> CandidatePoints() const;
  bool IsInViewport(Vec3 position) const;
  // The elite rule: elites and bosses appear only at points that allow them; elsewhere the entry becomes a
  // plain man or woman for good.
  static void ApplyEliteRule(BaseEnemySpawnData& data, const SpawnPointInfo& point);
  void SpawnAt(const SpawnPointInfo& point, BaseEnemySpawnData& data);
  // Takes one from the budget; true when that used it up, and then the running trigger is switched off.
  bool UseBudget();

  std::map<std::string, SpawnPointInfo> activePoints;
  std::map<std::string, SpawnPointInfo> allPoints;
  std::vector<AutoEnemySpawnTrigger*> activeTriggers;
  int maxEnemyInScene = 0;
  int maxCreateEnemy = std::numeric_limits<int>::max();
  int spawnedEnemy = 0;
  std::vector<IEnemySpawnTrigger*> waveTriggers;
  BaseCameraScript* gameCamera = nullptr;
  GameScene* gameScene = nullptr;
  std::vector<BaseEnemySpawnData>* enemySpawnData = nullptr;
  std::vector<float> enemySpawnWi;
};

// Spawn points that, once the player walks into one of the volumes, keep producing enemies near the player,
// picked by weight, under a cap on live enemies and a total budget.
class AutoEnemySpawnTrigger : public BaseEnemySpawn, public IEnemySpawnTrigger {
 public:
  static void Reflect(Schema<AutoEnemySpawnTrigger>& schema);

  void DoActive(int index) override;
  void DoTrigger() override;
  void DoLogic(float deltaTime) override;
  void DoInactive(bool ignorAlwaysCanTrigger);
  void DoStop() override { DoInactive(true); }
  std::vector<const BaseEnemySpawnInfo*> GetInfosNotCreated() const override { return {}; }
  // The names of the object's ancestors, each followed by "/", put in front of `path`, the root first.
  static void GetHierarchyPath(const Object& obj, std::string& path);
  bool IsActived() const { return isActived; }

  std::vector<SpawnPointInfo> allPoints;
  std::vector<Ref<EnemySpawnCollider>> allColliders;
  std::vector<std::string> activePoints;
  bool closeOtherTriggers = true;
  std::vector<BaseEnemySpawnData> allEnemyInfos;
  int maxEnemyInScene = 15;
  int totalCreateNum = 100;
  int firstWaveNum = 0;
  float spawnInterval = 3;
  float spawnLastTime = 9999;
  float spawnColdDown = 0;
  bool alwaysCanTrigger = true;

 private:
  void OnCreate() override;
  void SetVolumesEnabled(bool enabled);

  EnemySpawnManager* enemyManager = nullptr;
  bool isActived = false;
  float spawnIntervalCount = 0;
  float spawnLastTimeCount = 0;
  float spawnColdDownCount = 0;
};

// A scripted wave: its entries one after another, each after its delay, waiting where an entry says so
// until the wave's living enemies are dead.
class WaveEnemySpawnTrigger : public BaseEnemySpawn, public IEnemySpawnTrigger {
 public:
  static void Reflect(Schema<WaveEnemySpawnTrigger>& schema);

  void DoActive(int index) override;
  void DoTrigger() override;
  void DoLogic(float dt) override;
  void DoStop() override;
  std::vector<const BaseEnemySpawnInfo*> GetInfosNotCreated() const override;
  void SceneEnemyDie(const std::string& enemyName);
  bool AllSpawned() const { return allSpawned; }
  int SpawnIndex() const { return spawnIndex; }
  int SpawnedNum() const { return spawnedNum; }
  bool IgnoreMaxEnemy() const { return ignorMaxEnemy; }

  std::vector<WaveEnemySpawnInfo> infos;
  int maxEnemyInScene = 15;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void MoveOn(bool counted);

  bool allSpawned = false;
  int spawnIndex = 0;
  EnemySpawnManager* enemyManager = nullptr;
  float spawnDuration = 0;
  GameScene* gameScene = nullptr;
  bool isBreak = false;
  int spawnedNum = 0;
  bool ignorMaxEnemy = false;
  bool duringCreation = false;
  bool registered = false;
};

// A group placed in the scene, sleeping or patrolling from the level's start, woken together.
class SceneEnemySpawnTrigger : public BaseEnemySpawn, public IEnemySpawnTrigger {
 public:
  static void Reflect(Schema<SceneEnemySpawnTrigger>& schema);

  EnemyState* BornAction2EnemyState(EnemyBornAction bornAction) override;
  void DoActive(int index) override;
  void CreateAllEnemy();
  void DoTrigger() override;
  void DoLogic(float /*dt*/) override {}
  void DoStop() override {}
  std::vector<const BaseEnemySpawnInfo*> GetInfosNotCreated() const override { return {}; }
  void DoAmazeSpawnGroup(Enemy& enemy);
  void SceneEnemyDie(const std::string& enemyName);
  const std::vector<Enemy*>& Members() const { return allEnemys; }
  bool IsActived() const { return isActived; }

  std::vector<SceneEnemySpawnInfo> infos;
  bool spawnWhenActive = true;

 private:
  void OnCreate() override;
  void OnEnable() override;
  // The members still in the level's registry: one that died, escaped or was removed is left alone.
  std::vector<Enemy*> LiveMembers() const;

  std::vector<Enemy*> allEnemys;
  bool isActived = false;
  bool callToSpawn = false;
};

}  // namespace Kestrune
