/*
 * Registers the fields of the racing level data and holds the small behaviours of a road segment.
 * SerializableBakedLightInfo fills a segment's light list and OnCreate later walks the same list
 * to mark renderers static, so a renderer absent from the list is not marked here. While the race
 * runs, the segment compares its end with the car's position and switches itself off once it is
 * far enough behind. The curve helpers answer questions about key times and give 0 for a curve
 * without keys.
 */
#include "game/racing/RacingTypes.h"

#include "engine/render/MeshRenderer.h"
#include "game/racing/RacingSceneManager.h"

void RacingModeLightInfo::Reflect(Schema<RacingModeLightInfo>& schema) {
  schema.Field("renderer", &RacingModeLightInfo::renderer)
      .Field("lightMapIndex", &RacingModeLightInfo::lightMapIndex)
      .Field("lightMapScaleOffset", &RacingModeLightInfo::lightMapScaleOffset);
}

namespace RacingMode {

REGISTER_COMPONENT(RacingSceneInfo);
REGISTER_COMPONENT(RacingTrackInfo);

void RacingTrackTag::Reflect(Schema<RacingTrackTag>& schema) {
  schema.Field("Name", &RacingTrackTag::Name)
      .Field("Position", &RacingTrackTag::Position)
      .Field("Rotation", &RacingTrackTag::Rotation)
      .Field("Scale", &RacingTrackTag::Scale)
      .Field("StartPoint", &RacingTrackTag::StartPoint)
      .Field("EndPoint", &RacingTrackTag::EndPoint);
}

void RacingZombieTag::Reflect(Schema<RacingZombieTag>& schema) {
  schema.Field("Name", &RacingZombieTag::Name)
      .Field("Position", &RacingZombieTag::Position)
      .Field("Rotation", &RacingZombieTag::Rotation)
      .Field("Scale", &RacingZombieTag::Scale)
      .Field("Type", &RacingZombieTag::Type)
      .Field("MaxHp", &RacingZombieTag::MaxHp)
      .Field("WalkSpeed", &RacingZombieTag::WalkSpeed)
      .Field("RunSpeed", &RacingZombieTag::RunSpeed)
      .Field("ChaseProbability", &RacingZombieTag::ChaseProbability)
      .Field("ChaseSpeed", &RacingZombieTag::ChaseSpeed)
      .Field("JumpDistance", &RacingZombieTag::JumpDistance)
      .Field("JumpTime", &RacingZombieTag::JumpTime)
      .Field("HurtRate", &RacingZombieTag::HurtRate)
      .Field("HurtValue", &RacingZombieTag::HurtValue);
}

// JumpCuver and RiseCuver are registered under the same spelling as the members, so respelling a
// string here changes the name the schema knows the field by.
void RacingObstacleTag::Reflect(Schema<RacingObstacleTag>& schema) {
  schema.Field("Name", &RacingObstacleTag::Name)
      .Field("Position", &RacingObstacleTag::Position)
      .Field("Rotation", &RacingObstacleTag::Rotation)
      .Field("Scale", &RacingObstacleTag::Scale)
      .Field("Type", &RacingObstacleTag::Type)
      .Field("HurtValue", &RacingObstacleTag::HurtValue)
      .Field("SlowDownValue", &RacingObstacleTag::SlowDownValue)
      .Field("HitPower", &RacingObstacleTag::HitPower)
      .Field("MassForceProportion", &RacingObstacleTag::MassForceProportion)
      .Field("ExplosionDirection", &RacingObstacleTag::ExplosionDirection)
      .Field("JumpCuver", &RacingObstacleTag::JumpCuver)
      .Field("RiseCuver", &RacingObstacleTag::RiseCuver)
      .Field("JumpAngle", &RacingObstacleTag::JumpAngle)
      .Field("LandingIndex", &RacingObstacleTag::LandingIndex);
}

void RacingSceneInfo::Reflect(Schema<RacingSceneInfo>& schema) {
  schema.Field("ID", &RacingSceneInfo::ID)
      .Field("Tracks", &RacingSceneInfo::Tracks)
      .Field("Zombies", &RacingSceneInfo::Zombies)
      .Field("Obstacles", &RacingSceneInfo::Obstacles);
}

void RacingTrackInfo::Reflect(Schema<RacingTrackInfo>& schema) {
  schema.Field("StartPoint", &RacingTrackInfo::StartPoint)
      .Field("EndPoint", &RacingTrackInfo::EndPoint)
      .Field("lightInfos", &RacingTrackInfo::lightInfos);
}

void RacingTrackInfo::SerializableBakedLightInfo() {
  // Emptied first, so a second call rebuilds the list instead of adding each renderer twice.
  lightInfos.clear();
  // Inactive renderers are included, since a part that is hidden now may be shown later. Each
  // entry gets index -1 and an unscaled, unshifted offset, the same values as the struct's
  // defaults.
  for (MeshRenderer* renderer : Owner().GetAllInChildren<MeshRenderer>(Search::IncludeInactive))
    lightInfos.push_back({renderer, -1, {1, 1, 0, 0}});
}

void RacingTrackInfo::OnCreate() {
  // The road never moves, so each of its renderers is merged with the others of its material. Its light is
  // in its colours already; the light-map numbers are kept for the record.
  for (RacingModeLightInfo& light : lightInfos) {
    // An entry whose renderer is unset is passed over.
    if (MeshRenderer* renderer = light.renderer.Get()) renderer->isStatic = true;
  }
}

void RacingTrackInfo::OnFixedStep() {
  RacingSceneManager* manager = RacingSceneManager::Instance();
  if (!manager || !EndPoint) return;
  // Segments are cleared while racing and after a lost race. In the other states they stay as they
  // are.
  if (manager->GameState != RacingState::RACING && manager->GameState != RacingState::GAME_OVER) return;
  // The far end is what counts, so a long segment stays until all of it is behind. With the car at
  // z 1200 the limit is 700: a segment ending at 690 goes off, one ending at 710 stays.
  if (EndPoint->Position().z < manager->CarZ() - kTrackRecycleBehind) Owner().SetActive(false);
}

// Takes the first stored key, which is the earliest only while the keys are kept in time order.
// LastKeyTime relies on the same order.
float FirstKeyTime(const Curve& curve) { return curve.keys.empty() ? 0 : curve.keys.front().time; }
float LastKeyTime(const Curve& curve) { return curve.keys.empty() ? 0 : curve.keys.back().time; }

float KeyTime(const Curve& curve, int index) {
  // Must come before the clamp: without keys the upper bound would be -1, below the lower one,
  // which std::clamp does not allow.
  if (curve.keys.empty()) return 0;
  // With three keys, index 5 becomes 2 and index -1 becomes 0.
  index = std::clamp(index, 0, static_cast<int>(curve.keys.size()) - 1);
  return curve.keys[index].time;
}

}  // namespace RacingMode
