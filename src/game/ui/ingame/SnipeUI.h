#pragma once

#include <functional>
#include <string>

#include "game/Prelude.h"
#include "game/foundation/GlobalData.h"
#include "game/foundation/GlobalMessage.h"

namespace Engine {
class Text;
class Button;
class Slider;
class Animator;
class BlurImage;
}  // namespace Engine

namespace Kestrune {

class GameScene;
class SnipeUI;
class Weapon;

// The scope over the view in a sniper level. It comes up and goes down with the zoom, kicks on every shot,
// goes down for a reload and comes back at the zoom it had, and blurs the view while it moves.
class SnipeScopeUI : public Component, public IMessageHandler {
 public:
  static void Reflect(Schema<SnipeScopeUI>& schema);

  static constexpr std::string_view SCOPE_IN = "SnipeUI_In";
  static constexpr std::string_view SCOPE_OUT = "SnipeUI_Out";
  static constexpr std::string_view SCOPE_SHAKE = "SnipeUI_Shoot";
  static constexpr std::string_view SCOPE_HOLD = "SnipeUI_Hold";
  static constexpr float BLUR_MAX = 5, BLUR_MIN = 0;

  bool IsScopeShow = false;
  Ref<Animator> animator;
  // Asked to enable or disable the fire button.
  std::function<void(bool)> setShootButtonEnable;
  Ref<BlurImage> blurMask;
  SnipeUI* snipeUI = nullptr;
  float blurValue = 0;
  float blurSpeed = 20;
  float blurTarget = 0;
  // The zoom kept over a reload.
  float sliderValue = 0;

  void DoShowScope(bool isShow);
  void DoShakeScope();
  // The scope goes down for a reload and the zoom slider locks until the reload is over.
  void DoReloadLogic();
  void SetBlurValue(float value);
  void SetShootBtnEnable(std::function<void(bool)> callback) { setShootButtonEnable = std::move(callback); }
  // Whether a reload has taken the scope down and not yet given it back.
  bool IsReloading() const { return reloading; }

  // Events of the scope's animation.
  void OnScopeShowOver();
  void OnScopeShakeOver();
  void OnScopeHideOver();
  void SetPlayerEnable(int enbale);

  void HandleMessage(MessageType type) override;

 private:
  void OnCreate() override;
  void OnDestroy() override;
  void OnFrame() override;
  void ShootButton(bool enable) const;
  // Gives back the zoom that the reload took.
  void EndReload();

  bool registered = false;
  bool reloading = false;
};

// The sniper level's overlay, in place of the normal controls: rounds, zoom, the mission and its clock, the
// level's introduction, the zoom slider with its one-time hint, and the kill marks.
class SnipeUI : public Component, public IMessageHandler {
 public:
  static void Reflect(Schema<SnipeUI>& schema);

  static constexpr std::string_view kGuideRecorder = "SNIPE_GUIDE_RECORDER";
  static constexpr float kNormalFOV = 60;
  // How fast the camera's field of view follows the zoom, in degrees a second.
  static constexpr float kZoomSpeed = 80;

  Ref<Text> scope, scopeCtrlHandleDesc, bulletNum, missionDescription, levelIntro, levelDescription,
      missionTime, introPageBtn, introPageTarget, guideDesc;
  Ref<Button> snipeShoot;
  Ref<SnipeScopeUI> snipeScopeUI;
  Ref<Object> introPage, SnipeGuideObject;
  // What frames the mission clock; shown and hidden with it.
  Ref<Object> missionTimeFrame;
  Ref<Animator> uiEffectAnimator;
  Ref<Slider> fovSlider;

  std::string curMissionDesc_CH, curMissionDesc_EN;
  int curMissionAmount = 0, maxMissionAmount = 0;
  LanguageEnum LType = LanguageEnum::English;
  float targetFOV = kNormalFOV;
  bool snipeModeGuide = false;

  // What the HUD hands on.
  void SetWeaponData(const Weapon& wp);
  void SetBulletCount(int curNum, int maxGunLoad);
  void SetMission(const std::string& descCH, const std::string& descEN, int curAmout, int maxAmount);
  void RefreshMission(int curAmout, int maxAmount);
  // Both are texts already in the player's language. Game time stands still until the player starts.
  void SetLevelDescription(const std::string& intro, const std::string& description);
  void SetMissionTime(int delay);
  void SetMissionTimeLimited(bool timeLimited);
  void DoShakeScope();
  void HideSnipeUI();

  bool IsScopeShow() const;
  bool CanShoot() const;

  // Bound on the template.
  void OnLevelDescriptionPressed();
  void OnCameraFOVChanged(float value);

  void HandleMessage(MessageType type) override;

  // The clock as the overlay writes it: two-digit minutes and seconds about a full-width colon.
  static std::string MissionClock(int seconds);

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnFrame() override;
  void WriteMission();
  void PlayKillMark(std::string_view state);
  GameScene* Level() const;

  GameScene* gameScene = nullptr;
  bool registered = false;
};

}  // namespace Kestrune
