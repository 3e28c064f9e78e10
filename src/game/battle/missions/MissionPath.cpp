/*
 * Draws the guide line as a slightly raised copy of the path and, at each refresh, sends a marker
 * along it. Between refreshes only the line's first point moves, staying with the player. Markers
 * are reused: one that has passed its last corner turns its object inactive, which is how the next
 * send finds it.
 */
#include "game/battle/missions/MissionPath.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Templates.h"
#include "game/foundation/datacenter/CheckpointDataManager.h"

namespace Kestrune {

namespace {
constexpr float kNearZero = 0.00001f;
}  // namespace

REGISTER_COMPONENT(MissionPath);
REGISTER_COMPONENT(MissionPathElf);

void MissionPath::Reflect(Schema<MissionPath>& schema) {
  schema.Field("PathRender", &MissionPath::PathRender)
      .Field("ElfObject", &MissionPath::ElfObject)
      .Field("CheckTime", &MissionPath::CheckTime);
}

void MissionPath::Show(Mission& mission) {
  const auto* current = DataCenter::CheckpointDataManager::GetCurrentCheckpoint();
  if (current && current->ID > kLastGuidedCheckpoint) return;
  curMission = &mission;
  Owner().SetActive(true);
  canDraw = true;
}

// The path is kept, so a later Show draws the old one until Reset brings another.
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
    // The marker sets off from path[0], so the player's place must be written there before
    // SendMarker hands the path over.
    if (player) path[0] = player->Position();
    SendMarker();
  }
  if (player && !PathRender->points.empty()) PathRender->points[0] = player->Position() + kUp * kLift;
}

void MissionPath::SendMarker() {
  if (!ElfObject) return;
  MissionPathElf* idle = nullptr;
  for (const Ref<MissionPathElf>& elf : Elfs) {
    if (elf && !elf->Owner().IsActiveSelf()) {
      idle = elf.Get();
      break;
    }
  }
  if (!idle) {
    Object& made = Instantiate(*ElfObject, &Owner());
    idle = made.Get<MissionPathElf>();
    if (!idle) {
      Log::Error("{} has no MissionPathElf", ElfObject->Name());
      return;
    }
    Elfs.emplace_back(idle);
  }
  idle->Show(path);
}

void MissionPathElf::Reflect(Schema<MissionPathElf>& schema) {
  schema.Field("Child", &MissionPathElf::Child)
      .Field("Speed", &MissionPathElf::Speed)
      .Field("Rotate", &MissionPathElf::Rotate);
}

void MissionPathElf::Show(const std::vector<Vec3>& path) {
  Path = path;
  // Corner 0 is where the marker already stands, so a path of one point ends on the first frame.
  index = 1;
  countdown = 0;
  if (!Path.empty()) Owner().SetPosition(Path.front());
  SetActive(Child.Get(), false);
  Owner().SetActive(true);
}

void MissionPathElf::OnFrame() {
  if (Path.empty()) return;
  const float dt = Time::Delta();
  countdown += dt;
  if (countdown > kShowFrom && countdown <= kShowUntil)
    SetActive(Child.Get(), true);
  else if (countdown > kShowUntil)
    SetActive(Child.Get(), false);
  if (index >= Path.size()) {
    Path.clear();
    Owner().SetActive(false);
    return;
  }
  const Vec3 corner = Path[index];
  const Vec3 gap = corner - Position();
  const float step = Speed * dt;
  // With Speed 4 and a frame of 0.02 s the step is 0.08: a corner 0.05 away counts as reached
  // without a move onto it, and the next frame heads for the following one.
  if (step > glm::length(gap)) {
    ++index;
    return;
  }
  // A gap of no length has no direction to normalize; it gets this far only when the step is just
  // as small, as in a frame of zero time.
  if (glm::length(gap) > kNearZero) Owner().SetRotation(LookRotation(glm::normalize(gap), kUp));
  Owner().SetPosition(Position() + Owner().Forward() * step);
}

}  // namespace Kestrune
