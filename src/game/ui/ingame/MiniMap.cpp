#include "game/ui/ingame/MiniMap.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace Kestrune {

REGISTER_COMPONENT(MiniMapSystem);
REGISTER_COMPONENT(MiniMapIcon);
REGISTER_COMPONENT(UIIconType);
REGISTER_COMPONENT(MiniMapView);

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
    if (!player || icon->iconTypes.empty() || icon->iconTypes.back() == IconType::Role) continue;
    icon->CaculateOutTips(*player);
    // The goal stays on the map however far it is, so that the player always sees which way to go.
    if (icon->iconTypes.back() == IconType::MissionTarget)
      icon->PinToEdge(*player, mapHalfSize - kEdgeInset, mapYaw);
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
  // The marker stays with the scene, but marks nothing any more.
  SetActive(icon.Get(), false);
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
  // An object switched off, as a pooled body, or whose mark is switched off, as a fallen enemy's, shows none.
  marker->SetActive(Owner().IsActive() && IsEnabled());
}

void MiniMapIcon::CaculateOutTips(const Object& player) { dir = Owner().Position() - player.Position(); }

bool MiniMapIcon::PinToEdge(const Object& player, float reach, float yaw) {
  Object* marker = icon.Get();
  if (!marker) return false;
  const Vec3 flat{dir.x, 0, dir.z};
  // In the map's own axes, along which its edges run.
  const Vec3 local = glm::conjugate(Euler(0, yaw, 0)) * flat;
  const float out = std::max(std::abs(local.x), std::abs(local.z));
  const bool pinned = reach > 0 && out > reach;
  SetActive(marker->Find("Pointer"), pinned);
  if (!pinned) return false;
  marker->SetPose(player.Position() + flat * (reach / out) - Vec3{0, kDrop, 0}, LookRotation(flat));
  return true;
}

void MiniMapView::Reflect(Schema<MiniMapView>& schema) {
  schema.Field("view", &MiniMapView::view)
      .Field("frame", &MiniMapView::frame)
      .Field("range", &MiniMapView::range)
      .Field("above", &MiniMapView::above)
      .Field("below", &MiniMapView::below)
      .Field("refreshSeconds", &MiniMapView::refreshSeconds)
      .Field("pixels", &MiniMapView::pixels)
      .Field("groundLayers", &MiniMapView::groundLayers)
      .Field("groundMaterial", &MiniMapView::groundMaterial)
      .Field("background", &MiniMapView::background);
}

Camera& MiniMapView::MakeCamera(const char* name, int order) {
  // In the level's scene, not under the page: it goes with the level, and is made again for the next.
  Camera& camera = Object::Create(name).Add<Camera>();
  camera.orthographic = true;
  camera.nearClip = 0;
  camera.depth = -10 + order;
  camera.background = background;
  camera.targetTexture = picture_;
  // The far edge of the map is no farther from the eye in the player's sight than its middle.
  camera.fog = false;
  return camera;
}

void MiniMapView::SetDrawing(bool on) {
  for (Camera* camera : {ground_.Get(), marks_.Get()}) {
    if (camera && camera->IsEnabled() != on) camera->SetEnabled(on);
  }
}

void MiniMapView::OnEnable() { ShowMap(picture_ && picture_->DrawCount() > 0); }

void MiniMapView::OnAfterFrame() {
  MiniMapSystem* system = MiniMapSystem::GetInstances();
  const Object* player = system ? system->PlayerTrans.Get() : nullptr;
  if (!player) {
    ShowMap(false);
    if (system) system->mapHalfSize = 0;
    SetDrawing(false);
    return;
  }
  if (!picture_) picture_ = RenderTexture::Create(pixels, pixels);
  if (!ground_) {
    Camera& ground = MakeCamera("MiniMapGround", 0);
    ground.cullingMask = groundLayers & ~LayerMask::Of(kMarkLayer);
    ground.replacementMaterial = groundMaterial;
    ground_ = &ground;
  }
  if (!marks_) {
    Camera& marks = MakeCamera("MiniMapMarks", 1);
    marks.cullingMask = LayerMask::Of(kMarkLayer);
    marks.clear = ClearMode::Depth;
    marks_ = &marks;
  }
  if (view && view->Picture().get() != picture_->ColorTexture().get())
    view->SetPicture(picture_->ColorTexture());
  Camera* main = Camera::Main();
  if (main) main->cullingMask = main->cullingMask & ~LayerMask::Of(kMarkLayer);

  // Drawn a few times a second; in between the picture keeps the last view. A refresh keeps the cameras on
  // until a frame has drawn them, so that a run which draws only now and then still gets a current map.
  if (refreshing_ && picture_->DrawCount() != drawsAtRefresh_) refreshing_ = false;
  if (!refreshing_) {
    sinceDrawn_ += Time::UnscaledDelta();
    if (sinceDrawn_ >= refreshSeconds || picture_->DrawCount() == 0) {
      refreshing_ = true;
      drawsAtRefresh_ = picture_->DrawCount();
      sinceDrawn_ = 0;
    }
  }
  SetDrawing(refreshing_);
  // Until its first drawing the picture is blank; the cameras draw before the interface in a frame, so the
  // map may show in the very frame that first draws it.
  ShowMap(refreshing_ || picture_->DrawCount() > 0);
  if (!refreshing_) return;
  const float yaw = main ? ToEuler(main->Owner().Rotation()).y : ToEuler(player->Rotation()).y;
  system->mapHalfSize = range;
  system->mapYaw = yaw;
  const Quat down = Euler(90, yaw, 0);
  const Vec3 eye = player->Position() + Vec3{0, above, 0};
  for (Camera* camera : {ground_.Get(), marks_.Get()}) {
    camera->Owner().SetPose(eye, down);
    camera->orthographicSize = range;
    camera->farClip = above + below;
  }
}

void MiniMapView::ShowMap(bool shown) {
  for (Image* part : {view.Get(), frame.Get()}) {
    if (part && part->IsEnabled() != shown) part->SetEnabled(shown);
  }
}

void MiniMapView::OnDisable() {
  SetDrawing(false);
  if (MiniMapSystem* system = MiniMapSystem::GetInstances()) system->mapHalfSize = 0;
}

void MiniMapView::OnDestroy() {
  for (Camera* camera : {ground_.Get(), marks_.Get()}) {
    if (camera) camera->Owner().Destroy();
  }
}

}  // namespace Kestrune
