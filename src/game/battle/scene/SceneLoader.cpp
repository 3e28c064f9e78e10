/*
 * Opens one level of a scene that several levels share. LoadSceneObjects has ScenePrefabs work
 * through the light records bound to the level and, after a least waiting time, calls back into
 * SceneLoader::LoadOver. That starts two routines side by side: SwitchOn turns on the level's
 * objects, enemy spawns and plots in a fixed order, and Opening fades the picture in and starts
 * play. The level index is handed along the whole way and tested against each record's BindLevel
 * bits. The other types are the lists these steps read, and ObjectInfo ties created objects to
 * plot actions.
 */
#include "game/battle/scene/SceneLoader.h"

#include <algorithm>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Templates.h"
#include "game/battle/GameApp.h"
#include "game/battle/GameScene.h"
#include "game/battle/ScreenFade.h"
#include "game/battle/plot/GamePlot.h"
#include "game/battle/plot/GamePlotManager.h"
#include "game/battle/scene/SceneRecords.h"
#include "game/enemies/EnemySpawns.h"
#include "game/foundation/UiManager.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {

REGISTER_COMPONENT(ScenePrefabs);
REGISTER_COMPONENT(SceneObjects);
REGISTER_COMPONENT(PlayerSpawnScript);
REGISTER_COMPONENT(ColliderSwitcher);
REGISTER_COMPONENT(SceneLoader);

void ScenePrefabs::Reflect(Schema<ScenePrefabs>& schema) {
  schema.Field("scenePrefabPath", &ScenePrefabs::scenePrefabPath)
      .Field("lightInfos", &ScenePrefabs::lightInfos)
      .Field("allRuntimeCombine", &ScenePrefabs::allRuntimeCombine);
}

bool ScenePrefabs::IsInRuntimeCombine(std::string_view name) const {
  // Empty references are passed over, so a list with gaps can still be searched.
  return std::ranges::any_of(allRuntimeCombine, [&](const Ref<RunTimeMeshCombine>& combine) {
    return combine && combine->ContainObject(name);
  });
}

std::string ScenePrefabs::ResourcePath() const {
  // Searches from the end, so when the marker occurs twice the text after the last one counts. A
  // path without the marker gives an empty string, which DoLoad takes as a sign to skip the
  // template check.
  size_t at = scenePrefabPath.rfind(RESOURCES);
  if (at == std::string::npos) return {};
  return scenePrefabPath.substr(at + RESOURCES.size());
}

void ScenePrefabs::DoLoad(int curLevelIndex, Action _loadOverCallback, bool _loadFromAB) {
  loadOverCallback = std::move(_loadOverCallback);
  std::string folder = ResourcePath();
  bool packageMode = _loadFromAB || folder.empty();
  startLoadScenePrefabsTime = Time::Now();
  std::vector<int> bound;
  for (int i = 0; i < static_cast<int>(lightInfos.size()); ++i) {
    if (lightInfos[i].GetEnable(curLevelIndex)) bound.push_back(i);
  }
  // The counter has to hold the full number before the first record completes, because in package
  // mode Complete runs inside the loop below. With three bound records it goes 3, 2, 1, 0 and
  // LoadOver runs once; counting up inside the loop would reach 0 after the first record.
  asyncLoadCounter = static_cast<int>(bound.size());
  // A level with no light of its own still opens, once the overlay has had its time.
  if (bound.empty()) {
    LoadOver();
    return;
  }
  for (int index : bound) {
    if (packageMode) {
      Complete(index);
    } else {
      Run(CompleteFromResource(index, folder + "/" + lightInfos[index].GetPrefabName()));
    }
  }
}

// The path is taken by value because the routine outlives the temporary string its caller builds.
// A missing template is only logged: the record must still complete, or the counter would never
// reach 0 and the level would not open.
Routine ScenePrefabs::CompleteFromResource(int index, std::string path) {
  co_await NextFrame();
  if (!TemplateExists(path))
    Log::Warning("Light record {} has no template {}", lightInfos[index].childname, path);
  co_await Seconds(kSettleSeconds);
  Complete(index);
}

// The geometry is already in the scene, its light baked into its colours from the scene's own lights at load;
// a record marks the holder's geometry as fixed and hands a group its renderers' entries. The holder itself
// is never moved: its record's place would move all the level's geometry with it.
void ScenePrefabs::Complete(int index) {
  // A renderer on the holder itself takes precedence; the group is looked for only when there is
  // none. Several records bound to one level all go to the same group, so the last to complete
  // leaves its entries there.
  if (auto* own = Owner().Get<MeshRenderer>()) {
    own->SetStatic(true);
  } else if (auto* group = Owner().Get<BakedLightGroup>()) {
    group->SetRenderLightInfo(lightInfos[index].renderlightInfo);
  }
  // Counted down whether or not the holder had a renderer or a group, since the opening waits for
  // every bound record.
  if (--asyncLoadCounter == 0) LoadOver();
}

// Once the level's records are done, everything under the holder is fixed and merged for drawing.
void ScenePrefabs::LoadOver() {
  // Inactive renderers are included, so parts that are still switched off are marked as well.
  for (MeshRenderer* renderer : Owner().GetAllInChildren<MeshRenderer>(Search::IncludeInactive))
    renderer->SetStatic(true);
  float passed = Time::Now() - startLoadScenePrefabsTime;
  if (passed >= kLeastPassSeconds) {
    // The callback is moved out before it is called, so it runs at most once, and it may start
    // another DoLoad without its new callback being wiped afterwards.
    if (Action call = std::exchange(loadOverCallback, {})) call();
    return;
  }
  Run(LoadOverLater(kLeastPassSeconds - passed));
}

Routine ScenePrefabs::LoadOverLater(float seconds) {
  co_await Seconds(seconds);
  if (Action call = std::exchange(loadOverCallback, {})) call();
}

void ScenePrefabs::SeekGameObjectInCollection(const Object& obj, const Success& success) {
  // Light records hold no reference to an object, so they are matched by child name; of two
  // records with the same name, the first is used.
  for (BakedLightInfo& info : lightInfos) {
    if (info.childname == obj.Name()) {
      success(info.childname, info);
      return;
    }
  }
}

void PlotInfo::Reflect(Schema<PlotInfo>& schema) {
  schema.Field("plotName", &PlotInfo::plotName)
      .Field("actionIndex", &PlotInfo::actionIndex)
      .Field("refType", &PlotInfo::refType);
}

void ObjectInfo::Reflect(Schema<ObjectInfo>& schema) {
  schema.Field("prefabPath", &ObjectInfo::prefabPath)
      .Field("nameInScene", &ObjectInfo::nameInScene)
      .Field("position", &ObjectInfo::position)
      .Field("rotation", &ObjectInfo::rotation)
      .Field("scale", &ObjectInfo::scale)
      .Field("visible", &ObjectInfo::visible)
      .Field("refPlotAction", &ObjectInfo::refPlotAction);
}

// Points plot actions at a newly made object. An action is addressed by plot name and position in
// the plot's ActionList, so renaming a plot or reordering its actions breaks the saved link. The
// first plot of that name is used, and a link whose plot or index does not exist is skipped
// without a log.
void ObjectInfo::SetPlotRef(const GamePlotManager& plotManager, Object& obj) const {
  for (const PlotInfo& ref : refPlotAction) {
    GamePlot* plot = nullptr;
    for (const Ref<GamePlot>& candidate : plotManager.Plots) {
      if (candidate && candidate->Owner().Name() == ref.plotName) {
        plot = candidate.Get();
        break;
      }
    }
    if (!plot || ref.actionIndex < 0 || ref.actionIndex >= int(plot->ActionList.size())) continue;
    PlotAction& action = plot->ActionList[ref.actionIndex];
    switch (ref.refType) {
      case ActionRefType::ANIMATOR: action.PlotAnimator = obj.Get<Animator>(); break;
      case ActionRefType::TRANSFORM: action.TargetPoint = &obj; break;
      case ActionRefType::GAMEOBJECT: action.TargetObject = &obj; break;
      case ActionRefType::PARTICLESYSTEM: action.Particle = &obj; break;
    }
  }
}

// The reverse of SetPlotRef: finds the actions that already use the object and records how to
// reach them again. New links are appended to those already in the list, so calling it twice for
// the same object stores them twice.
void ObjectInfo::SeekRefInGamePlot(const Object& obj) {
  Object* holder = FindObject("GamePlots");
  const GamePlotManager* manager = holder ? holder->Get<GamePlotManager>() : nullptr;
  if (!manager) return;
  for (const Ref<GamePlot>& plot : manager->Plots) {
    if (!plot) continue;
    for (int i = 0; i < int(plot->ActionList.size()); ++i) {
      const PlotAction& action = plot->ActionList[i];
      // An action gives at most one link, the first match in the order below. If it uses the
      // object both as TargetObject and as TargetPoint, only the GAMEOBJECT link is recorded.
      std::optional<ActionRefType> kind;
      if (action.TargetObject.Get() == &obj) {
        kind = ActionRefType::GAMEOBJECT;
      } else if (action.TargetPoint.Get() == &obj) {
        kind = ActionRefType::TRANSFORM;
      } else if (action.PlotAnimator && &action.PlotAnimator->Owner() == &obj) {
        kind = ActionRefType::ANIMATOR;
      } else if (action.Particle.Get() == &obj) {
        kind = ActionRefType::PARTICLESYSTEM;
      }
      if (kind) refPlotAction.push_back({std::string(plot->Owner().Name()), i, *kind});
    }
  }
}

void SceneObjectInfo::Reflect(Schema<SceneObjectInfo>& schema) {
  schema.Base<BindLevel>()
      .Field("obj", &SceneObjectInfo::obj)
      .Field("objectInfo", &SceneObjectInfo::objectInfo);
}

void SceneObjectInfo::CreateSceneGameObjects(const GamePlotManager& plotManager) {
  Object* parent = obj.Get();
  if (!parent) return;
  for (const ObjectInfo& info : objectInfo) {
    if (!TemplateExists(info.prefabPath)) {
      Log::Error("{}为空", info.prefabPath);
      continue;
    }
    // The record holds its rotation in degrees, while the quaternion is built from radians.
    Object& made = Instantiate(info.prefabPath, info.position, Quat(glm::radians(info.rotation)), parent);
    made.SetLocalScale(info.scale);
    made.SetActive(info.visible);
    // Hidden objects are linked too, so a plot action can refer to one before it is shown.
    info.SetPlotRef(plotManager, made);
  }
}

void SceneObjects::Reflect(Schema<SceneObjects>& schema) {
  schema.Field("allObjects", &SceneObjects::allObjects);
}

void SceneObjects::DoLoad(int curLevelIndex) {
  // Works both ways: objects not bound to this level are switched off, and an index of -1 switches
  // all of them on.
  for (SceneObjectInfo& info : allObjects) SetActive(info.obj.Get(), info.GetEnable(curLevelIndex));
}

void SceneObjects::SeekGameObjectInCollection(const Object& obj, const Success& success) {
  SeekByObject(allObjects, &SceneObjectInfo::obj, obj, success);
}

void PlayerSpawnScript::Reflect(Schema<PlayerSpawnScript>& schema) {
  schema.Field("allPlayerSpawn", &PlayerSpawnScript::allPlayerSpawn);
}

Object* PlayerSpawnScript::GetPlayerSpawn(int levelIndex) {
  for (BindAbleObject& spawn : allPlayerSpawn) {
    // The list order decides when several spawns serve the level. The search ends at the first
    // bound one, even if its object is gone, and the result is then null.
    if (spawn.GetEnable(levelIndex)) return spawn.bindObject.Get();
  }
  return nullptr;
}

void PlayerSpawnScript::SeekGameObjectInCollection(const Object& obj, const Success& success) {
  SeekByObject(allPlayerSpawn, &BindAbleObject::bindObject, obj, success);
}

void ColliderSwitcher::Reflect(Schema<ColliderSwitcher>& schema) {
  schema.Field("allColliders", &ColliderSwitcher::allColliders);
}

// Makes the object's own collider a trigger on the trigger layer, whatever its content says, so
// that the player sets it off by walking in.
void ColliderSwitcher::OnCreate() {
  Owner().SetLayer(kTriggerLayer);
  if (auto* own = Owner().Get<Collider>()) own->SetIsTrigger(true);
}

void ColliderSwitcher::OnTriggerEnter(Collider& other) {
  if (!other.HasTag("Player")) return;
  for (Ref<Collider>& collider : allColliders) {
    if (collider) collider->SetEnabled(true);
  }
  // Works once: with its own collider off it gets no further entries, and nothing here turns the
  // switched colliders off again.
  if (auto* own = Owner().Get<Collider>()) own->SetEnabled(false);
}

void SceneLoader::Reflect(Schema<SceneLoader>& schema) {
  schema.Field("scenePrefab", &SceneLoader::scenePrefab)
      .Field("allLoaders", &SceneLoader::allLoaders)
      .Field("allEnemySpawns", &SceneLoader::allEnemySpawns)
      .Field("allSceneBindAble", &SceneLoader::allSceneBindAble)
      .Field("envManage", &SceneLoader::envManage)
      .Field("curLevelIndex", &SceneLoader::curLevelIndex);
}

Object* SceneLoader::GetPlayerSpawnPoint(int levelIndex) {
  auto* spawns = FindComponent<PlayerSpawnScript>();
  return spawns ? spawns->GetPlayerSpawn(levelIndex) : nullptr;
}

void SceneLoader::LoadSceneObjects(int levelIndex, Action callback, bool loadFromAB) {
  auto loadOver = [this, levelIndex, callback = std::move(callback)]() mutable {
    LoadOver(levelIndex, std::move(callback));
  };
  if (!scenePrefab) {
    Log::Error("Scene {} has no light records for its loader; level {} opens without them",
               Scenes::ActiveName(), levelIndex);
    // Waits the same least time as a scene with records, so the level still opens and the callback
    // still runs.
    Delay(ScenePrefabs::kLeastPassSeconds, std::move(loadOver));
    return;
  }
  scenePrefab->DoLoad(levelIndex, std::move(loadOver), loadFromAB);
}

// The callback runs within this call, before the level's parts are on, because SwitchOn first
// waits for the next frame.
void SceneLoader::LoadOver(int levelIndex, Action callback) {
  Run(Opening(levelIndex));
  Run(SwitchOn(levelIndex));
  if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->CreateLimbsAndHitBlood();
  if (callback) callback();
}

Routine SceneLoader::SwitchOn(int levelIndex) {
  co_await NextFrame();
  for (Ref<SceneBatches>& batch : allLoaders) {
    if (batch) batch->DoLoad(levelIndex);
  }
  for (Ref<SceneBindAble>& part : allSceneBindAble) {
    if (part) part->DoActive(levelIndex);
  }
  // The walking mesh was built as the scene opened, with the level's own barriers, drums and gates still off;
  // built again once they are on, the dead walk round them.
  if (auto* surface = FindComponent<NavMeshSurface>(); surface && surface->IsRunning()) surface->Build();
  // Spawns come after the mesh is rebuilt, so enemies start on paths that already take the level's
  // barriers into account.
  for (Ref<BaseEnemySpawn>& spawn : allEnemySpawns) {
    if (spawn) spawn->DoActive(levelIndex);
  }
  if (GameScene* scene = GameApp::GetInstance().GetGameScene()) {
    if (GamePlotManager* plots = scene->gamePlotManager()) plots->SetPlotEnableByLevel(levelIndex);
  }
}

Routine SceneLoader::Opening(int levelIndex) {
  co_await Seconds(kOpeningDelay);
  GameScene* scene = GameApp::GetInstance().GetGameScene();
  // Only a level that is still changing is faded in and started; in another state just the UI is
  // enabled.
  if (scene && scene->GetPlayingState() == PlayingState::Changing) {
    scene->OnSceneSplashFadeOut();
    ScreenFade::FromBlack(*this, kOpeningFade, [levelIndex] {
      // The scene is looked up again because it may have gone by the time the fade calls this;
      // only the index is captured.
      GameScene* level = GameApp::GetInstance().GetGameScene();
      if (!level) return;
      // Snipe mode does not start play here: it shows the checkpoint's name and description, and
      // the playing state is left unchanged.
      if (level->PlayingMode() != GamePlayingMode::SnipeMode) {
        level->SetPlayingState(PlayingState::GamePlaying);
        return;
      }
      const auto* checkpoint = DataCenter::CheckpointDataManager::GetCheckPointDataBySceneID(levelIndex);
      if (checkpoint && level->GameUI())
        level->GameUI()->SetLevelDescription(checkpoint->Name, checkpoint->Describe);
    });
  }
  // Outside the check above, so the UI is enabled in every case, without waiting for the fade.
  if (UiManager* ui = UiManager::Instance()) ui->SetUIEnable(true);
}

}  // namespace Kestrune
