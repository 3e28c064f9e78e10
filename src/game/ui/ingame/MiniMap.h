#pragma once

#include <vector>

#include "game/Prelude.h"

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

 private:
  void OnFirstFrame() override;
  void OnDestroy() override;
  void CreateIcon();
};

// Names what a minimap object stands for; it does nothing itself.
class UIIconType : public Component {
 public:
  static void Reflect(Schema<UIIconType>& schema) { schema.Field("uiIconType", &UIIconType::uiIconType); }
  IconType uiIconType = IconType::Role;
};

}  // namespace Kestrune
