#pragma once

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "game/Prelude.h"

namespace Engine {
class MeshRenderer;
}

// The light of one renderer of a road segment, kept with the segment so that a copy of it is lit the same.
struct RacingModeLightInfo {
  static void Reflect(Schema<RacingModeLightInfo>& schema);

  Ref<MeshRenderer> renderer;
  int lightMapIndex = -1;
  Vec4 lightMapScaleOffset{1, 1, 0, 0};
};

namespace RacingMode {

enum class RacingState { BEGIN = 0, RACING = 1, PAUSE = 2, COMPLETED = 3, GAME_OVER = 4 };
enum class RacingCarState { WAITING = 0, RUNNING = 1, JUMPING = 2, DEAD = 3 };
// What a road zombie does before it notices the car.
enum class RacingZombieType { Idle = 0, Walk = 1, Run = 2, Recline = 3, Biting = 4 };
enum class RacingZombieState { WANDERING = 0, CHASING = 1, JUMPING = 2, SHAKING = 3, WATCHING = 4, DEAD = 5 };
enum class ObstacleEnum { None = 0, Block = 1, Springboard = 2, Complete = 3 };

// Where the race builds and clears things, in metres along the road from the car.
inline constexpr float kBuildReach = 350, kWakeNear = 300, kWakeFar = 400;
inline constexpr float kRecycleBehind = 100, kTrackRecycleBehind = 500, kFallenBelow = -5;

// One road segment of a level description: the template it is made from and where its two ends go.
struct RacingTrackTag {
  static void Reflect(Schema<RacingTrackTag>& schema);

  std::string Name;
  Vec3 Position{0};
  Quat Rotation{1, 0, 0, 0};
  Vec3 Scale{1};
  Vec3 StartPoint{0};
  Vec3 EndPoint{0};
};

// One road zombie of a level description: which of the four sources it is cloned from, and its tuning.
struct RacingZombieTag {
  static void Reflect(Schema<RacingZombieTag>& schema);

  std::string Name;
  Vec3 Position{0};
  Quat Rotation{1, 0, 0, 0};
  Vec3 Scale{1};
  RacingZombieType Type = RacingZombieType::Idle;
  int MaxHp = 1;
  float WalkSpeed = 0.7f;
  float RunSpeed = 0.7f;
  int ChaseProbability = 0;
  float ChaseSpeed = 50;
  float JumpDistance = 10;
  float JumpTime = 1;
  float HurtRate = 4;
  float HurtValue = 0;
};

// One obstacle of a level description.
struct RacingObstacleTag {
  static void Reflect(Schema<RacingObstacleTag>& schema);

  std::string Name;
  Vec3 Position{0};
  Quat Rotation{1, 0, 0, 0};
  Vec3 Scale{1};
  ObstacleEnum Type = ObstacleEnum::None;
  float HurtValue = 0;
  float SlowDownValue = 0;
  float HitPower = 0;
  float MassForceProportion = 0;
  Vec3 ExplosionDirection{0};
  Curve JumpCuver;
  Curve RiseCuver;
  float JumpAngle = 0;
  int LandingIndex = 2;
};

// A race's level: its road, its zombies and its obstacles, in the order they are built.
class RacingSceneInfo : public Component {
 public:
  static void Reflect(Schema<RacingSceneInfo>& schema);

  int ID = 0;
  std::vector<RacingTrackTag> Tracks;
  std::vector<RacingZombieTag> Zombies;
  std::vector<RacingObstacleTag> Obstacles;
};

// A road segment: its two ends, and the light of its renderers.
class RacingTrackInfo : public Component {
 public:
  static void Reflect(Schema<RacingTrackInfo>& schema);

  Ref<Object> StartPoint;
  Ref<Object> EndPoint;
  std::vector<RacingModeLightInfo> lightInfos;

  // Fills `lightInfos` from every renderer under the segment.
  void SerializableBakedLightInfo();

 private:
  void OnCreate() override;
  void OnFixedStep() override;
};

// The start and end of a curve's keys, 0 for one without keys.
float FirstKeyTime(const Curve& curve);
float LastKeyTime(const Curve& curve);
// The time of key `index`, or of the last key when there are fewer.
float KeyTime(const Curve& curve, int index);

}  // namespace RacingMode
