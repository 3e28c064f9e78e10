#pragma once

#include <vector>

#include "game/Prelude.h"

namespace Engine {
class Animator;
class BlurEffect;
class Camera;
}  // namespace Engine

// A lobby character: plays its idle and show animations, and carries the flags that its station sets.
class NpcRoleControll : public Component {
 public:
  static void Reflect(Schema<NpcRoleControll>& schema);

  std::string ChangeAni;
  bool canLook = false;
  std::vector<std::string> AniName{"Idle", "Show"};
  Ref<Animator> animator;
  bool canBack = false;

  // 0 idle, 1 show.
  void SetAni(int num);

 private:
  void OnCreate() override;
};

// The safe house behind the main page: keeps the four station buttons over their characters, lets the
// player pick a character by touch, and blurs and narrows the view while a station is open.
class NpcScenceControl : public Component {
 public:
  static void Reflect(Schema<NpcScenceControl>& schema);

  // The stations, by index: 0 tech, 1 medic, 2 weapon, 3 prop.
  static constexpr int kStationCount = 4;
  static constexpr const char* kStationTags[kStationCount] = {"Tech", "Drug", "Weapon", "Prop"};
  // While a station is open its character is drawn on a layer of its own.
  static constexpr int kStationLayer = 30;
  static constexpr float kOpenBlurSize = 3;
  // The interface is laid out for this shape of screen.
  static constexpr float kDesignAspect = 16.f / 9.f;

  static NpcScenceControl* instance();

  Ref<Object> RoomGo;
  bool CanShow = false;
  Ref<Object> techTrans, techEnterTrans, techCamPos;
  Ref<Object> medicTrans, medicEnterTrans, medicCamPos;
  Ref<Object> weaponTrans, weaponEnterTrans, weaponCamPos;
  Ref<Object> propTrans, propEnterTrans, propCamPos;
  Ref<Object> initPos;
  Ref<Object> curMedicGO, curPropGO, curTechGO, curWeaponGO;
  Ref<Object> curCamer;
  Ref<BlurEffect> curBlur;
  // Kept for the blur's passes; the blur itself is set by its size.
  int blurIterations = 0, downsample = 0;
  float blurSize = 0;
  bool openBlur = false;
  Ref<Camera> npcCam;
  float speed = 0.5f;
  float smooth = 0, smoothMain = 0, smoothNpc = 0;
  float adjustor = 1;
  float initView = 50;
  float moveSpeed = 1;
  bool isPressUI = false;

  Object* Character(int station) const;
  Object* StationPoint(int station) const;
  Object* EntryPoint(int station) const;
  Object* CameraPoint(int station) const;

  void ResetPos();
  void LookNpc(Object& go, bool can, bool Back);
  static void SetLayer(Object& go, int num);
  void ChangeView(int /*reset*/) {}
  bool CheckGuiRaycastObjects() const;
  void checkScreen();
  void OnclickWeapon() {}
  void OnclickEngineer() {}
  void OnclickMedic() {}
  void OnclickTech() {}

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void EaseView();
  void PickByTouch();
  Camera* LobbyCamera() const;
  void ApplyBlur();
};
