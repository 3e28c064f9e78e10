#include "game/battle/missions/MissionPath.h"

#include "engine/render/LineRenderer.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {

REGISTER_COMPONENT(MissionPath);

void MissionPath::Reflect(Schema<MissionPath>& schema) {
  schema.Field("PathRender", &MissionPath::PathRender).Field("CheckTime", &MissionPath::CheckTime);
}

void MissionPath::Show(Mission& mission) {
  const auto* current = DataCenter::CheckpointDataManager::GetCurrentCheckpoint();
  if (current && current->ID > kLastGuidedCheckpoint) return;
  curMission = &mission;
  Owner().SetActive(true);
  canDraw = true;
}

void MissionPath::Hide() {
  canDraw = false;
  Owner().SetActive(false);
}

void MissionPath::Reset(const std::vector<Vec3>* newPath) {
  if (newPath && !newPath->empty()) path = *newPath;
}

void MissionPath::OnFrame() {
  if (!canDraw || !PathRender || path.empty()) return;
  if (ct < CheckTime) {
    ct += Time::Delta();
  } else {
    ct = 0;
    std::vector<Vec3> points;
    for (Vec3 corner : path) points.push_back(corner + kUp * kLift);
    PathRender->SetPoints(std::move(points));
    if (player) path[0] = player->Position();
  }
  if (player && !PathRender->points.empty()) PathRender->points[0] = player->Position() + kUp * kLift;
}

}  // namespace Kestrune
