#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace DataCenter {
struct RoleData;
}
class RoleSkillChild;

// A survivor's cell in the panel's strip: name, portrait, and the marks for chosen, locked, new and in use.
class RoleInfoChild : public Component {
 public:
  static void Reflect(Schema<RoleInfoChild>& schema);

  Ref<Text> Name;
  Ref<Object> SelectImage;
  Ref<Image> Background, Icon;
  Ref<Object> UsingImage, LockImage, NewImage;
};

// The survivors as a panel of its own: a strip of every survivor, the chosen one's story and traits, their
// figure on a turntable that a finger spins, and a button that chooses them or sends a locked one to the
// store.
class RolePanel : public Component {
 public:
  static void Reflect(Schema<RolePanel>& schema);

  static constexpr int kJoinsByProgress = 1002;
  static constexpr Vec2 kCellSize{180, 144};
  static constexpr Vec3 kInfoFrom{850, 60, 0}, kStripFrom{0, -500, 0};
  static constexpr float kSlideSeconds = 0.5f, kHighlightSeconds = 0.2f;
  // Degrees a second while nobody touches the figure.
  static constexpr float kAutoTurn = 10;
  // Degrees per pixel of drag, and per pixel a second of fling.
  static constexpr float kDragTurn = -0.05f, kFlingTurn = -0.1f;
  static constexpr float kMaxFling = 2000, kFlingDecay = 500, kFlingStop = 10;
  // The interface layer, where the figures stand.
  static constexpr int kFigureLayer = 5;

  std::string AnimatorParmeter = "Show";
  Ref<Object> InfoLayer, RoleLayer;
  Ref<Text> RoleName, RoleDescribe;
  Ref<Object> RoleRoot, SelectImage;
  Ref<Button> FuncitonButton;
  Ref<Text> FuncitonTxt, FunctionButtonName;
  Ref<RoleSkillChild> RoleQte;
  std::vector<Ref<RoleSkillChild>> RoleSkills;
  std::vector<Ref<RoleInfoChild>> Roles;
  Ref<Object> RightAnchor, DownAnchor, RoleRedPoint;
  std::vector<Ref<Object>> RoleModel;
  int count = 0;
  DataCenter::RoleData* CurrentRole = nullptr;
  int selectIndex = 0;
  Quat startModelRotate{1, 0, 0, 0};
  Ref<Object> CameraFocus;
  bool autoRotate = true;
  Vec2 startpoint{}, curpoint{}, lerppoint{}, pos_1{}, pos_2{};
  float dis_x = 0, dis_y = 0;
  bool canRotate = false;
  // True while the finger that went down missed the interface.
  bool isPressUI = false;
  Vec2 speed{};
  float timeMove = 0;

  void SelectRole(int index);
  void ClickOnFunctionButton();
  void RefreshRoles();
  void RefreshInfo();
  void ShowRoleModel();
  void SetRoleAnimator(bool isShow);
  static bool CheckGuiRaycastObjects(Vec2 screen);
  // One frame of the turntable: its own slow turn, a drag, and a fling that slows down.
  void StepTurntable(float deltaTime);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override { StepTurntable(Time::Delta()); }
  void TurnFigure(float degrees);
  void OnHighlightArrived();
};
