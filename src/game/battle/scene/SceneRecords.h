#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/Prelude.h"
#include "game/battle/scene/BindLevel.h"
#include "game/battle/scene/SceneLoader.h"

namespace Kestrune {

enum class ColliderType { BOX = 0, CAPSULE = 1 };

// One collider to make: its object's name, layer and local pose, and its shape.
struct ColliderInfo {
  static void Reflect(Schema<ColliderInfo>& schema);

  ColliderInfo() = default;
  ColliderInfo(std::string name, int layer, Vec3 position, Vec3 rotation, Vec3 scale);
  static ColliderInfo Box(std::string name, int layer, Vec3 position, Vec3 rotation, Vec3 scale, Vec3 center,
                          Vec3 size);
  static ColliderInfo Capsule(std::string name, int layer, Vec3 position, Vec3 rotation, Vec3 scale,
                              Vec3 center, float radius, float height, int direction);

  ColliderType type = ColliderType::BOX;
  std::string name;
  int layer = 0;
  Vec3 position{0};
  Vec3 rotation{0};
  Vec3 scale{1};
  Vec3 center{0};
  Vec3 size{1};
  float radius = 0.5f;
  float height = 2;
  // The capsule's axis: 0 x, 1 y, 2 z.
  int direction = 1;
};

// The colliders of one parent object, bound to some levels.
struct SceneColliderInfo : BindLevel {
  static void Reflect(Schema<SceneColliderInfo>& schema);

  // Makes each record's object under `obj`, with its collider; nothing without `obj`.
  void CreateSceneColliders();

  Ref<Object> obj;
  std::vector<ColliderInfo> colliderInfos;
};

// The scene's collider records. The level's geometry carries its own colliders, so a level's switch-on only
// notes which level it is; the sets are made on demand.
class SceneColliders : public SceneBatches {
 public:
  static void Reflect(Schema<SceneColliders>& schema);

  void DoLoad(int levelIndex) override { curLevelIndex = levelIndex; }
  static void CreateSceneColliders(SceneColliderInfo& sceneCollider) { sceneCollider.CreateSceneColliders(); }
  void SeekGameObjectInCollection(const Object& obj, const Success& success) override;

  std::vector<SceneColliderInfo> allColliders;
  std::vector<ColliderInfo> colliderInfo;
  int curLevelIndex = -1;
};

enum class SetMode { ActiveMode = 0, AnimationMode = 1 };

// How a scene object is to be set: switched on, or played in one of its animations with a sound.
struct SceneObjectState {
  static void Reflect(Schema<SceneObjectState>& schema);

  Ref<Object> obj;
  SetMode mode = SetMode::ActiveMode;
  std::string aniName;
  Asset<AudioClip> clip;
};

// Marks, for the scene's designers, where the walkers' jumps, climbs and step-outs are laid.
class SceneOffMeshLink : public Component {
 public:
  static void Reflect(Schema<SceneOffMeshLink>&) {}
};

// The objects that make up a scene's look (sky, fog, lamps), gathered for the scene's designers.
class environmentManage : public Component {
 public:
  static void Reflect(Schema<environmentManage>& schema);

  std::vector<Ref<Object>> Environments;
};

}  // namespace Kestrune
