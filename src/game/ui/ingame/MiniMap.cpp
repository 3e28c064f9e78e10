#include "game/ui/ingame/MiniMap.h"

#include <algorithm>

namespace Kestrune {

REGISTER_COMPONENT(MiniMapSystem);
REGISTER_COMPONENT(MiniMapIcon);
REGISTER_COMPONENT(UIIconType);

namespace {
Ref<MiniMapSystem>& Live() { return RunState<Ref<MiniMapSystem>>(); }
}  // namespace

void MiniMapSystem::Reflect(Schema<MiniMapSystem>& schema) {
  schema.Field("PlayerTrans", &MiniMapSystem::PlayerTrans)
      .Field("roleIcon", &MiniMapSystem::roleIcon)
      .Field("enemyIcon", &MiniMapSystem::enemyIcon)
      .Field("npcMissionIcon", &MiniMapSystem::npcMissionIcon)
      .Field("npcMissionCompleteIcon", &MiniMapSystem::npcMissionCompleteIcon)
      .Field("missionTargetIcon", &MiniMapSystem::missionTargetIcon);
}

MiniMapSystem* MiniMapSystem::GetInstances() { return Live().Get(); }

void MiniMapSystem::OnCreate() {
  // The newest level's system takes over; the one before it only marked objects of a scene that is gone.
  if (MiniMapSystem* earlier = Live().Get(); earlier && earlier != this) earlier->Owner().Destroy();
  Live() = this;
  Owner().KeepAcrossScenes();
}

void MiniMapSystem::OnDestroy() {
  if (Live().Get() == this) Live() = {};
}

void MiniMapSystem::RegisterIcon(MiniMapIcon& icon) {
  if (std::find(icons.begin(), icons.end(), &icon) == icons.end()) icons.push_back(&icon);
}

void MiniMapSystem::RemoveIcon(MiniMapIcon& icon) { std::erase(icons, &icon); }

Object* MiniMapSystem::MakeIcon(IconType type) const {
  const Ref<Object>* source = nullptr;
  switch (type) {
    case IconType::Role: source = &roleIcon; break;
    case IconType::Enemy: source = &enemyIcon; break;
    case IconType::NPC_Mission: source = &npcMissionIcon; break;
    case IconType::NPC_Mission_Complete: source = &npcMissionCompleteIcon; break;
    case IconType::MissionTarget: source = &missionTargetIcon; break;
    case IconType::IconCount: break;
  }
  if (!source || !*source) return nullptr;
  Object& made = Instantiate(**source);
  made.SetParent(nullptr);
  made.SetActive(true);
  return &made;
}

void MiniMapSystem::OnAfterFrame() {
  const Object* player = PlayerTrans.Get();
  for (MiniMapIcon* icon : std::vector(icons)) {
    icon->UpdatePosition();
    if (player && !icon->iconTypes.empty() && icon->iconTypes.back() != IconType::Role)
      icon->CaculateOutTips(*player);
  }
}

void MiniMapIcon::Reflect(Schema<MiniMapIcon>& schema) {
  schema.Field("iconTypes", &MiniMapIcon::iconTypes).Field("isStatic", &MiniMapIcon::isStatic);
}

void MiniMapIcon::OnFirstFrame() {
  CreateIcon();
  if (MiniMapSystem* system = MiniMapSystem::GetInstances()) system->RegisterIcon(*this);
}

void MiniMapIcon::OnDestroy() {
  if (MiniMapSystem* system = MiniMapSystem::GetInstances()) system->RemoveIcon(*this);
}

void MiniMapIcon::CreateIcon() {
  if (iconTypes.empty()) {
    Log::Error("{}Icon type not set", Owner().Name());
    return;
  }
  if (Object* previous = icon.Get()) previous->Destroy();
  icon = {};
  MiniMapSystem* system = MiniMapSystem::GetInstances();
  if (!system) return;
  icon = system->MakeIcon(iconTypes.back());
  UpdatePosition();
}

void MiniMapIcon::SetIconType(IconType type) {
  iconTypes.push_back(type);
  CreateIcon();
}

void MiniMapIcon::RemoveIconType() {
  if (!iconTypes.empty()) iconTypes.pop_back();
  CreateIcon();
}

void MiniMapIcon::UpdatePosition() {
  Object* marker = icon.Get();
  if (!marker) return;
  marker->SetPose(Owner().Position() - Vec3{0, kDrop, 0}, Owner().Rotation());
}

void MiniMapIcon::CaculateOutTips(const Object& player) { dir = Owner().Position() - player.Position(); }

}  // namespace Kestrune
