#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/Prelude.h"
#include "game/battle/scene/BakedLight.h"
#include "game/battle/scene/BindLevel.h"

namespace Kestrune {

class BaseEnemySpawn;
class GamePlotManager;
class environmentManage;

// A set of the scene's records that is switched on level by level.
class SceneBatches : public Component, public IBindAbleCollection {
 public:
  virtual void DoLoad(int /*curLevelIndex*/) {}
};

// The scene's light records: a level's pass over the records bound to it holds the black overlay for at
// least `kLeastPassSeconds`, then hands over to the level's set-up.
class ScenePrefabs : public SceneBatches {
 public:
  static constexpr std::string_view RESOURCES = "Resources/";
  static constexpr float kLeastPassSeconds = 1.5f;
  static constexpr float kSettleSeconds = 0.1f;

  static void Reflect(Schema<ScenePrefabs>& schema);

  using SceneBatches::DoLoad;
  void DoLoad(int curLevelIndex, Action _loadOverCallback, bool _loadFromAB);
  void SeekGameObjectInCollection(const Object& obj, const Success& success) override;
  // The part of `scenePrefabPath` behind its last "Resources/", or empty.
  std::string ResourcePath() const;
  // Whether a merging set lists a child of that name.
  bool IsInRuntimeCombine(std::string_view name) const;

  std::string scenePrefabPath;
  std::vector<BakedLightInfo> lightInfos;
  std::vector<Ref<RunTimeMeshCombine>> allRuntimeCombine;

 private:
  Routine CompleteFromResource(int index, std::string path);
  void Complete(int index);
  Routine LoadOverLater(float seconds);
  void LoadOver();

  int asyncLoadCounter = 0;
  Action loadOverCallback;
  float startLoadScenePrefabsTime = 0;
};

enum class ActionRefType { ANIMATOR = 0, TRANSFORM = 1, GAMEOBJECT = 2, PARTICLESYSTEM = 3 };

// A plot action that refers to an object made from a record, and how it refers to it.
struct PlotInfo {
  static void Reflect(Schema<PlotInfo>& schema);
  std::string plotName;
  int actionIndex = 0;
  ActionRefType refType = ActionRefType::GAMEOBJECT;
};

// A scene object to make from a template, with the plot actions that refer to it.
struct ObjectInfo {
  static void Reflect(Schema<ObjectInfo>& schema);

  // Hands each referring plot action `obj`, as its animator, point, object or effect.
  void SetPlotRef(const GamePlotManager& plotManager, Object& obj) const;
  // Notes the plot actions of the scene's "GamePlots" that refer to `obj`.
  void SeekRefInGamePlot(const Object& obj);

  std::string prefabPath;
  std::string nameInScene;
  Vec3 position{0};
  Vec3 rotation{0};
  Vec3 scale{1};
  bool visible = true;
  std::vector<PlotInfo> refPlotAction;
};

// A group of scene objects (drums, crates, barriers...) authored inactive and switched on for its levels.
struct SceneObjectInfo : BindLevel {
  static void Reflect(Schema<SceneObjectInfo>& schema);

  // Makes each record's object under `obj` at its world pose and restores its plot references; a record whose
  // template is missing is logged and skipped.
  void CreateSceneGameObjects(const GamePlotManager& plotManager);

  Ref<Object> obj;
  std::vector<ObjectInfo> objectInfo;
};

class SceneObjects : public SceneBatches {
 public:
  static void Reflect(Schema<SceneObjects>& schema);
  void DoLoad(int curLevelIndex) override;
  void SeekGameObjectInCollection(const Object& obj, const Success& success) override;

  std::vector<SceneObjectInfo> allObjects;
};

// The player's spawn points, each bound to its levels.
class PlayerSpawnScript : public Component, public IBindAbleCollection {
 public:
  static void Reflect(Schema<PlayerSpawnScript>& schema);
  // The first point bound to the level, or none.
  Object* GetPlayerSpawn(int levelIndex);
  void SeekGameObjectInCollection(const Object& obj, const Success& success) override;

  std::vector<BindAbleObject> allPlayerSpawn;
};

// Turns a set of colliders on the first time the player walks through its own trigger.
class ColliderSwitcher : public Component {
 public:
  static constexpr int kTriggerLayer = 31;
  static void Reflect(Schema<ColliderSwitcher>& schema);
  std::vector<Ref<Collider>> allColliders;

 private:
  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override;
};

// Sequences a level's set-up: the light pass, the set-up callback, the switching-on of the level's parts a
// frame later, and the opening fade half a second after the pass.
class SceneLoader : public Component {
 public:
  static constexpr float kOpeningDelay = 0.5f;
  static constexpr float kOpeningFade = 0.5f;

  static void Reflect(Schema<SceneLoader>& schema);

  void LoadSceneObjects(int levelIndex, Action callback, bool loadFromAB);
  Object* GetPlayerSpawnPoint(int levelIndex);

  Ref<ScenePrefabs> scenePrefab;
  std::vector<Ref<SceneBatches>> allLoaders;
  std::vector<Ref<BaseEnemySpawn>> allEnemySpawns;
  std::vector<Ref<SceneBindAble>> allSceneBindAble;
  // The scene's look from the designers' side; the level does not read it.
  Ref<environmentManage> envManage;
  // The level played when the scene is opened with no level chosen.
  int curLevelIndex = 0;

 private:
  void LoadOver(int levelIndex, Action callback);
  Routine SwitchOn(int levelIndex);
  Routine Opening(int levelIndex);
};

}  // namespace Kestrune
