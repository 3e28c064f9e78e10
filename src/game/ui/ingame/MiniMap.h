#pragma once

#include <memory>
#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Camera;
class Image;
class Material;
class RenderTexture;
}  // namespace Engine

namespace Kestrune {

enum class IconType {
  Role = 0,
  Enemy = 1,
  NPC_Mission = 2,
  NPC_Mission_Complete = 3,
  MissionTarget = 4,
  IconCount = 5
};

class MiniMapIcon;

// The minimap's markers: copies of a template per kind, kept one unit under the objects they mark, for a
// view of the level from above that the scene provides. One system lives at a time, across scene loads.
class MiniMapSystem : public Component {
 public:
  static void Reflect(Schema<MiniMapSystem>& schema);

  static MiniMapSystem* GetInstances();

  Ref<Object> PlayerTrans;
  // The map's square round the player, set by the view each frame: half its side in metres, and the turn
  // of its up about the vertical, in degrees. A side of 0 means no map, and nothing is pinned to an edge.
  float mapHalfSize = 0;
  float mapYaw = 0;
  // How far inside the map's edge a goal beyond it is pinned, in metres: room for its marker and pointer.
  static constexpr float kEdgeInset = 3;
  // The marker templates of the five kinds.
  Ref<Object> roleIcon, enemyIcon, npcMissionIcon, npcMissionCompleteIcon, missionTargetIcon;
  std::vector<MiniMapIcon*> icons;

  void RegisterIcon(MiniMapIcon& icon);
  void RemoveIcon(MiniMapIcon& icon);
  // A marker of that kind, detached from every parent; none without a template for it.
  Object* MakeIcon(IconType type) const;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnAfterFrame() override;
};

// Marks its object on the minimap. The last kind in `iconTypes` is the one shown.
class MiniMapIcon : public Component {
 public:
  static void Reflect(Schema<MiniMapIcon>& schema);

  static constexpr float kDrop = 1;

  std::vector<IconType> iconTypes;
  bool isStatic = false;
  // From the player to this object.
  Vec3 dir{0};
  Ref<Object> icon;

  void SetIconType(IconType type);
  void RemoveIconType();
  void UpdatePosition();
  void CaculateOutTips(const Object& player);
  // A mark farther from the player than `reach` along the map's axes (turned by `yaw` degrees) is put on
  // that square's edge, the way to it, with its child "Pointer" shown pointing on; true when pinned.
  bool PinToEdge(const Object& player, float reach, float yaw);

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;
  void CreateIcon();
};

// The minimap on the HUD: its image shows the level from straight above the player, turned so that up is
// where the level camera looks, with the markers over the ground. Two cameras of its own draw it into a
// picture a few times a second: the ground first, then the marker layer over it. The markers' layer is
// kept out of the level camera, which would otherwise see them under raised floors.
class MiniMapView : public Component {
 public:
  static void Reflect(Schema<MiniMapView>& schema);

  static constexpr int kMarkLayer = 28;

  Ref<Image> view;
  // The card round the view, shown with it: no empty square stands on the HUD before the map has a picture.
  Ref<Image> frame;
  // From the middle of the map to its edge, in metres.
  float range = 14;
  // The eye stands this far over the player's feet, below the ceilings, and sees this far down.
  float above = 2.4f;
  float below = 14;
  float refreshSeconds = 0.1f;
  int pixels = 256;
  LayerMask groundLayers;
  // What the ground is drawn with, in place of the scene's lit materials.
  Asset<Material> groundMaterial;
  Color background = Color::Bytes(14, 18, 22);

  // None until the map is first drawn.
  const std::shared_ptr<RenderTexture>& Picture() const { return picture_; }
  Camera* GroundCamera() const { return ground_.Get(); }
  Camera* MarkCamera() const { return marks_.Get(); }

 private:
  void OnEnable() override;
  void OnAfterFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  Camera& MakeCamera(const char* name, int order);
  void SetDrawing(bool on);
  void ShowMap(bool shown);

  std::shared_ptr<RenderTexture> picture_;
  Ref<Camera> ground_, marks_;
  float sinceDrawn_ = 0;
  // The cameras are on, waiting for a frame to draw them; the picture's draw count when they were turned on.
  bool refreshing_ = false;
  int drawsAtRefresh_ = 0;
};

// Names what a minimap object stands for; it does nothing itself.
class UIIconType : public Component {
 public:
  static void Reflect(Schema<UIIconType>& schema) { schema.Field("uiIconType", &UIIconType::uiIconType); }
  IconType uiIconType = IconType::Role;
};

}  // namespace Kestrune
